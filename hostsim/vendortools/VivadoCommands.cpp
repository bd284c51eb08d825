// The batch tool's commands: the project and its sources, the implementation steps, the reports,
// checkpoints, the bit file and the design's properties.
#include <filesystem>

#include "hostsim/SimBitstream.h"
#include "hostsim/vendortools/StandInParts.h"
#include "hostsim/vendortools/ToolText.h"
#include "hostsim/vendortools/VivadoError.h"
#include "hostsim/vendortools/VivadoReports.h"
#include "hostsim/vendortools/VivadoShell.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

// Declared noreturn so callers such as Design can use it as the no-design branch without a return
// value after it.
[[noreturn]] void NoOpenDesign() {
  throw EVivadoError("Common 17", 53,
                     "User Exception: No open design. Please open an elaborated, synthesized or implemented design before "
                     "executing this command.");
}

// CheckDirective compares against these names with case, so "explore" is rejected where "Explore"
// is accepted.
const std::initializer_list<std::string_view> kOptDirectives = {
    "Default", "Explore", "ExploreArea", "ExploreSequentialArea", "ExploreWithRemap", "AddRemap", "RuntimeOptimized",
    "NoBramPowerOpt"};
const std::initializer_list<std::string_view> kPlaceDirectives = {
    "Default", "Explore", "WLDrivenBlockPlacement", "EarlyBlockPlacement", "ExtraNetDelay_high", "ExtraNetDelay_low",
    "AltSpreadLogic_high", "AltSpreadLogic_medium", "AltSpreadLogic_low", "ExtraPostPlacementOpt", "ExtraTimingOpt",
    "SSI_SpreadLogic_high", "SSI_SpreadLogic_low", "SSI_SpreadSLLs", "SSI_BalanceSLLs", "SSI_BalanceSLRs",
    "SSI_HighUtilSLRs", "RuntimeOptimized", "Quick"};
const std::initializer_list<std::string_view> kPhysOptDirectives = {
    "Default", "Explore", "ExploreWithHoldFix", "ExploreWithAggressiveHoldFix", "AggressiveExplore", "AlternateReplication",
    "AggressiveFanoutOpt", "AlternateDelayModeling", "AddRetime", "AlternateFlowWithRetiming", "RuntimeOptimized"};
const std::initializer_list<std::string_view> kRouteDirectives = {
    "Default", "Explore", "NoTimingRelaxation", "MoreGlobalIterations", "HigherDelayCost", "AdvancedSkewModeling",
    "AlternateCLBRouting", "RuntimeOptimized", "Quick"};

// An empty Values list accepts any value. For BITSTREAM.CONFIG.USERID, SetProperty then applies
// UserIdValue as its own check.
struct TPropertyRule {
  std::string_view Name;
  std::vector<std::string_view> Values;  // empty: checked by its own rule or any value
};

// The design properties the bit-file scripts set.
const TPropertyRule kDesignProperties[] = {
    {"BITSTREAM.CONFIG.USERID", {}},
    {"BITSTREAM.STARTUP.STARTUPCLK", {"Cclk", "UserClk", "JtagClk"}},
    {"BITSTREAM.GENERAL.COMPRESS", {"TRUE", "FALSE"}},
    {"BITSTREAM.CONFIG.CONFIGRATE", {"3", "6", "9", "12", "16", "22", "26", "33", "40", "50", "66"}},
    {"BITSTREAM.CONFIG.UNUSEDPIN", {"Pulldown", "Pullup", "Pullnone"}},
    {"BITSTREAM.CONFIG.SPI_BUSWIDTH", {"NONE", "1", "2", "4"}},
    {"BITSTREAM.STARTUP.DRIVEDONE", {"YES", "NO"}},
    {"BITSTREAM.STARTUP.DONEPIPE", {"YES", "NO"}},
    {"CFGBVS", {"VCCO", "GND"}},
    {"CONFIG_VOLTAGE", {"1.5", "1.8", "2.5", "3.3"}},
};

