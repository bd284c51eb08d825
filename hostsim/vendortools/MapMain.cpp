// map: packs a translated design (.ngd) into the part's resources and writes the mapped design
// (.ncd), its physical constraints (.pcf), the map report (.mrp) and its log (.map).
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
    {"activityfile", 1}, {"bp"}, {"c", 1}, {"cm", 1}, {"detail"}, {"equivalent_register_removal", 1}, {"f", 1},
    {"filter", 1}, {"global_opt", 1}, {"ignore_keep_hierarchy"}, {"intstyle", 1}, {"ir", 1}, {"ise", 1},
    {"k", 1}, {"l"}, {"lc", 1}, {"logic_opt", 1}, {"mt", 1}, {"ntd"}, {"o", 1}, {"ol", 1}, {"p", 1}, {"power", 1}, {"pr", 1},
    {"r", 1}, {"register_duplication", 1}, {"smartguide", 1}, {"t", 1}, {"timing"}, {"tx", 1}, {"u"}, {"w"}, {"x"},
    {"xe", 1}, {"xt", 1},
};

// Names the tool, carries its switch table, and is handed to RunTool by main.
const TToolInfo kInfo = {"map", "Map", "Release 14.7 - Map P.20131013 (lin64)", kSwitches, {{40, 37, 92, 61, 42, 293}}};

// Passed to CheckFileCount, which is told to accept one or two file arguments: the design and an
// optional constraints file.
constexpr std::string_view kUsage = "map [options] infile[.ngd] [-o outfile[.ncd]] [pcffile[.pcf]]";

// All switches are checked before any file is read, so a bad option fails without touching the
// input.
void CheckOptions(const TToolArguments& arguments) {
  CheckCommonSwitches(arguments);
  CheckChoice(arguments, "ol", {"std", "high"});
  CheckChoice(arguments, "logic_opt", {"on", "off"});
  CheckChoice(arguments, "register_duplication", {"on", "off"});
  CheckChoice(arguments, "equivalent_register_removal", {"on", "off"});
  CheckChoice(arguments, "global_opt", {"off", "speed", "area", "power"});
  CheckChoice(arguments, "cm", {"area", "speed", "balanced"});
  CheckChoice(arguments, "lc", {"off", "auto", "area"});
  CheckChoice(arguments, "power", {"on", "off", "high", "xe"});
  CheckChoice(arguments, "ir", {"all", "off", "place"});
  CheckChoice(arguments, "pr", {"off", "i", "o", "b"});
  CheckChoice(arguments, "mt", {"off", "2"});
  CheckChoice(arguments, "xe", {"n", "c"});
  CheckChoice(arguments, "tx", {"on", "off", "aggressive", "limit"});
  CheckChoice(arguments, "k", {"4", "5", "6", "7", "8"});
  CheckNumber(arguments, "t", 1, 100);
  CheckNumber(arguments, "xt", 0, 100);
  CheckNumber(arguments, "r", 4, 8);
  CheckFileCount(arguments, 1, 2, kUsage);
}

// The part the design is mapped to: -p when given (it must be the design's device), else the design's.
TPartName TargetPart(const TToolArguments& arguments, const TDesignDatabase& ngd) {
  const TPartName designPart = ParsePartName(ngd.Get("Part"));
  // Without -p, the part recorded in the .ngd is used unchanged.
  if (!arguments.Has("p")) return designPart;
  const TPartName asked = ParsePartName(arguments.Value("p"));
  // ParsePartName's Device results are compared as pointers. -p may change the package or speed,
  // but a device other than the one the design was translated for is refused with ePartMismatch.
  if (asked.Device != designPart.Device)
    throw EToolError(EToolError::ePartMismatch, "The part \"" + asked.FullName() + "\" given with -p is not the device \"" +
                                                    designPart.FullName() + "\" the design was translated for.");
  return asked;
}

