/*
 * Builds, saves and reloads the batch tool's in-memory design. Link adds up the netlist summaries'
 * ports and cell counts, and scans XDC files for PACKAGE_PIN ports and the create_clock period.
 * CheckpointText writes the fields as key/value text through TDesignDatabase, and FromCheckpoint
 * parses that text back, so both must agree on key names, stage names and the "Property." prefix.
 */
#include "hostsim/vendortools/VivadoDesign.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "hostsim/vendortools/DesignDatabase.h"
#include "hostsim/vendortools/StandInParts.h"
#include "hostsim/vendortools/ToolError.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

// Ordered like TStage, so a stage value indexes it and FromCheckpoint maps names back to stages by
// the same index.
constexpr const char* kStageNames[] = {"linked", "optimized", "placed", "routed"};
constexpr std::string_view kPropertyPrefix = "Property.";

// "led[0]", "{led[0]}" -> "led<0>", the form the netlist's port bits have.
std::string PortBitName(std::string word) {
  // Every brace and double quote is dropped wherever it sits, and each square bracket becomes an
  // angle one; a name with neither, such as "clk", passes unchanged.
  std::string name;
  for (const char c : word) {
    if (c == '{' || c == '}' || c == '"') continue;
    name += c == '[' ? '<' : c == ']' ? '>' : c;
  }
  return name;
}

// The words of an XDC line without the brackets of its commands ("[get_ports {led[0]}]" gives
// "get_ports" and "{led[0]}").
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) {
    while (word.starts_with("[")) word.erase(0, 1);
    // A trailing "]" is removed only while closing brackets outnumber opening ones: "{led[0]}]"
    // has two against one, so one goes and the index bracket stays.
    auto count = [&word](char c) { return std::count(word.begin(), word.end(), c); };
    while (word.ends_with("]") && count(']') > count('[')) word.pop_back();
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

// The port the line's get_ports names ("" without one).
std::string PortOf(const std::vector<std::string>& words) {
  // Only the first get_ports counts, and one that is the line's last word yields no port.
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] != "get_ports") continue;
    std::string port = words[i + 1];
    // A brace written apart from the name, as in "{ led[0] }", is its own word, so the name is the
    // word after it.
    if (port == "{" && i + 2 < words.size()) port = words[i + 2];
    return PortBitName(port);
  }
  return {};
}

}  // namespace

TVivadoDesign TVivadoDesign::Link(const std::string& part, const std::string& top, const std::vector<TNetlistSummary>& netlists,
                                  const std::vector<std::string>& xdcFiles) {
  TVivadoDesign design;
  design.FPart = part;
  design.FName = top;
  // The identities are concatenated in the order the netlists are given and passed to IdentityOf
  // as one string.
  std::string identities;
  for (const TNetlistSummary& netlist : netlists) {
    identities += netlist.Identity;
    design.FPorts.insert(design.FPorts.end(), netlist.PortBits.begin(), netlist.PortBits.end());
    design.FRegisters += netlist.Registers();
    design.FLuts += netlist.Luts();
    design.FClockBuffers += netlist.CountOf({"BUFG"});
  }
  design.FIdentity = IdentityOf(identities);
  for (const std::string& xdc : xdcFiles) {
    // An unreadable constraints file adds no lines rather than failing the link.
    for (const std::string& line : platform::ReadTextLines(xdc).value_or(std::vector<std::string>{})) {
      const std::vector<std::string> words = Words(line);
      if (words.empty() || words.front().starts_with("#")) continue;
      const std::string port = PortOf(words);
      // PACKAGE_PIN is matched anywhere in the line, ignoring case; a port constrained twice is
      // recorded twice.
      if (text::FindNoCase(line, "PACKAGE_PIN") != std::string::npos && !port.empty()) design.FLocated.push_back(port);
      // Every -period overwrites FPeriod, so the last one read wins; an unparsable value gives 0,
      // which the timing summary treats as unconstrained.
      if (words.front() == "create_clock")
        for (std::size_t i = 1; i + 1 < words.size(); ++i)
          if (words[i] == "-period") design.FPeriod = text::ParseDouble(words[i + 1]).value_or(0);
    }
  }
  return design;
}