// The only names SetParam accepts, compared without case.
const char* const kParams[] = {"general.maxThreads", "messaging.defaultLimit"};

// Relative paths resolve against the current working folder at call time. "out/../a.rpt" and
// "a.rpt" normalize to the same key, so FWritten treats them as one file.
std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
}

// Accepts an optional "0x" prefix and then one to eight hexadecimal digits: "0xABCD" gives 0xABCD.
// A bare "0x" or nine digits throws. Eight digits at most always fit in 32 bits, so stoul cannot
// overflow the cast.
std::uint32_t UserIdValue(const std::string& value) {
  std::string digits = value;
  if (text::StartsWithNoCase(digits, "0x")) digits = digits.substr(2);
  if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw EVivadoError("Common 17", 161, "Invalid option value '" + value + "' specified for 'BITSTREAM.CONFIG.USERID'. "
                                         "The value is a 32-bit hexadecimal number such as 0xFFFFFFFF.");
  return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
}

}  // namespace

// ---- Shared checks ----

TVivadoDesign& TVivadoShell::Design(const TCall&) {
  // Every command that needs a design goes through here, so each one fails the same way when none
  // is open.
  if (!FDesign) NoOpenDesign();
  return *FDesign;
}

// Checks that the design exists first, then that its stage has reached `stage` in TStage order.
// Otherwise it throws the caller's own source, number and message.
TVivadoDesign& TVivadoShell::DesignAt(const TCall& call, TVivadoDesign::TStage stage, const char* source, int number,
                                      const std::string& message) {
  TVivadoDesign& design = Design(call);
  if (design.Stage() < stage) throw EVivadoError(source, number, message);
  return design;
}

// Without an open design, the license lines name the device "xc7a100t".
void TVivadoShell::Banner(const TCall& call) {
  TToolConsole& console = FRun.Console();
  console.Line("Command: " + call.Text());
  const std::string device = FDesign ? std::string(ParsePartName(FDesign->Part()).Device->Base) : std::string("xc7a100t");
  console.Line("Attempting to get a license for feature 'Implementation' and/or device '" + device + "'");
  console.Message(TToolConsole::eInfo, "Common 17", 349, "Got license for feature 'Implementation' and/or device '" + device + "'");
}

void TVivadoShell::Completed(const TCall& call) {
  FRun.Console().Message(TToolConsole::eInfo, "Common 17", 83, "Releasing license: Implementation");
  // The first word of the call is the command name, so route_design ends with "route_design
  // completed successfully".
  FRun.Console().Line(call.Words.front() + " completed successfully");
}

void TVivadoShell::Write(const std::string& path, std::string content) {
  // Absolute now: the script may change the working folder before the files are written.
  FWritten[Absolute(path)] = content;
  // FWritten takes a copy before content is moved into FRun.Output, so the two lines cannot swap
  // places.
  FRun.Output(Absolute(path), std::move(content));
}

std::optional<std::string> TVivadoShell::Read(const std::string& path) const {
  // A file written earlier in this run wins over the disk, so reports and checkpoints can be read
  // back by path. A file read from disk gets "\n" after every line, including the last.
  if (const auto it = FWritten.find(Absolute(path)); it != FWritten.end()) return it->second;
  const auto lines = platform::ReadTextLines(path);
  if (!lines) return std::nullopt;
  std::string all;
  for (const std::string& line : *lines) all += line + "\n";
  return all;
}

bool TVivadoShell::Exists(const std::string& path) const {
  return FWritten.contains(Absolute(path)) || platform::FileExists(path);
}

