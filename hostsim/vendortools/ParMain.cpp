// par: places and routes a mapped design (_map.ncd) with its physical constraints (.pcf) and
// writes the routed design (.ncd) and its report (.par).
#include <algorithm>

#include "hostsim/vendortools/DesignDatabase.h"
#include "hostsim/vendortools/MappedDesign.h"
#include "hostsim/vendortools/StandInParts.h"
#include "hostsim/vendortools/ToolSession.h"
#include "hostsim/vendortools/ToolText.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {
namespace {

// The switches of the tool's public command-line reference, and no others.
const TSwitchTable kSwitches = {
    {"activityfile", 1}, {"f", 1}, {"filter", 1}, {"intstyle", 1}, {"ise", 1}, {"k"}, {"mt", 1}, {"n", 1},
    {"nopad"}, {"ntd"}, {"ol", 1}, {"p"}, {"pl", 1}, {"power", 1}, {"r"}, {"rl", 1}, {"s", 1}, {"smartguide", 1},
    {"t", 1}, {"ub"}, {"w"}, {"x"}, {"xe", 1},
};

const TToolInfo kInfo = {"par", "Par", "Release 14.7 par P.20131013 (lin64)", kSwitches, {{7, 309, 96, 99, 8, 331}}};

constexpr std::string_view kUsage = "par [options] infile[.ncd] outfile[.ncd] [pcffile[.pcf]]";

// Validates each switch value and the file count before any file is read. A lone file gets its own
// message naming the missing output, ahead of the general two-to-three-file check.
void CheckOptions(const TToolArguments& arguments) {
  CheckCommonSwitches(arguments);
  CheckChoice(arguments, "ol", {"std", "high"});
  CheckChoice(arguments, "pl", {"std", "high"});
  CheckChoice(arguments, "rl", {"std", "high"});
  CheckChoice(arguments, "mt", {"off", "1", "2", "3", "4"});
  CheckChoice(arguments, "power", {"on", "off"});
  CheckChoice(arguments, "xe", {"n", "c"});
  CheckNumber(arguments, "t", 1, 100);
  CheckNumber(arguments, "n", 0, 100);
  CheckNumber(arguments, "s", 1, 100);
  if (arguments.Files().size() == 1)
    throw EToolError(EToolError::eUsage, "No output design file was given. Usage: " + std::string(kUsage));
  CheckFileCount(arguments, 2, 3, kUsage);
}

void PlaceAndRoute(TToolRun& run) {
  const TToolArguments& arguments = run.Arguments();
  CheckOptions(arguments);
  const std::string input = WithDefaultExtension(arguments.Files()[0], ".ncd");
  const std::string output = WithDefaultExtension(arguments.Files()[1], ".ncd");
  // Without a third file the constraints come from the input's .pcf, so top_map.ncd pairs with
  // top_map.pcf.
  const std::string pcf = arguments.Files().size() > 2 ? WithDefaultExtension(arguments.Files()[2], ".pcf") : WithExtension(input, ".pcf");
  const TDesignDatabase mapped = TDesignDatabase::Read(input, "NCD", ".ncd");
  // Accepting "routed" lets par run again on its own output, since the routed file keeps Stage set
  // to routed.
  if (mapped.Get("Stage") != "mapped" && mapped.Get("Stage") != "routed")
    throw EToolError(EToolError::eBadInput, "The design \"" + input + "\" has not been mapped.");
  CheckPhysicalConstraints(pcf, mapped);
  // Routing in place needs no -w. Writing to a different existing file goes through CheckOverwrite
  // with -w.
  if (input != output) run.CheckOverwrite(output, "w");
  const TPartName part = ParsePartName(mapped.Get("Part"));
  const TResourceUse use = ResourcesOf(mapped);

  TToolConsole& console = run.Console();
  console.Line("localhost::  " + NowText());
  console.Line();
  std::string command;
  for (const std::string& word : run.CommandLine()) command += (command.empty() ? "" : " ") + word;
  console.Line(command);
  console.Line();
  console.Line();
  console.Line("Constraints file: " + platform::ExtractFileName(pcf) + ".");
  console.Line("Loading device for application Rf_Device from file '" + std::string(part.Device->Base.substr(2)) + ".nph' in environment " +
               "ISE_DS/ISE/.");
  console.Line("   \"" + mapped.Get("Design") + "\" is an NCD, version 3.2, device " + std::string(part.Device->Base) + ", package " +
               part.Package + ", speed " + (part.Speed.empty() ? "-1" : part.Speed));
  console.Line();
  console.Line("Initializing temperature to 85.000 Celsius. (default - Range: 0.000 to 85.000 Celsius)");
  console.Line("Initializing voltage to 0.950 Volts. (default - Range: 0.950 to 1.050 Volts)");
  console.Line();
  console.Line("Device speed data version:  \"PRODUCTION 1.10 2013-10-13\".");
  console.Line();
  console.Line("Device Utilization Summary:");
  console.Line();
  for (const std::string& line : UtilizationLines(use, part)) console.Line(line);
  console.Line();
  // The word is Standard only when -ol std is given, in any case. A missing -ol or -ol high yields
  // High, and the router line repeats the same word.
  const std::string effort = arguments.Has("ol") && text::EqualsNoCase(arguments.Value("ol"), "std") ? "Standard" : "High";
  console.Line("Overall effort level (-ol):   " + effort + " ");
  console.Line("Router effort level (-rl):    " + effort + " ");
  console.Line();
  console.Line("Starting initial Timing Analysis.  REAL time: 2 secs ");
  console.Line("Finished initial Timing Analysis.  REAL time: 2 secs ");
  console.Line();
  // Each unloaded input port raises a warning here, and these warnings are included in the warning
  // total printed near the end.
  for (const std::string& port : mapped.GetList("Unloaded"))
    console.Message(TToolConsole::eWarning, 288,
                    "The signal " + port + "_IBUF has no load.  PAR will not attempt to route this signal.");
  console.Line("Starting Router");
  console.Line();
  // The phase-1 figure is a weighted count: 9 LUTs, 20 registers and 5 IOBs give 27 + 40 + 5 = 72.
  // The floor of 1 keeps a design with no resources from showing 0.
  const int connections = std::max(1, use.Luts * 3 + use.Registers * 2 + use.Iobs);
  console.Line("Phase  1  : " + std::to_string(connections) + " unrouted;      REAL time: 3 secs ");
  console.Line();
  console.Line("Phase  2  : 0 unrouted; (Setup:0, Hold:0, Component Switching Limit:0)     REAL time: 4 secs ");
  console.Line();
  console.Line("Updating file: " + platform::ExtractFileName(output) + " with current fully routed design.");
  console.Line();
  console.Line("Total REAL time to Router completion: 5 secs ");
  console.Line("Total CPU time to Router completion: 5 secs ");
  console.Line();
  // A design whose NGD carried a named period reports its constraint as met. Otherwise a single
  // info message is issued instead.
  if (!mapped.Get("PeriodName").empty()) {
    console.Line("Timing Score: 0 (Setup: 0, Hold: 0, Component Switching Limit: 0)");
    console.Line();
    console.Line("All constraints were met.");
  } else {
    console.Message(TToolConsole::eInfo, "Timing", 2761, "N/A entries in the Constraints List may indicate that the constraint is not analyzed "
                                                     "due to the following: No paths covered by this constraint; Other constraints "
                                                     "intersect with this constraint; or This constraint was disabled by a Path Tracing "
                                                     "Control. Please run the Timespec Interaction Report (TSI) via command line (trce "
                                                     "tsi) or Timing Analyzer GUI.");
  }
  console.Line();
  console.Line("Generating Pad Report.");
  console.Line();
  console.Line("All signals are completely routed.");
  console.Line();
  console.Line("Total REAL time to PAR completion: 6 secs ");
  console.Line("Total CPU time to PAR completion: 6 secs ");
  console.Line();
  console.Line("Peak Memory Usage:  640 MB");
  console.Line();
  console.Line("Placer: Placement generated during map.");
  console.Line("Routing: Completed - no errors found.");
  console.Line();
  console.Line("Number of error messages: 0");
  console.Line("Number of warning messages: " + std::to_string(console.Warnings()));
  // This count must stay in step with the branch above, which prints exactly one info message when
  // there is no period.
  console.Line("Number of info messages: " + std::to_string(mapped.Get("PeriodName").empty() ? 1 : 0));
  console.Line();
  console.Line("Writing design to file " + platform::ExtractFileName(output) + "");
  console.Line();
  console.Line();
  console.Line();
  console.Line("PAR done!");

  TDesignDatabase routed("NCD");
  // The routed database takes the mapped fields through CopyFields and then only changes Stage. A
  // later par run accepts that Stage value.
  routed.CopyFields(mapped);
  routed.Set("Stage", "routed");
  run.Output(output, routed.Text());
  // The log is named after the output, so top.ncd gives top.par.
  run.LogFile(WithExtension(output, ".par"));
}

}  // namespace
}  // namespace vendortools

int main(int argc, char** argv) { return vendortools::RunTool(vendortools::kInfo, argc, argv, vendortools::PlaceAndRoute); }