TVivadoDesign TVivadoDesign::FromCheckpoint(const std::string& path, const std::string& text) {
  // The checkpoint's text may not be on disk yet (written earlier in the same script).
  const std::vector<std::string_view> lines = text::Split(text, '\n');
  if (lines.empty() || text::Trim(lines.front()) != "XILINX-STANDIN-DESIGN DCP")
    throw EToolError(EToolError::eBadInput, "'" + path + "' is not a valid design checkpoint.");
  TDesignDatabase database("DCP");
  // Each later line is split at its first colon, so values may contain colons; lines without one
  // are skipped.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t colon = lines[i].find(':');
    if (colon == std::string_view::npos) continue;
    database.Set(text::Trim(lines[i].substr(0, colon)), std::string(text::Trim(lines[i].substr(colon + 1))));
  }
  TVivadoDesign design;
  design.FPart = ParsePartName(database.Get("Part")).FullName();  // a checkpoint for another part fails here
  design.FName = database.Get("Design");
  design.FIdentity = database.Get("Identity");
  // A Stage value that matches no name leaves the default eLinked.
  for (int stage = eLinked; stage <= eRouted; ++stage)
    if (database.Get("Stage") == kStageNames[stage]) design.FStage = static_cast<TStage>(stage);
  design.FPorts = database.GetList("Ports");
  design.FLocated = database.GetList("Located");
  design.FRegisters = static_cast<int>(text::ParseInt(database.Get("Registers")).value_or(0));
  design.FLuts = static_cast<int>(text::ParseInt(database.Get("Luts")).value_or(0));
  design.FClockBuffers = static_cast<int>(text::ParseInt(database.Get("ClockBuffers")).value_or(0));
  design.FPeriod = text::ParseDouble(database.Get("Period")).value_or(0);
  // The prefixed property lines were also stored in the database above; this pass moves them into
  // FProperties through SetProperty, which upper-cases new names.
  for (const std::string_view line : lines)
    if (line.starts_with(kPropertyPrefix)) {
      const std::size_t colon = line.find(':');
      if (colon == std::string_view::npos) continue;
      design.SetProperty(std::string(text::Trim(line.substr(kPropertyPrefix.size(), colon - kPropertyPrefix.size()))),
                         std::string(text::Trim(line.substr(colon + 1))));
    }
  return design;
}

std::string TVivadoDesign::CheckpointText() const {
  TDesignDatabase database("DCP");
  database.Set("Tool", "Vivado v2019.1 (64-bit)");
  database.Set("Part", FPart);
  database.Set("Design", FName);
  database.Set("Identity", FIdentity);
  database.Set("Stage", kStageNames[FStage]);
  database.SetList("Ports", FPorts);
  database.SetList("Located", FLocated);
  database.Set("Registers", std::to_string(FRegisters));
  database.Set("Luts", std::to_string(FLuts));
  database.Set("ClockBuffers", std::to_string(FClockBuffers));
  char period[32];
  // Three decimals: 10 is written "10.000", and digits past the third are lost on a round trip
  // through FromCheckpoint.
  std::snprintf(period, sizeof period, "%.3f", FPeriod);
  database.Set("Period", period);
  for (const auto& [name, value] : FProperties) database.Set(std::string(kPropertyPrefix) + name, value);
  return database.Text();
}

const char* TVivadoDesign::StageName(TStage stage) { return kStageNames[stage]; }

std::vector<std::string> TVivadoDesign::UnplacedPorts() const {
  std::vector<std::string> unplaced;
  for (const std::string& port : FPorts) {
    bool located = false;
    // The comparison ignores case, so a constraint on "LED<0>" places port "led<0>".
    for (const std::string& placed : FLocated) located = located || text::EqualsNoCase(placed, port);
    if (!located) unplaced.push_back(port);
  }
  return unplaced;
}

// The LUT count is capped at 8: 3 LUTs give 1.350 + 3 × 0.219 = 2.007 ns, and 20 LUTs give the
// same 3.102 ns as 8.
double TVivadoDesign::PathDelay() const { return 1.350 + 0.219 * (FLuts < 8 ? FLuts : 8); }

std::string TVivadoDesign::Property(const std::string& name) const {
  for (const auto& [key, value] : FProperties)
    if (text::EqualsNoCase(key, name)) return value;
  return {};
}

void TVivadoDesign::SetProperty(const std::string& name, std::string value) {
  for (auto& [key, existing] : FProperties)
    if (text::EqualsNoCase(key, name)) {
      existing = std::move(value);
      return;
    }
  // Only new names are upper-cased; an update keeps the stored key and replaces just the value.
  FProperties.emplace_back(text::UpperAscii(name), std::move(value));
}

}  // namespace vendortools