// Replaces any open design and sets the project part to the checkpoint's part, so a later
// link_design without -part uses it. Parse failures from FromCheckpoint are rethrown as 17-69
// errors.
void TVivadoShell::OpenCheckpoint(const std::string& path) {
  const auto content = Read(path);
  if (!content) throw EVivadoError("Common 17", 69, "Command failed: Checkpoint file '" + path + "' does not exist");
  try {
    FDesign = TVivadoDesign::FromCheckpoint(path, *content);
  } catch (const EToolError& error) {
    throw EVivadoError("Common 17", 69, std::string("Command failed: ") + error.what());
  }
  FProjectPart = FDesign->Part();
  FRun.Console().Message(TToolConsole::eInfo, "Device 21", 403, "Loading part " + FDesign->Part());
  FRun.Console().Message(TToolConsole::eInfo, "Project 1", 604, "Checkpoint was created with Vivado v2019.1 (64-bit)");
  FRun.Console().Message(TToolConsole::eInfo, "Project 1", 111, "Unisim Transformation Summary:\nNo Unisim elements were transformed.");
}

// Each positional word is split as a Tcl list, so "{a.edf b.edf}" yields two files. A word that
// does not parse is kept whole. Existence is checked only after all words are split, and the first
// missing file throws.
std::vector<std::string> TVivadoShell::FileList(const TCall& call) {
  std::vector<std::string> files;
  for (const std::string& word : call.Arguments.Files()) {
    int count = 0;
    const char** items = nullptr;
    if (Tcl_SplitList(FInterp, word.c_str(), &count, &items) != TCL_OK) {
      files.push_back(word);
      continue;
    }
    for (int i = 0; i < count; ++i) files.emplace_back(items[i]);
    // Tcl_SplitList allocates the array of items, and Tcl_Free releases it once the strings have
    // been copied.
    Tcl_Free(reinterpret_cast<char*>(items));
  }
  for (const std::string& file : files)
    if (!platform::FileExists(file)) throw EVivadoError("Vivado 12", 172, "File or Directory '" + Absolute(file) + "' does not exist");
  return files;
}

std::string TVivadoShell::CheckDirective(const TCall& call, std::initializer_list<std::string_view> allowed) {
  // Returns "Default" when no directive is given. All callers ignore the result and use only the
  // check.
  if (!call.Arguments.Has("directive")) return "Default";
  const std::string value = call.Arguments.Value("directive");
  for (const std::string_view choice : allowed)
    if (choice == value) return value;
  throw EVivadoError("Common 17", 161, "Invalid option value '" + value + "' specified for 'directive'.");
}

// ---- Project and sources ----

std::string TVivadoShell::CreateProject(const TCall& call) {
  // An unknown part throws before anything is cleared, so a failed create_project leaves the
  // earlier sources and design in place.
  if (call.Arguments.Has("part")) {
    try {
      FProjectPart = ParsePartName(call.Arguments.Value("part")).FullName();
    } catch (const EToolError&) {
      throw EVivadoError("Coretcl 2", 106, "Specified part could not be found.");
    }
  }
  FNetlists.clear();
  FXdcFiles.clear();
  FDesign.reset();
  // With no name given, the project is called "project_1". The name is only returned.
  const std::string name = call.Arguments.Files().empty() ? "project_1" : call.Arguments.Files()[0];
  return name;
}

// Netlists are appended in the order read, and the first one becomes LinkDesign's default top. A
// failing file stops the loop, but netlists read before it stay.
std::string TVivadoShell::ReadEdif(const TCall& call) {
  for (const std::string& file : FileList(call)) {
    try {
      FNetlists.push_back(ReadEdifNetlist(file));
    } catch (const EToolError& error) {
      throw EVivadoError("EDIF 23", 28, std::string("Failed to read the EDIF file '") + file + "': " + error.what());
    }
  }
  return {};
}

std::string TVivadoShell::ReadXdc(const TCall& call) {
  // Only the paths are kept here. Their content goes to TVivadoDesign::Link, and link_design
  // echoes them as parsed.
  for (const std::string& file : FileList(call)) FXdcFiles.push_back(file);
  return {};
}