std::string PcfText(const TDesignDatabase& ncd) {
  // CheckPhysicalConstraints reads this first line back. It finds "(identity " and takes the 16
  // digits that follow, so this text must stay on the first line in exactly this form.
  std::string pcf = "// Physical constraints of design \"" + ncd.Get("Design") + "\" (identity " + ncd.Get("Identity") + ")\n";
  pcf += "SCHEMATIC START ;\n";
  // Each placed port gets one LOCATE line.
  for (const std::string& port : ncd.GetList("Located")) pcf += "COMP \"" + port + "\" LOCATE = SITE \"AUTO\" LEVEL 1;\n";
  // The period line is written only when a period constraint was recorded.
  if (!ncd.Get("PeriodName").empty())
    pcf += ncd.Get("PeriodName") + " = PERIOD TIMEGRP \"" + ncd.Get("PeriodGroup") + "\" " + ncd.Get("PeriodValue") + " " +
           ncd.Get("PeriodHigh") + ";\n";
  pcf += "SCHEMATIC END ;\n";
  return pcf;
}

std::vector<std::string> DesignInformation(TToolRun& run, const std::string& design, const TPartName& part,
                                           const std::string& logKind) {
  std::vector<std::string> lines = {"Xilinx " + logKind + " for Design '" + design + "'", "",
                                    "Design Information", "------------------"};
  std::vector<std::string> command = EchoedCommandLine(run);
  // The first echoed line follows the label, and any further lines follow as they are. An empty
  // echo leaves the label blank.
  lines.push_back("Command Line   : " + (command.empty() ? std::string() : command.front()));
  // The offset is 0 when the echo is empty, so begin() is never moved past end().
  lines.insert(lines.end(), command.begin() + (command.empty() ? 0 : 1), command.end());
  lines.push_back("Target Device  : " + std::string(part.Device->Base));
  lines.push_back("Target Package : " + part.Package);
  // A part without a speed grade reports -1.
  lines.push_back("Target Speed   : " + (part.Speed.empty() ? std::string("-1") : part.Speed));
  lines.push_back("Mapper Version : artix7 -- $Revision: 1.55 $");
  lines.push_back("Mapped Date    : " + NowText());
  lines.push_back("");
  return lines;
}

// The order matters: section(n) takes entry n-1, and the table of contents prints these in this
// order.
constexpr const char* kSections[] = {
    "Section 1 - Errors", "Section 2 - Warnings", "Section 3 - Informational", "Section 4 - Removed Logic Summary",
    "Section 5 - Removed Logic", "Section 6 - IOB Properties", "Section 7 - RPMs", "Section 8 - Guide Report",
    "Section 9 - Area Group and Partition Summary", "Section 10 - Timing Report", "Section 11 - Configuration String Details",
    "Section 12 - Control Set Information", "Section 13 - Utilization by Hierarchy",
};

// The messages of one class among the printed lines, each with its continuation lines.
std::vector<std::string> MessagesOf(const std::vector<std::string>& transcript, std::string_view prefix) {
  std::vector<std::string> messages;
  bool inside = false;
  for (const std::string& line : transcript) {
    if (line.starts_with(prefix)) inside = true;
    else if (!line.starts_with("   ")) inside = false;
    if (inside) messages.push_back(line);
  }
  return messages;
}

std::string Cell(std::string_view text, std::size_t width) {
  std::string cell = " " + std::string(text);
  // Pads to the given width, counting the leading blank. Longer text is not cut, so it widens its
  // row.
  return cell + std::string(cell.size() < width ? width - cell.size() : 0, ' ') + "|";
}

std::vector<std::string> IobTable(const std::vector<std::string>& ports, const std::vector<std::string>& directions) {
  const std::string rule = "+" + std::string(99, '-') + "+";
  std::vector<std::string> table = {rule,
                                    "|" + Cell("IOB Name", 36) + Cell("Type", 18) + Cell("Direction", 11) + Cell("IO Standard", 22) +
                                        Cell("Drive", 10),
                                    rule};
  for (std::size_t i = 0; i < ports.size(); ++i) {
    // Missing directions are shown as INOUT.
    const std::string direction = i < directions.size() ? directions[i] : "INOUT";
    table.push_back("|" + Cell(ports[i], 36) + Cell("IOB33", 18) + Cell(direction, 11) + Cell("LVCMOS33", 22) +
                    Cell(direction == "INPUT" ? "" : "12", 10));
  }
  table.push_back(rule);
  return table;
}

