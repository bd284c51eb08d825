// ngdbuild: translates an EDIF netlist and its user constraints into the design file (.ngd)
// that map reads, and writes its log (.bld).
#include "hostsim/vendortools/DesignDatabase.h"
#include "hostsim/vendortools/EdifNetlist.h"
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
    {"a"}, {"aul"}, {"aut"}, {"bm", 1}, {"dd", 1}, {"f", 1}, {"filter", 1}, {"i"}, {"insert_keep_hierarchy"},
    {"intstyle", 1}, {"ise", 1}, {"l", 1}, {"nt", 1}, {"p", 1}, {"quiet"}, {"r"}, {"sd", 1}, {"u"}, {"uc", 1},
    {"ur", 1}, {"verbose"},
};

const TToolInfo kInfo = {"ngdbuild", "NgdBuild", "Release 14.7 ngdbuild P.20131013 (lin64)", kSwitches, {{122, 76, 604, 455, 109, 111}}};

constexpr std::string_view kUsage = "ngdbuild [options] design_name [ngd_file[.ngd]]";

// The constraints file: -uc, else the design's .ucf beside it (unless -i).
std::string ConstraintsFile(const TToolArguments& arguments, const std::string& input) {
  // -uc wins even when -i is also given. An empty result means the run reads no constraints;
  // Translate checks for that before calling ReadUcf and Annotate.
  if (arguments.Has("uc")) return WithDefaultExtension(arguments.Value("uc"), ".ucf");
  if (arguments.Has("i")) return "";
  const std::string beside = WithExtension(input, ".ucf");
  // A missing .ucf beside the input is not an error; the design is then translated without
  // constraints.
  return platform::FileExists(beside) ? beside : "";
}

// Matches without regard to case, so a UCF net "led" finds a port bit "LED".
bool HasPort(const TNetlistSummary& netlist, const std::string& net) {
  for (const std::string& port : netlist.PortBits)
    if (text::EqualsNoCase(port, net)) return true;
  return false;
}

void Annotate(TToolRun& run, const std::string& ucfPath, const TUcfConstraints& ucf, const TNetlistSummary& netlist) {
  TToolConsole& console = run.Console();
  console.Line("Annotating constraints to design from ucf file \"" + platform::ExtractFileName(ucfPath) + "\" ...");
  console.Line("Resolving constraint associations...");
  console.Line("Checking Constraint Associations...");
  // LocatedLines is indexed in step with LocatedNets and gives each net's UCF line for the
  // message.
  for (std::size_t i = 0; i < ucf.LocatedNets.size(); ++i) {
    if (HasPort(netlist, ucf.LocatedNets[i])) continue;
    const std::string text = "Constraint <NET \"" + ucf.LocatedNets[i] + "\" LOC ...> [" + platform::ExtractFileName(ucfPath) +
                             "(" + std::to_string(ucf.LocatedLines[i]) + ")]: NET \"" + ucf.LocatedNets[i] +
                             "\" not found.  Please verify that: 1. The specified design element actually exists in the "
                             "original design. 2. The specified object is spelled correctly in the constraint source file.";
    // With -aul each unmatched LOC becomes a warning, so the error count stays zero and Translate
    // still writes the NGD. Without -aul each one is an error and no NGD is written.
    console.Message(run.Arguments().Has("aul") ? TToolConsole::eWarning : TToolConsole::eError, "ConstraintSystem", 59, text);
  }
  console.Line("Done...");
  console.Line();
}