std::string TVivadoShell::ReadCheckpoint(const TCall& call) {
  if (call.Arguments.Files().empty()) throw EVivadoError("Common 17", 163, "Missing value for option 'file', please type 'read_checkpoint -help' for usage info.");
  const std::string& file = call.Arguments.Files()[0];
  if (!Exists(file)) throw EVivadoError("Common 17", 69, "Command failed: Checkpoint file '" + file + "' does not exist");
  // With -incremental or -cell, only the file's existence is checked, and the open design stays
  // unchanged.
  if (!call.Arguments.Has("incremental") && !call.Arguments.Has("cell")) OpenCheckpoint(file);
  return {};
}

std::string TVivadoShell::OpenCheckpointCommand(const TCall& call) {
  // The checkpoint is opened before the -part comparison. On a mismatch the error is thrown with
  // the checkpoint's design still open.
  OpenCheckpoint(call.Arguments.Files()[0]);
  if (call.Arguments.Has("part") && !text::EqualsNoCase(ParsePartName(call.Arguments.Value("part")).FullName(), FDesign->Part()))
    throw EVivadoError("Vivado 12", 1387, "The part '" + call.Arguments.Value("part") + "' differs from the checkpoint's part '" +
                                          FDesign->Part() + "'.");
  return FDesign->Name();
}

std::string TVivadoShell::LinkDesign(const TCall& call) {
  const TToolArguments& arguments = call.Arguments;
  // -part overrides the part set by create_project or by an opened checkpoint. An unknown part is
  // reported with the same error as create_project.
  std::string part = FProjectPart;
  if (arguments.Has("part")) {
    try {
      part = ParsePartName(arguments.Value("part")).FullName();
    } catch (const EToolError&) {
      throw EVivadoError("Coretcl 2", 106, "Specified part could not be found.");
    }
  }
  if (part.empty()) throw EVivadoError("Vivado 12", 1464, "No part was given: use create_project -part or link_design -part.");
  if (arguments.Has("mode") && arguments.Value("mode") != "default" && arguments.Value("mode") != "out_of_context")
    throw EVivadoError("Common 17", 161, "Invalid option value '" + arguments.Value("mode") + "' specified for 'mode'.");
  if (FNetlists.empty()) throw EVivadoError("Vivado 12", 4, "No netlist sources were read; read_edif the design first.");
  // The top defaults to the first netlist's design. Names compare without case. With one netlist,
  // a different -top is accepted with a warning and linked under the new name. With several
  // netlists, it is an error.
  std::string top = arguments.Has("top") ? arguments.Value("top") : FNetlists.front().Design;
  bool named = false;
  for (const TNetlistSummary& netlist : FNetlists) named = named || text::EqualsNoCase(netlist.Design, top);
  if (!named && FNetlists.size() > 1)
    throw EVivadoError("Designutils 20", 1281, "Top module '" + top + "' was not found in the netlists read.");
  TToolConsole& console = FRun.Console();
  console.Line("Command: " + call.Text());
  console.Line("Design is defaulting to srcset: sources_1");
  console.Line("Design is defaulting to constrset: constrs_1");
  console.Message(TToolConsole::eInfo, "Device 21", 403, "Loading part " + part);
  if (!named) console.Message(TToolConsole::eWarning, "Designutils", 20, "The netlist's top cell '" + FNetlists.front().Design +
                                                                              "' is linked as '" + top + "'.");
  for (const std::string& xdc : FXdcFiles) {
    console.Line("Parsing XDC File [" + Absolute(xdc) + "]");
    console.Line("Finished Parsing XDC File [" + Absolute(xdc) + "]");
  }
  // Replaces any design opened before. The XDC files are passed along, while the parsing lines
  // above are only echoed.
  FDesign = TVivadoDesign::Link(part, top, FNetlists, FXdcFiles);
  console.Message(TToolConsole::eInfo, "Project 1", 111, "Unisim Transformation Summary:");
  console.Line("No Unisim elements were transformed.");
  console.Line();
  console.Line("link_design completed successfully");
  return FDesign->Name();
}

