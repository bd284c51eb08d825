// trce: static timing analysis of a mapped or routed design (.ncd) against its physical
// constraints (.pcf); writes the timing report (.twr) and, with -xml, its XML form (.twx).
#include <algorithm>
#include <cmath>

#include "hostsim/vendortools/DesignDatabase.h"
#include "hostsim/vendortools/MappedDesign.h"
#include "hostsim/vendortools/StandInParts.h"
#include "hostsim/vendortools/ToolSession.h"
#include "hostsim/vendortools/ToolText.h"
#include "hostsim/vendortools/UcfConstraints.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {
namespace {

// The switches of the tool's public command-line reference, and no others.
const TSwitchTable kSwitches = {
    {"a"}, {"e", 1}, {"f", 1}, {"fastpaths"}, {"filter", 1}, {"intstyle", 1}, {"ise", 1}, {"l", 1}, {"n", 1},
    {"nodatasheet"}, {"noflight"}, {"o", 1}, {"s", 1}, {"stamp", 1}, {"timegroups"}, {"tsi", 1}, {"u", 0, true}, {"ucf", 1},
    {"v", 1}, {"xml", 1},
};

// Passed by main to RunTool together with Trace. Its third string becomes the second line of the
// report header.
const TToolInfo kInfo = {"trce", "Trce", "Release 14.7 Trace  (lin64)", kSwitches, {{2, 12, 51, 53, 3, 13}}};

// Shown through CheckFileCount when the command gives fewer than one or more than two file names.
constexpr std::string_view kUsage = "trce [options] design[.ncd] [constraint[.pcf]]";
// An 80-dash separator, used in both the console output and the report.
const std::string kRule(80, '-');

// Filled in by Trace from the design's resource use. Errors is either 0 or equal to Endpoints, and
// RequirementNs of 0 means no period is set.
struct TTiming {
  double RequirementNs = 0;
  double MinimumPeriodNs = 0;
  int Paths = 0;
  int Endpoints = 0;
  int Errors = 0;
};

// Three decimals and a unit: 12.5 gives "12.500ns".
std::string Ns(double value) { return text::FormatFixed(value, 3) + "ns"; }

// Lists the release line, the echoed command line, the file names without their folders, the part
// (speed "-1" when the part has none), the report level and an empty environment table. It ends
// with the rule line and a blank line.
std::vector<std::string> Header(TToolRun& run, const std::string& ncdPath, const std::string& pcfPath, const TPartName& part,
                                 const std::string& level) {
  std::vector<std::string> lines = {kRule, std::string(kInfo.Release), "Copyright (c) 1995-2013 Xilinx, Inc.  All rights reserved.", ""};
  for (const std::string& line : EchoedCommandLine(run)) lines.push_back(line);
  lines.insert(lines.end(), {"", "Design file:              " + platform::ExtractFileName(ncdPath),
                             "Physical constraint file: " + platform::ExtractFileName(pcfPath),
                             "Device,package,speed:     " + std::string(part.Device->Base) + "," + part.Package + ",C," +
                                 (part.Speed.empty() ? "-1" : part.Speed) + " (PRODUCTION 1.10 2013-10-13)",
                             "Report level:             " + level, "", "Environment Variable      Effect ",
                             "--------------------      ------ ", "NONE                      No environment variables were set",
                             kRule, ""});
  return lines;
}

std::vector<std::string> ConstraintSection(const TDesignDatabase& ncd, const TTiming& timing) {
  // The PERIOD statement is rebuilt from the design's Period fields, which -ucf may have replaced,
  // and wrapped at 80 columns.
  const std::vector<std::string> constraint =
      WrapText("Timing constraint: " + ncd.Get("PeriodName") + " = PERIOD TIMEGRP \"" + ncd.Get("PeriodGroup") + "\" " +
                   ncd.Get("PeriodValue") + " " + ncd.Get("PeriodHigh") + ";",
               80, "");
  std::vector<std::string> lines = {std::string(80, '=')};
  lines.insert(lines.end(), constraint.begin(), constraint.end());
  lines.insert(lines.end(),
               {"For more information, see Period Analysis in the Timing Closure User Guide (UG612).", "",
                " " + std::to_string(timing.Paths) + " paths analyzed, " + std::to_string(timing.Endpoints) + " endpoints analyzed, " +
                    std::to_string(timing.Errors) + " failing endpoints",
                " " + std::to_string(timing.Errors) + " timing error" + (timing.Errors == 1 ? "" : "s") + " detected. (" +
                    std::to_string(timing.Errors) + " setup errors, 0 hold errors, 0 component switching limit errors)",
                " Minimum period is " + Right(Ns(timing.MinimumPeriodNs), 9) + ".", kRule, ""});
  return lines;
}

std::string TimingReport(TToolRun& run, const std::vector<std::string>& header, const TDesignDatabase& ncd, const TTiming& timing) {
  std::vector<std::string> lines = header;
  // True when the design has a period name, from the design itself or from a -ucf file read in
  // Trace.
  const bool constrained = !ncd.Get("PeriodName").empty();
  // Copies the console's messages into the report. An indented line is kept only when the last
  // line collected is not blank, which in practice means right after a kept message. The indented
  // NCD line that Trace writes follows an unkept line, so it is dropped here because the header
  // ends with a blank line.
  for (const std::string& line : run.Console().Transcript())
    if (line.starts_with("INFO:") || line.starts_with("WARNING:") || line.starts_with("CRITICAL WARNING:") ||
        (line.starts_with("   ") && !lines.back().empty()))
      lines.push_back(line);
  lines.push_back("");
  if (constrained) {
    const std::vector<std::string> section = ConstraintSection(ncd, timing);
    lines.insert(lines.end(), section.begin(), section.end());
    lines.push_back("");
    // Only one period constraint can exist, so a failure is always reported as exactly one
    // constraint.
    lines.push_back(timing.Errors == 0 ? "All constraints were met." : "1 constraint not met.");
    lines.push_back("");
  }
  lines.insert(lines.end(), {"", "Data Sheet report:", "-----------------", "All values displayed in nanoseconds (ns)", ""});
  if (constrained) {
    lines.insert(lines.end(), {"Timing summary:", "---------------", "",
                               "Timing errors: " + std::to_string(timing.Errors) + "  Score: " + std::to_string(timing.Errors * 137) +
                                   "  (Setup/Max: " + std::to_string(timing.Errors * 137) + ", Hold: 0)",
                               "",
                               "Constraints cover " + std::to_string(timing.Paths) + " paths, 0 nets, and " +
                                   std::to_string(timing.Endpoints * 2) + " connections",
                               "", "Design statistics:",
                               "   Minimum period: " + Right(Ns(timing.MinimumPeriodNs), 9) + "{1}   (Maximum frequency: " +
                                   Right(text::FormatFixed(1000.0 / timing.MinimumPeriodNs, 3) + "MHz", 10) + ")",
                               "", "", "------------------------------------Footnotes-----------------------------------",
                               "1)  The minimum period statistic assumes all single cycle delays.", ""});
  }
  // Takes its own timestamp, which can differ from the console's completion line written earlier.
  lines.insert(lines.end(), {"Analysis completed " + NowText() + " ", kRule, "", "Trace Settings:", "-------------------------",
                             "Trace Settings ", "", "Peak Memory Usage: 612 MB", "", ""});
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Holds only the design name, the error count and the minimum period, in a single line of XML
// after the declaration.
std::string TimingXml(const TDesignDatabase& ncd, const TTiming& timing) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<twReport><twHead><twDesign>" + ncd.Get("Design") +
         ".ncd</twDesign></twHead><twSum><twErrCnt>" + std::to_string(timing.Errors) + "</twErrCnt><twMinPer>" +
         text::FormatFixed(timing.MinimumPeriodNs, 3) + "</twMinPer></twSum></twReport>\n";
}

void Trace(TToolRun& run) {
  const TToolArguments& arguments = run.Arguments();
  // Every switch and the file count are checked before any file is read, so a bad value fails
  // without touching the design.
  CheckCommonSwitches(arguments);
  CheckNumber(arguments, "v", 0, 1000000);
  CheckNumber(arguments, "e", 0, 1000000);
  CheckNumber(arguments, "n", 0, 1000000);
  CheckNumber(arguments, "l", 0, 1000000);
  CheckChoice(arguments, "s", {"1", "2", "3", "-1", "-2", "-3", "1L", "2L", "-1L", "-2L"});
  CheckFileCount(arguments, 1, 2, kUsage);
  // "top" becomes "top.ncd". Without a second file name the constraint file is "top.pcf", and
  // without -o the report is "top.twr". A name given with -o gets ".twr" only when it has no
  // extension.
  const std::string input = WithDefaultExtension(arguments.Files()[0], ".ncd");
  const std::string pcf = arguments.Files().size() > 1 ? WithDefaultExtension(arguments.Files()[1], ".pcf") : WithExtension(input, ".pcf");
  const std::string output = arguments.Has("o") ? WithDefaultExtension(arguments.Value("o"), ".twr") : WithExtension(input, ".twr");
  TDesignDatabase ncd = TDesignDatabase::Read(input, "NCD", ".ncd");
  CheckPhysicalConstraints(pcf, ncd);
  // -ucf may be repeated. Each file that holds a period overwrites the design's Period fields in
  // memory only, so the last such file wins. Files without a period change nothing, and a missing
  // file makes ReadUcf throw.
  for (const std::string& ucfPath : arguments.Values("ucf")) {
    const TUcfConstraints ucf = ReadUcf(ucfPath);
    if (ucf.PeriodName.empty()) continue;
    ncd.Set("PeriodName", ucf.PeriodName);
    ncd.Set("PeriodGroup", ucf.PeriodGroup);
    ncd.Set("PeriodValue", ucf.PeriodValue);
    ncd.Set("PeriodHigh", ucf.PeriodHigh);
    ncd.Set("PeriodNs", text::FormatFixed(ucf.PeriodNs, 3));
  }
  const TPartName part = ParsePartName(ncd.Get("Part"));
  const TResourceUse use = ResourcesOf(ncd);
  TTiming timing;
  timing.MinimumPeriodNs = MinimumPeriodNs(use);
  timing.RequirementNs = text::ParseDouble(ncd.Get("PeriodNs")).value_or(0);
  // Both counts are at least 1. With 4 registers and 10 LUTs there are 4 endpoints and 4 × 11 = 44
  // paths. With no registers both are 1.
  timing.Endpoints = std::max(1, use.Registers);
  timing.Paths = std::max(1, use.Registers * (1 + use.Luts));
  // A design without a period (requirement 0) never fails. With a 10 ns requirement and a 12.5 ns
  // minimum period, every endpoint counts as failing.
  if (timing.RequirementNs > 0 && timing.MinimumPeriodNs > timing.RequirementNs) timing.Errors = timing.Endpoints;
  // -e takes precedence over -v. With neither, the report level is "summary report".
  const std::string level = arguments.Has("e") ? "error report" : arguments.Has("v") ? "verbose report" : "summary report";

  TToolConsole& console = run.Console();
  // Built before any console output, so the echoed command line stands apart from the messages
  // below.
  const std::vector<std::string> header = Header(run, input, pcf, part, level);
  // Drops the first two characters of the device's base name to form the data file name.
  console.Line("Loading device for application Rf_Device from file '" + std::string(part.Device->Base.substr(2)) +
               ".nph' in environment ISE_DS/ISE/.");
  console.Line("   \"" + ncd.Get("Design") + "\" is an NCD, version 3.2, device " + std::string(part.Device->Base) + ", package " +
               part.Package + ", speed " + (part.Speed.empty() ? "-1" : part.Speed));
  console.Line(kRule);
  // Written only for a design with no period. TimingReport then also leaves out the constraint and
  // summary sections.
  if (ncd.Get("PeriodName").empty())
    console.Message(TToolConsole::eInfo, "Timing", 2698, "No timing constraints found, doing default enumeration.");
  console.Message(TToolConsole::eInfo, "Timing", 3412, "To improve timing, see the Timing Closure User Guide (UG612).");
  console.Message(TToolConsole::eInfo, "Timing", 2752,
                  "To get complete path coverage, use the unconstrained paths option. All paths that are not constrained will be "
                  "reported in the unconstrained paths section(s) of the report.");
  if (timing.Errors > 0)
    console.Message(TToolConsole::eCriticalWarning, "Timing", 3223,
                    "Timing constraint " + ncd.Get("PeriodName") + " = PERIOD TIMEGRP \"" + ncd.Get("PeriodGroup") + "\" " +
                        ncd.Get("PeriodValue") + " " + ncd.Get("PeriodHigh") + "; is not met: the minimum period is " +
                        Ns(timing.MinimumPeriodNs) + ".");
  // Any stage other than "routed", mapped included, gets this warning.
  if (ncd.Get("Stage") != "routed")
    console.Message(TToolConsole::eWarning, "Timing", 3224,
                    "The design \"" + ncd.Get("Design") + "\" is not routed; the report uses estimated delays.");
  console.Line();
  console.Line("Analysis completed " + NowText());
  console.Line(kRule);
  console.Line();
  console.Line("Generating Report ...");
  console.Line();
  // Counted only after all messages above, so the failing-constraint and not-routed messages are
  // included.
  console.Line("Number of warnings: " + std::to_string(console.Warnings()));
  console.Line("Total time: 2 secs ");

  // Must follow the console output: TimingReport copies the messages already in the console's
  // transcript.
  run.Output(output, TimingReport(run, header, ncd, timing));
  // The -xml name gets ".twx" only when it has no extension of its own.
  if (arguments.Has("xml")) run.Output(WithDefaultExtension(arguments.Value("xml"), ".twx"), TimingXml(ncd, timing));
}

}  // namespace
}  // namespace vendortools

// Hands the tool description and Trace to RunTool and returns its result as the exit code.
int main(int argc, char** argv) { return vendortools::RunTool(vendortools::kInfo, argc, argv, vendortools::Trace); }