void Translate(TToolRun& run) {
  const TToolArguments& arguments = run.Arguments();
  // All argument and input checks, including reading the netlist and the UCF, come before the
  // first console line. A failure there therefore leaves no log text.
  CheckCommonSwitches(arguments);
  CheckChoice(arguments, "nt", {"timestamp", "on", "off"});
  CheckFileCount(arguments, 1, 2, kUsage);
  const std::string input = arguments.Files()[0];
  // A second file name gets .ngd only if it has no extension. Otherwise the input's extension is
  // replaced, so top.edf becomes top.ngd.
  const std::string output = arguments.Files().size() > 1 ? WithDefaultExtension(arguments.Files()[1], ".ngd")
                                                           : WithExtension(input, ".ngd");
  const TNetlistSummary netlist = ReadEdifNetlist(input);
  // -p overrides the part named in the netlist. With neither, translation stops with an error.
  const std::string partText = arguments.Has("p") ? arguments.Value("p") : netlist.Part;
  if (partText.empty())
    throw EToolError(EToolError::eBadValue, "No part type was specified on the command line or in the design \"" + input + "\".");
  const TPartName part = ParsePartName(partText);
  const std::string ucfPath = ConstraintsFile(arguments, input);
  const TUcfConstraints ucf = ucfPath.empty() ? TUcfConstraints{} : ReadUcf(ucfPath);

  TToolConsole& console = run.Console();
  console.Line("Command Line:");
  for (const std::string& line : EchoedCommandLine(run)) console.Line(line);
  console.Line();
  console.Line("Reading NGO file \"" + input + "\" ...");
  console.Line("Gathering constraint information from source properties...");
  console.Line("Done.");
  console.Line();
  if (!ucfPath.empty()) Annotate(run, ucfPath, ucf, netlist);
  console.Line("Checking timing specifications ...");
  console.Line("Checking expanded design ...");
  console.Line();
  console.Line("Partition Implementation Status");
  console.Line("-------------------------------");
  console.Line();
  console.Line("  No Partitions were found in this design.");
  console.Line();
  console.Line("-------------------------------");
  console.Line();
  console.Line("NGDBUILD Design Results Summary:");
  console.Line("  Number of errors:     " + std::to_string(console.Errors()));
  console.Line("  Number of warnings:   " + std::to_string(console.Warnings()));
  console.Line();
  // On any error counted so far, the function returns before Output and LogFile are called, so
  // neither the .ngd nor the .bld is produced.
  if (console.Errors() > 0) {
    console.Line("One or more errors were found during NGDBUILD.  No NGD file will be written.");
    return;
  }
  console.Line("Writing NGD file \"" + platform::ExtractFileName(output) + "\" ...");
  console.Line("Total REAL time to NGDBUILD completion:  1 sec");
  console.Line("Total CPU time to NGDBUILD completion:   1 sec");
  console.Line();
  console.Line("Writing NGDBUILD log file \"" + platform::ExtractFileName(WithExtension(output, ".bld")) + "\"...");
  console.Line();
  console.Line("NGDBUILD done.");

  TDesignDatabase ngd("NGD");
  ngd.Set("Design", netlist.Design);
  ngd.Set("Identity", netlist.Identity);
  ngd.Set("Part", part.FullName());
  ngd.SetList("Ports", netlist.PortBits);
  ngd.SetList("Directions", netlist.PortDirections);
  ngd.SetList("Unloaded", netlist.UnloadedInputs);
  // Only LOC'ed nets that are ports are kept. Nets accepted under -aul therefore never reach the
  // Located list, which ResourcesOf counts as LOCed IOBs.
  std::vector<std::string> located;
  for (const std::string& net : ucf.LocatedNets)
    if (HasPort(netlist, net)) located.push_back(net);
  ngd.SetList("Located", located);
  std::vector<std::string> primitives;
  // Each primitive is written as "type=count", the form ResourcesOf splits at '='.
  for (const auto& [type, count] : netlist.Primitives) primitives.push_back(type + "=" + std::to_string(count));
  ngd.SetList("Primitives", primitives);
  ngd.Set("Nets", std::to_string(netlist.Nets));
  // The period fields are written only when a period is named. par checks PeriodName to choose
  // between its constraints-met lines and its info message.
  if (!ucf.PeriodName.empty()) {
    ngd.Set("PeriodName", ucf.PeriodName);
    ngd.Set("PeriodGroup", ucf.PeriodGroup);
    ngd.Set("PeriodValue", ucf.PeriodValue);
    ngd.Set("PeriodHigh", ucf.PeriodHigh);
    ngd.Set("PeriodNs", text::FormatFixed(ucf.PeriodNs, 3));
  }
  run.Output(output, ngd.Text());
  run.LogFile(WithExtension(output, ".bld"));
}

}  // namespace
}  // namespace vendortools

int main(int argc, char** argv) { return vendortools::RunTool(vendortools::kInfo, argc, argv, vendortools::Translate); }