// ---- Implementation ----

std::string TVivadoShell::OptDesign(const TCall& call) {
  // No stage check: an opt_design run on a placed or routed design also calls Advance with
  // eOptimized. What that does to a later stage is up to TVivadoDesign.
  TVivadoDesign& design = Design(call);
  CheckDirective(call, kOptDirectives);
  Banner(call);
  FRun.Console().Message(TToolConsole::eInfo, "Opt 31", 49, "Retargeted 0 cell(s).");
  FRun.Console().Message(TToolConsole::eInfo, "Opt 31", 389, "Phase Sweep created 0 cells and removed 0 cells");
  design.Advance(TVivadoDesign::eOptimized);
  Completed(call);
  return {};
}

std::string TVivadoShell::PowerOptDesign(const TCall& call) {
  // Requires only an open design and leaves its stage unchanged.
  Design(call);
  Banner(call);
  FRun.Console().Message(TToolConsole::eInfo, "Pwropt 34", 9, "Applying IDT optimizations ...");
  Completed(call);
  return {};
}

std::string TVivadoShell::PlaceDesign(const TCall& call) {
  TVivadoDesign& design = Design(call);
  CheckDirective(call, kPlaceDirectives);
  Banner(call);
  TToolConsole& console = FRun.Console();
  console.Message(TToolConsole::eInfo, "DRC 23", 27, "Running DRC with 2 threads");
  console.Message(TToolConsole::eInfo, "Vivado_Tcl 4", 198, "DRC finished with 0 Errors");
  const std::vector<std::string> unplaced = design.UnplacedPorts();
  // A critical warning, not an error: 3 unplaced out of 10 ports reads "3 out of 10 logical ports
  // ...", and placement still completes.
  if (!unplaced.empty())
    console.Message(TToolConsole::eCriticalWarning, "DRC UCIO", 1,
                    "Unconstrained Logical Port: " + std::to_string(unplaced.size()) + " out of " + std::to_string(design.Ports().size()) +
                        " logical ports have no user assigned specific location constraint (LOC).");
  console.Line("Phase 1 Placer Initialization");
  console.Line("Phase 2 Global Placement");
  console.Line("Phase 3 Detail Placement");
  console.Line("Phase 4 Post Placement Optimization and Clean-Up");
  design.Advance(TVivadoDesign::ePlaced);
  Completed(call);
  return {};
}

std::string TVivadoShell::PhysOptDesign(const TCall& call) {
  // The directive is checked before the design, so a bad directive is reported even when no design
  // is open. The stage stays unchanged.
  CheckDirective(call, kPhysOptDirectives);
  DesignAt(call, TVivadoDesign::ePlaced, "Vivado_Tcl 4", 2, "The design is not placed; run place_design before phys_opt_design.");
  Banner(call);
  Completed(call);
  return {};
}

std::string TVivadoShell::RouteDesign(const TCall& call) {
  CheckDirective(call, kRouteDirectives);
  TVivadoDesign& design =
      DesignAt(call, TVivadoDesign::ePlaced, "Route 35", 2, "Design is not legally placed. Run place_design before route_design.");
  Banner(call);
  TToolConsole& console = FRun.Console();
  console.Line("Phase 1 Build RT Design");
  console.Line("Phase 2 Router Initialization");
  console.Line("Phase 3 Initial Routing");
  console.Line("Phase 4 Rip-up And Reroute");
  console.Message(TToolConsole::eInfo, "Route 35", 16, "Router Completed Successfully");
  design.Advance(TVivadoDesign::eRouted);
  Completed(call);
  return {};
}

// ---- Reports and files ----

