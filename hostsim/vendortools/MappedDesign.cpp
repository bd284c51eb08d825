/*
 * Turns the primitive counts and port lists stored in a design database into resource figures, and
 * formats those figures as report lines checked against a part's capacities. ResourcesOf parses
 * "type=count" entries from the Primitives list, sums them by type prefix through CountOf, and
 * derives LUT/flip-flop pairs and slices from those sums. UtilizationLines then reads only that
 * TResourceUse and the part's device resources. MinimumPeriodNs estimates a period from the LUT
 * count alone. No state is kept between calls.
 */
#include "hostsim/vendortools/MappedDesign.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "hostsim/vendortools/ToolText.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

// Sums the instance counts of each type that starts with any of the listed prefixes. The break
// keeps a type that matches two prefixes from being counted twice. A type listed twice in the
// database adds both entries.
int CountOf(const std::vector<std::pair<std::string, int>>& primitives, std::initializer_list<const char*> prefixes) {
  int count = 0;
  for (const auto& [type, instances] : primitives)
    for (const char* prefix : prefixes)
      if (type.starts_with(prefix)) {
        count += instances;
        break;
      }
  return count;
}

// Pads the label and its colon with spaces to 43 characters so the figures line up. A label that
// long or longer gets no padding and pushes its figures to the right.
std::string Row(const std::string& label, const std::string& figures) {
  std::string line = label + ":";
  const std::size_t column = 43;  // the figures end in column 50
  if (line.size() < column) line += std::string(column - line.size(), ' ');
  return line + figures;
}

}  // namespace

TResourceUse ResourcesOf(const TDesignDatabase& design) {
  std::vector<std::pair<std::string, int>> primitives;
  for (const std::string& entry : design.GetList("Primitives")) {
    const std::size_t equals = entry.find('=');
    // Entries without '=' are skipped. A count that does not parse adds 0, so an entry like
    // "LUT6=x" contributes nothing.
    if (equals == std::string::npos) continue;
    primitives.emplace_back(entry.substr(0, equals), static_cast<int>(text::ParseInt(entry.substr(equals + 1)).value_or(0)));
  }
  TResourceUse use;
  use.Latches = CountOf(primitives, {"LD"});
  // Registers includes the latches, which is why UtilizationLines subtracts them again for its
  // flip-flop row.
  use.Registers = CountOf(primitives, {"FD"}) + use.Latches;
  use.Luts = CountOf(primitives, {"LUT"});
  use.MemoryLuts = CountOf(primitives, {"RAM32", "RAM64", "RAM128", "RAM256", "SRL"});
  use.Ramb36 = CountOf(primitives, {"RAMB36"});
  use.Ramb18 = CountOf(primitives, {"RAMB18"});
  use.Bufg = CountOf(primitives, {"BUFG"});
  use.Dsp48 = CountOf(primitives, {"DSP48"});
  use.Mmcm = CountOf(primitives, {"MMCME2"});
  use.Pll = CountOf(primitives, {"PLLE2"});
  use.Iobs = static_cast<int>(design.GetList("Ports").size());
  use.LocatedIobs = static_cast<int>(design.GetList("Located").size());
  const int lutSites = use.Luts + use.MemoryLuts;
  use.LutFlipFlopPairs = std::max(use.Registers, lutSites);
  // Example: 20 registers, 9 LUTs and 3 memory LUTs give 12 LUT sites and 20 pairs. Slices are
  // max((20+7)/8, (12+3)/4) = max(3, 3) = 3, where the +7 and +3 round each division up.
  use.Slices = std::max((use.Registers + 7) / 8, (lutSites + 3) / 4);
  return use;
}

std::vector<std::string> UtilizationLines(const TResourceUse& use, const TPartName& part) {
  const TDeviceResources& device = part.Device->Resources;
  const int pairs = use.LutFlipFlopPairs;
  // Because pairs is the larger of registers and LUT sites, as ResourcesOf sets it, at least one
  // of the two unused counts is zero and the fully used count equals the smaller one. With 20
  // registers and 12 LUT sites this gives 0 unused flip-flops, 8 unused LUTs and 12 full pairs.
  const int unusedFlipFlop = pairs - use.Registers;
  const int unusedLut = pairs - (use.Luts + use.MemoryLuts);
  const auto pairFigures = [pairs](int n) { return UsedOutOf(n, pairs); };
  return {
      "Slice Logic Utilization:",
      Row("  Number of Slice Registers", UsedOutOf(use.Registers, device.SliceRegisters)),
      Row("    Number used as Flip Flops", Right(Thousands(use.Registers - use.Latches), 7)),
      Row("    Number used as Latches", Right(Thousands(use.Latches), 7)),
      Row("  Number of Slice LUTs", UsedOutOf(use.Luts + use.MemoryLuts, device.SliceLuts)),
      Row("    Number used as logic", UsedOutOf(use.Luts, device.SliceLuts)),
      Row("    Number used as Memory", UsedOutOf(use.MemoryLuts, device.MemoryLuts)),
      "",
      "Slice Logic Distribution:",
      Row("  Number of occupied Slices", UsedOutOf(use.Slices, device.Slices)),
      Row("  Number of LUT Flip Flop pairs used", Right(Thousands(pairs), 7)),
      Row("    Number with an unused Flip Flop", pairFigures(unusedFlipFlop)),
      Row("    Number with an unused LUT", pairFigures(unusedLut)),
      Row("    Number of fully used LUT-FF pairs", pairFigures(pairs - unusedFlipFlop - unusedLut)),
      "",
      "  A LUT Flip Flop pair for this architecture represents one LUT paired with",
      "  one Flip Flop within a slice.  A control set is a unique combination of",
      "  clock, reset, set, and enable signals for a registered element.",
      "",
      "IO Utilization:",
      Row("  Number of bonded IOBs", UsedOutOf(use.Iobs, part.BondedIobs)),
      Row("    Number of LOCed IOBs", UsedOutOf(use.LocatedIobs, use.Iobs)),
      "",
      "Specific Feature Utilization:",
      Row("  Number of RAMB36E1/FIFO36E1s", UsedOutOf(use.Ramb36, device.Ramb36)),
      Row("  Number of RAMB18E1/FIFO18E1s", UsedOutOf(use.Ramb18, device.Ramb36 * 2)),
      Row("  Number of BUFG/BUFGCTRLs", UsedOutOf(use.Bufg, device.Bufg)),
      Row("    Number used as BUFGs", Right(Thousands(use.Bufg), 7)),
      Row("  Number of DSP48E1s", UsedOutOf(use.Dsp48, device.Dsp48)),
      Row("  Number of MMCME2_ADVs", UsedOutOf(use.Mmcm, device.Mmcm)),
      Row("  Number of PLLE2_ADVs", UsedOutOf(use.Pll, device.Mmcm)),
  };
}

double MinimumPeriodNs(const TResourceUse& use) {
  // Logic levels grow with the logarithm of the LUT count; each level costs a LUT and a route.
  const double levels = 1.0 + std::floor(std::log2(1.0 + use.Luts));
  // Example: 9 LUTs give floor(log2 10) = 3, so 4 levels and 0.341 + 4 × 0.620 + 0.025 = 2.846 ns.
  // With no LUTs there is still one level, giving 0.986 ns.
  return 0.341 + levels * (0.097 + 0.523) + 0.025;
}

}  // namespace vendortools