std::string MapReport(TToolRun& run, const TDesignDatabase& ncd, const TPartName& part, const TResourceUse& use) {
  const std::string design = ncd.Get("Design");
  const std::vector<std::string> ports = ncd.GetList("Ports");
  const std::vector<std::string> directions = ncd.GetList("Directions");
  // The count is taken from the console as it stands when the report is built. Map calls this only
  // after all of its messages, so it matches the printed summary.
  const int warnings = run.Console().Warnings();
  std::vector<std::string> lines = {std::string(kInfo.Release)};
  const std::vector<std::string> information = DesignInformation(run, design, part, "Mapping Report File");
  lines.insert(lines.end(), information.begin(), information.end());
  lines.insert(lines.end(), {"Design Summary", "--------------", "Number of errors:      0",
                             "Number of warnings:" + Right(std::to_string(warnings), 5)});
  const std::vector<std::string> utilization = UtilizationLines(use, part);
  lines.insert(lines.end(), utilization.begin(), utilization.end());
  lines.insert(lines.end(), {"", "Average Fanout of Non-Clock Nets:                " + text::FormatFixed(use.Luts > 0 ? 3.93 : 0.0, 2),
                             "", "Peak Memory Usage:  612 MB", "Total REAL time to MAP completion:  12 secs ",
                             "Total CPU time to MAP completion:   11 secs ", "", "Table of Contents", "-----------------"});
  for (const char* section : kSections) lines.push_back(section);
  const auto section = [&lines](int number) {
    const std::string title = kSections[number - 1];
    lines.insert(lines.end(), {"", title, std::string(title.size(), '-')});
  };
  // Section 1 is left empty because the report is written only on the path where no error was
  // printed.
  section(1);
  section(2);
  // Sections 2 and 3 repeat the warnings and notes printed to the console during this run.
  const std::vector<std::string> warningLines = MessagesOf(run.Console().Transcript(), "WARNING:");
  lines.insert(lines.end(), warningLines.begin(), warningLines.end());
  section(3);
  const std::vector<std::string> infos = MessagesOf(run.Console().Transcript(), "INFO:");
  lines.insert(lines.end(), infos.begin(), infos.end());
  section(4);
  section(5);
  section(6);
  const std::vector<std::string> iobs = IobTable(ports, directions);
  lines.insert(lines.end(), iobs.begin(), iobs.end());
  section(7);
  section(8);
  lines.push_back("Guide not run on this design.");
  section(9);
  lines.insert(lines.end(), {"", "Partition Implementation Status", "-------------------------------", "",
                             "  No Partitions were found in this design.", "", "-------------------------------"});
  section(10);
  lines.insert(lines.end(), {"A logic-level (pre-route) timing report can be generated by using Xilinx static",
                             "timing analysis tools, Timing Analyzer (GUI) or TRCE (command line), with the",
                             "mapped NCD and PCF files."});
  section(11);
  lines.push_back("Use the \"-detail\" map option to print out Configuration Strings");
  section(12);
  lines.push_back("Use the \"-detail\" map option to print out Control Set Information.");
  section(13);
  lines.push_back("Use the \"-detail\" map option to print out the Utilization by Hierarchy section.");
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

void Map(TToolRun& run) {
  const TToolArguments& arguments = run.Arguments();
  CheckOptions(arguments);
  const std::string input = WithDefaultExtension(arguments.Files()[0], ".ngd");
  // Without -o, the .ncd path comes from the input's path.
  const std::string output = arguments.Has("o") ? WithDefaultExtension(arguments.Value("o"), ".ncd") : WithExtension(input, ".ncd");
  // Without a second file argument, the .pcf path comes from the output path, so -o also moves the
  // constraints file.
  const std::string pcf = arguments.Files().size() > 1 ? WithDefaultExtension(arguments.Files()[1], ".pcf") : WithExtension(output, ".pcf");
  const TDesignDatabase ngd = TDesignDatabase::Read(input, "NGD", ".ngd");
  const TPartName part = TargetPart(arguments, ngd);
  // The overwrite check on the output path runs before any console line is printed or any file is
  // written.
  run.CheckOverwrite(output, "w");
  TDesignDatabase ncd("NCD");
  // Fields copied from the .ngd come first. Part, Stage and MapEffort are then overwritten, and
  // the Part written is the one TargetPart chose.
  ncd.CopyFields(ngd);
  ncd.Set("Part", part.FullName());
  ncd.Set("Stage", "mapped");
  // Effort defaults to "high" when -ol is absent.
  ncd.Set("MapEffort", arguments.Has("ol") ? text::LowerAscii(arguments.Value("ol")) : "high");
  // Resource use is computed from the new .ncd, after its fields have been copied and set.
  const TResourceUse use = ResourcesOf(ncd);

  TToolConsole& console = run.Console();
  console.Line("Using target part \"" + std::string(part.Device->Base.substr(2)) + part.Package + part.Speed + "\".");
  console.Line("Mapping design into LUTs...");
  // When the design has more IOBs than the part has bonded pins, the error and a summary are
  // printed and Map returns. No .ncd, .pcf, .mrp or .map is written.
  if (use.Iobs > part.BondedIobs) {
    console.Message(TToolConsole::eError, "Pack", 2309,
                    "Too many bonded comps of type \"IOB\" found to fit this device. The design has " + std::to_string(use.Iobs) +
                        " and the part " + std::to_string(part.BondedIobs) + ".");
    console.Line();
    console.Line("Design Summary:");
    // Errors() is read after the message above, so it includes that error.
    console.Line("Number of errors:      " + std::to_string(console.Errors()));
    console.Line("Number of warnings:    " + std::to_string(console.Warnings()));
    return;
  }
  console.Line("Running directed packing...");
  console.Line("Running delay-based LUT packing...");
  console.Line("Updating timing models...");
  console.Message(TToolConsole::eInfo, 215, "The Interim Design Summary has been generated in the MAP Report (.mrp).");
  console.Line("Running timing-driven placement...");
  console.Line("Total REAL time at the beginning of Placer: 3 secs ");
  console.Line("Total CPU  time at the beginning of Placer: 3 secs ");
  console.Line();
  console.Line("Phase 1.1  Initial Placement Analysis");
  // The checksum is the first 8 digits of the netlist identity, so it changes whenever the netlist
  // file changes.
  console.Line("Phase 1.1  Initial Placement Analysis (Checksum:" + ngd.Get("Identity").substr(0, 8) + ") REAL time: 4 secs ");
  console.Line();
  console.Line("Total REAL time to Placer completion: 5 secs ");
  console.Line("Total CPU  time to Placer completion: 5 secs ");
  // One warning per unloaded input. Each one raises the warning count and appears again in Section
  // 2 of the report.
  for (const std::string& port : ncd.GetList("Unloaded"))
    console.Message(TToolConsole::eWarning, "PhysDesignRules", 367,
                    "The signal <" + port + "_IBUF> is incomplete. The signal does not drive any load pins in the design.");
  console.Line("Running post-placement packing...");
  console.Line("Writing output files...");
  console.Message(TToolConsole::eInfo, "Pack", 1716, "Initializing temperature to 85.000 Celsius. (default - Range: 0.000 to 85.000 Celsius)");
  console.Message(TToolConsole::eInfo, "Pack", 1720, "Initializing voltage to 0.950 Volts. (default - Range: 0.950 to 1.050 Volts)");
  console.Message(TToolConsole::eInfo, "Pack", 1650, "Map created a placed design.");
  console.Line();
  console.Line("Design Summary");
  console.Line("--------------");
  console.Line();
  console.Line("Design Summary:");
  console.Line("Number of errors:      0");
  // Warnings() is read after every warning above has been printed.
  console.Line("Number of warnings:    " + std::to_string(console.Warnings()));
  for (const std::string& line : UtilizationLines(use, part)) console.Line(line);
  console.Line();
  console.Line("Peak Memory Usage:  612 MB");
  console.Line("Total REAL time to MAP completion:  12 secs ");
  console.Line("Total CPU time to MAP completion:   11 secs ");
  console.Line();
  console.Line("Mapping completed.");
  console.Line("See MAP report file \"" + platform::ExtractFileName(WithExtension(output, ".mrp")) + "\" for details.");

  // The outputs are written only after all console lines. This way the report built by MapReport
  // sees the complete transcript and warning count.
  run.Output(output, ncd.Text());
  run.Output(pcf, PcfText(ncd));
  run.Output(WithExtension(output, ".mrp"), MapReport(run, ncd, part, use));
  // The log is registered last, after every other output.
  run.LogFile(WithExtension(output, ".map"));
}

}  // namespace
}  // namespace vendortools

// RunTool receives the tool description and Map, which is the routine it runs for this tool.
int main(int argc, char** argv) { return vendortools::RunTool(vendortools::kInfo, argc, argv, vendortools::Map); }