std::string TVivadoShell::Report(const TCall& call) {
  const TVivadoDesign& design = Design(call);
  const TToolArguments& arguments = call.Arguments;
  // Values that are not whole numbers parse to nothing, then fall to 0 and are rejected like 0 or
  // negatives.
  for (const char* number : {"max_paths", "nworst"})
    if (arguments.Has(number) && text::ParseInt(arguments.Value(number)).value_or(0) < 1)
      throw EVivadoError("Common 17", 161, "Invalid option value '" + arguments.Value(number) + "' specified for '" + number + "'.");
  if (arguments.Has("delay_type")) {
    const std::string type = arguments.Value("delay_type");
    if (type != "min" && type != "max" && type != "min_max" && type != "max_rise" && type != "max_fall" && type != "min_rise" &&
        type != "min_fall")
      throw EVivadoError("Common 17", 161, "Invalid option value '" + type + "' specified for 'delay_type'.");
  }
  const std::string report = VivadoReport(call.Words.front(), call.Text(), design);
  // Without -file, the report goes to the console line by line and is not stored.
  if (!arguments.Has("file")) {
    for (const std::string_view line : text::Split(report, '\n')) FRun.Console().Line(line);
    return {};
  }
  const std::string file = arguments.Value("file");
  // With -append, the former content comes from this run's writes or from the disk and is placed
  // first. Without -append, the file is replaced.
  const std::string former = arguments.Has("append") ? Read(file).value_or("") : std::string();
  Write(file, former + report);
  return {};
}

std::string TVivadoShell::WriteCheckpoint(const TCall& call) {
  const TVivadoDesign& design = Design(call);
  // "post_route" becomes "post_route.dcp". The overwrite check also counts checkpoints written
  // earlier in this run.
  const std::string file = WithDefaultExtension(call.Arguments.Files()[0], ".dcp");
  if (Exists(file) && !call.Arguments.Has("force"))
    throw EVivadoError("Common 17", 172, "File '" + file + "' already exists. Use -force to overwrite it.");
  FRun.Console().Line("Writing checkpoint " + file);
  Write(file, design.CheckpointText());
  FRun.Console().Message(TToolConsole::eInfo, "Common 17", 1381, "The checkpoint '" + Absolute(file) + "' has been generated.");
  return file;
}

std::string TVivadoShell::WriteBitstream(const TCall& call) {
  const TToolArguments& arguments = call.Arguments;
  TVivadoDesign& design = Design(call);
  const std::string file = WithDefaultExtension(arguments.Files()[0], ".bit");
  // The banner comes before the DRC check, so the license lines appear even when the routing check
  // fails.
  Banner(call);
  TToolConsole& console = FRun.Console();
  console.Line("Running DRC as a precondition to command write_bitstream");
  if (design.Stage() < TVivadoDesign::eRouted) {
    console.Message(TToolConsole::eError, "DRC RTSTAT", 1, "Unrouted nets: the design is not routed; run route_design first.");
    throw EVivadoError("Vivado 12", 1345, "Error(s) found during DRC. Bitgen not run.");
  }
  const std::vector<std::string> unplaced = design.UnplacedPorts();
  if (!unplaced.empty())
    console.Message(TToolConsole::eCriticalWarning, "DRC UCIO", 1,
                    "Unconstrained Logical Port: " + std::to_string(unplaced.size()) + " out of " + std::to_string(design.Ports().size()) +
                        " logical ports have no user assigned specific location constraint (LOC).");
  // The critical-warning count is 1 when any port is unplaced, however many ports that is.
  console.Message(TToolConsole::eInfo, "Vivado 12", 3199, "DRC finished with 0 Errors, " + std::to_string(unplaced.empty() ? 0 : 1) +
                                                              " Critical Warnings");
  std::vector<std::string> outputs;
  if (!arguments.Has("no_binary_bitfile")) outputs.push_back(file);
  // The extra files share the bit file's name with its extension replaced: "top.bit" gives
  // "top.rbt" and "top.bin".
  if (arguments.Has("raw_bitfile")) outputs.push_back(WithExtension(file, ".rbt"));
  if (arguments.Has("bin_file")) outputs.push_back(WithExtension(file, ".bin"));
  // All output names are checked before any is written, so an existing file without -force stops
  // the command with nothing written.
  for (const std::string& output : outputs)
    if (Exists(output) && !arguments.Has("force"))
      throw EVivadoError("Writer 15", 4, "File '" + output + "' already exists. Use -force to overwrite it.");

  const TPartName part = ParsePartName(design.Part());
  TSimBitstreamOptions stream;
  stream.IdCode = part.Device->IdCode;
  const std::string userId = design.Property("BITSTREAM.CONFIG.USERID");
  // An unset USERID gives 0xFFFFFFFF. A set one passes through UserIdValue again, though
  // SetProperty has already checked it.
  stream.UserCode = userId.empty() ? 0xFFFFFFFFu : UserIdValue(userId);
  const std::string clock = design.Property("BITSTREAM.STARTUP.STARTUPCLK");
  // Compared without case. Any value other than JtagClk or UserClk, including an unset one,
  // selects the CCLK startup clock.
  stream.StartupClock = text::EqualsNoCase(clock, "JtagClk")   ? TSimArtix7ConfigLogic::eStartupClock_JTAG
                        : text::EqualsNoCase(clock, "UserClk") ? TSimArtix7ConfigLogic::eStartupClock_User
                                                               : TSimArtix7ConfigLogic::eStartupClock_CCLK;
  stream.DesignName = design.Name();
  stream.PartName = part.HeaderName();
  const std::vector<std::uint8_t> bitFile = simbitstream::Build(stream);
  console.Line("Loading data files...");
  console.Line("Creating bitmap...");
  console.Line("Creating bitstream...");
  if (!arguments.Has("no_binary_bitfile")) {
    console.Line("Writing bitstream " + file + "...");
    Write(file, std::string(bitFile.begin(), bitFile.end()));
  }
  if (arguments.Has("raw_bitfile")) {
    console.Line("Writing bitstream " + WithExtension(file, ".rbt") + "...");
    Write(WithExtension(file, ".rbt"), simbitstream::ToText(bitFile, part.HeaderName()));
  }
  if (arguments.Has("bin_file")) {
    console.Line("Writing bitstream " + WithExtension(file, ".bin") + "...");
    // The .bin file holds the bit file's bytes from simbitstream::DataOffset(bitFile) to the end.
    Write(WithExtension(file, ".bin"), std::string(bitFile.begin() + static_cast<std::ptrdiff_t>(simbitstream::DataOffset(bitFile)), bitFile.end()));
  }
  console.Message(TToolConsole::eInfo, "Vivado 12", 1842, "Bitgen Completed Successfully.");
  Completed(call);
  return {};
}

// ---- Properties and parameters ----

std::string TVivadoShell::SetProperty(const TCall& call) {
  const TToolArguments& arguments = call.Arguments;
  const std::vector<std::string>& words = arguments.Files();
  std::vector<std::pair<std::string, std::string>> settings;
  std::string objects;
  // With -dict, the single positional word is the object and the dict is split as a Tcl list into
  // name/value pairs. An odd number of items is rejected. Without -dict, exactly three words are
  // needed: name, value and object.
  if (arguments.Has("dict")) {
    if (words.size() != 1)
      throw EVivadoError("Common 17", 165, "Too many positional options when parsing '" + words.back() +
                                               "', please type 'set_property -help' for usage info.");
    int count = 0;
    const char** items = nullptr;
    if (Tcl_SplitList(FInterp, arguments.Value("dict").c_str(), &count, &items) != TCL_OK || count % 2 != 0)
      throw EVivadoError("Common 17", 161, "Invalid option value '" + arguments.Value("dict") + "' specified for 'dict'.");
    for (int i = 0; i + 1 < count; i += 2) settings.emplace_back(items[i], items[i + 1]);
    Tcl_Free(reinterpret_cast<char*>(items));
    objects = words[0];
  } else {
    if (words.size() != 3)
      throw EVivadoError("Common 17", 163, "Missing value for option 'objects', please type 'set_property -help' for usage info.");
    settings.emplace_back(words[0], words[1]);
    objects = words[2];
  }
  if (text::Trim(objects).empty()) throw EVivadoError("Common 17", 55, "'set_property' expects at least one object.");
  // The design is looked up only after the argument shape is checked, so malformed calls report
  // their own error before a missing design does.
  TVivadoDesign& design = Design(call);
  // The only object accepted is the current design, named without case and with surrounding spaces
  // trimmed.
  if (!text::EqualsNoCase(text::Trim(objects), design.Name()))
    throw EVivadoError("Vivado 12", 2285, "Object '" + objects + "' is not the current design '" + design.Name() + "'.");
  // Settings apply in order, so an invalid later pair throws after earlier pairs are already set.
  for (const auto& [name, value] : settings) {
    const TPropertyRule* rule = nullptr;
    for (const TPropertyRule& candidate : kDesignProperties)
      if (text::EqualsNoCase(candidate.Name, name)) rule = &candidate;
    if (rule == nullptr)
      throw EVivadoError("Common 17", 58, "'" + name + "' is not a valid property name for design '" + design.Name() + "'.");
    bool allowed = rule->Values.empty();
    for (const std::string_view choice : rule->Values) allowed = allowed || text::EqualsNoCase(choice, value);
    if (!allowed)
      throw EVivadoError("Common 17", 161, "Invalid option value '" + value + "' specified for property '" + std::string(rule->Name) + "'.");
    if (text::EqualsNoCase(name, "BITSTREAM.CONFIG.USERID")) UserIdValue(value);
    // Stored under the table's spelling: "bitstream.general.compress" is kept as
    // "BITSTREAM.GENERAL.COMPRESS". The value is kept as typed.
    design.SetProperty(std::string(rule->Name), value);
  }
  return {};
}

std::string TVivadoShell::SetParam(const TCall& call) {
  // Only checks the name and value. Nothing is stored, and the result is empty.
  const std::string& name = call.Arguments.Files()[0];
  const std::string& value = call.Arguments.Files()[1];
  bool known = false;
  for (const char* param : kParams) known = known || text::EqualsNoCase(param, name);
  if (!known) throw EVivadoError("Common 17", 559, "Parameter '" + name + "' does not exist.");
  const auto number = text::ParseInt(value);
  // Values must be whole numbers of at least 1. general.maxThreads also has an upper limit of 32.
  if (!number || *number < 1) throw EVivadoError("Common 17", 161, "Invalid value '" + value + "' for the parameter '" + name + "'.");
  if (text::EqualsNoCase(name, "general.maxThreads") && *number > 32)
    throw EVivadoError("Common 17", 161, "Invalid value '" + value + "' for the parameter '" + name + "': at most 32.");
  return {};
}

std::string TVivadoShell::CurrentDesign(const TCall& call) {
  const TVivadoDesign& design = Design(call);
  // With a name given, it must match the open design without case. Either way the open design's
  // name is returned.
  if (!call.Arguments.Files().empty() && !text::EqualsNoCase(call.Arguments.Files()[0], design.Name()))
    throw EVivadoError("Vivado 12", 2286, "No design named '" + call.Arguments.Files()[0] + "' is open.");
  return design.Name();
}

std::string TVivadoShell::Version(const TCall& call) {
  // -short gives only the release number. Otherwise the two-line version text is returned.
  if (call.Arguments.Has("short")) return "2019.1";
  return "Vivado v2019.1 (64-bit)\nSW Build 2552052 on Fri May 24 14:47:33 MDT 2019";
}

}  // namespace vendortools
