#include "hostsim/vendortools/VivadoShell.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "hostsim/SimBitstream.h"
#include "hostsim/vendortools/StandInParts.h"
#include "hostsim/vendortools/ToolText.h"
#include "hostsim/vendortools/VivadoReports.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

// A fault of a command: printed as "ERROR: [<Source>-<Number>] text".
class EVivadoError : public std::runtime_error {
 public:
  EVivadoError(std::string source, int number, const std::string& text)
      : std::runtime_error(text), FSource(std::move(source)), FNumber(number) {}
  const std::string& Source() const { return FSource; }
  int Number() const { return FNumber; }

 private:
  std::string FSource;
  int FNumber;
};

[[noreturn]] void NoOpenDesign() {
  throw EVivadoError("Common 17", 53,
                     "User Exception: No open design. Please open an elaborated, synthesized or implemented design before "
                     "executing this command.");
}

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

const char* const kParams[] = {"general.maxThreads", "messaging.defaultLimit"};

bool IsNumber(std::string_view word) { return text::ParseDouble(word).has_value(); }

std::string Absolute(const std::string& path) {
  return std::filesystem::absolute(std::filesystem::path(path)).lexically_normal().string();
}

std::uint32_t UserIdValue(const std::string& value) {
  std::string digits = value;
  if (text::StartsWithNoCase(digits, "0x")) digits = digits.substr(2);
  if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw EVivadoError("Common 17", 161, "Invalid option value '" + value + "' specified for 'BITSTREAM.CONFIG.USERID'. "
                                         "The value is a 32-bit hexadecimal number such as 0xFFFFFFFF.");
  return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
}

}  // namespace

// ---- The command table ----

struct TVivadoShell::TCommandSpec {
  const char* Name;
  TSwitchTable Switches;
  std::size_t MinPositional;
  std::size_t MaxPositional;
  const char* PositionalName;  // named in the message for a missing value
  std::string (TVivadoShell::*Run)(const TCall&);
};

namespace {

using TSpec = TVivadoShell::TCommandSpec;
constexpr std::size_t kMany = 1000;

const std::vector<TSpec>& Commands() {
  static const std::vector<TSpec> commands = {
      {"create_project", {{"part", 1}, {"force"}, {"in_memory"}, {"ip"}, {"rtl_kernel"}}, 0, 2, "name", &TVivadoShell::CreateProject},
      {"read_edif", {}, 1, kMany, "files", &TVivadoShell::ReadEdif},
      {"read_xdc", {{"cells", 1}, {"ref", 1}, {"quiet_diff"}, {"mode", 1}, {"unmanaged"}}, 1, kMany, "files", &TVivadoShell::ReadXdc},
      {"read_checkpoint",
       {{"cell", 1}, {"incremental"}, {"directive", 1}, {"reuse_objects", 1}, {"fix_objects", 1}, {"dcp_cell_list", 1}},
       0, 1, "file", &TVivadoShell::ReadCheckpoint},
      {"open_checkpoint", {{"part", 1}, {"pr_config", 1}, {"ignore_timing"}}, 1, 1, "file", &TVivadoShell::OpenCheckpointCommand},
      {"link_design",
       {{"name", 1}, {"part", 1}, {"constrset", 1}, {"top", 1}, {"mode", 1}, {"pr_config", 1}, {"reconfig_partitions", 1},
        {"partitions", 1}, {"ignore_timing"}},
       0, 0, "", &TVivadoShell::LinkDesign},
      {"opt_design",
       {{"retarget"}, {"propconst"}, {"sweep"}, {"bram_power_opt"}, {"remap"}, {"aggressive_remap"}, {"resynth_area"},
        {"resynth_seq_area"}, {"directive", 1}, {"muxf_remap"}, {"hier_fanout_limit", 1}, {"bufg_opt"}, {"shift_register_opt"},
        {"dsp_register_opt"}, {"srl_remap_modes", 1}, {"control_set_merge"}, {"merge_equivalent_drivers"}, {"carry_remap"},
        {"debug_log"}, {"property_opt_only"}},
       0, 0, "", &TVivadoShell::OptDesign},
      {"power_opt_design", {}, 0, 0, "", &TVivadoShell::PowerOptDesign},
      {"place_design",
       {{"directive", 1}, {"no_timing_driven"}, {"timing_summary"}, {"unplace"}, {"post_place_opt"}, {"no_psip"}, {"no_bufg_opt"}},
       0, 0, "", &TVivadoShell::PlaceDesign},
      {"phys_opt_design",
       {{"fanout_opt"}, {"placement_opt"}, {"routing_opt"}, {"slr_crossing_opt"}, {"rewire"}, {"insert_negative_edge_ffs"},
        {"critical_cell_opt"}, {"dsp_register_opt"}, {"bram_register_opt"}, {"uram_register_opt"}, {"bram_enable_opt"},
        {"shift_register_opt"}, {"hold_fix"}, {"aggressive_hold_fix"}, {"retime"}, {"force_replication_on_nets", 1},
        {"directive", 1}, {"critical_pin_opt"}, {"clock_opt"}, {"path_groups", 1}, {"tns_cleanup"}, {"sll_reg_hold_fix"}},
       0, 0, "", &TVivadoShell::PhysOptDesign},
      {"route_design",
       {{"unroute"}, {"release_memory"}, {"nets", 1}, {"physical_nets"}, {"pins", 1}, {"directive", 1}, {"tns_cleanup"},
        {"no_timing_driven"}, {"preserve"}, {"delay"}, {"auto_delay"}, {"max_delay", 1}, {"min_delay", 1}, {"timing_summary"},
        {"finalize"}, {"ultrathreads"}},
       0, 0, "", &TVivadoShell::RouteDesign},
      {"report_timing_summary",
       {{"check_timing_verbose"}, {"delay_type", 1}, {"no_detailed_paths"}, {"setup"}, {"hold"}, {"max_paths", 1}, {"nworst", 1},
        {"unique_pins"}, {"path_type", 1}, {"no_reused_label"}, {"input_pins"}, {"no_pr_attribute"}, {"no_pblock"},
        {"routable_nets"}, {"slack_lesser_than", 1}, {"report_unconstrained"}, {"significant_digits", 1}, {"no_header"},
        {"file", 1}, {"append"}, {"name", 1}, {"return_string"}, {"warn_on_violation"}, {"datasheet"}, {"cells", 1}, {"rpx", 1}},
       0, 0, "", &TVivadoShell::Report},
      {"report_timing",
       {{"from", 1}, {"rise_from", 1}, {"fall_from", 1}, {"to", 1}, {"rise_to", 1}, {"fall_to", 1}, {"through", 1},
        {"rise_through", 1}, {"fall_through", 1}, {"delay_type", 1}, {"setup"}, {"hold"}, {"max_paths", 1}, {"nworst", 1},
        {"unique_pins"}, {"path_type", 1}, {"input_pins"}, {"no_header"}, {"no_reused_label"}, {"slack_lesser_than", 1},
        {"slack_greater_than", 1}, {"group", 1}, {"sort_by", 1}, {"no_report_unconstrained"}, {"user_ignored"}, {"of_objects", 1},
        {"significant_digits", 1}, {"column_style", 1}, {"file", 1}, {"append"}, {"name", 1}, {"no_pr_attribute"},
        {"routable_nets"}, {"return_string"}, {"warn_on_violation"}, {"cells", 1}, {"rpx", 1}},
       0, 0, "", &TVivadoShell::Report},
      {"report_power",
       {{"no_propagation"}, {"hier", 1}, {"hierarchical_depth", 1}, {"vid"}, {"advisory"}, {"file", 1}, {"name", 1}, {"format", 1},
        {"xpe", 1}, {"l", 1}, {"return_string"}, {"append"}, {"rpx", 1}},
       0, 0, "", &TVivadoShell::Report},
      {"report_utilization",
       {{"file", 1}, {"append"}, {"pblocks", 1}, {"cells", 1}, {"evaluate_pblock"}, {"slr"}, {"packthru"}, {"name", 1},
        {"no_primitives"}, {"omit_locs"}, {"hierarchical"}, {"hierarchical_depth", 1}, {"hierarchical_percentages"},
        {"return_string"}, {"spreadsheet_file", 1}, {"spreadsheet_table", 1}, {"spreadsheet_depth", 1}},
       0, 0, "", &TVivadoShell::Report},
      {"report_route_status",
       {{"return_nets"}, {"return_string"}, {"of_objects", 1}, {"route_type", 1}, {"list_all_nets"}, {"show_all"},
        {"dump_routing_info"}, {"has_routing"}, {"file", 1}, {"append"}},
       0, 0, "", &TVivadoShell::Report},
      {"report_drc",
       {{"name", 1}, {"upgrade_cw"}, {"checks", 1}, {"ruledecks", 1}, {"file", 1}, {"rpx", 1}, {"append"}, {"waived"},
        {"no_waivers"}, {"return_string"}},
       0, 0, "", &TVivadoShell::Report},
      {"report_clock_interaction",
       {{"delay_type", 1}, {"setup"}, {"hold"}, {"significant_digits", 1}, {"no_header"}, {"file", 1}, {"append"}, {"name", 1},
        {"return_string"}},
       0, 0, "", &TVivadoShell::Report},
      {"write_checkpoint", {{"force"}, {"cell", 1}, {"logic_function_stripped"}, {"encrypt"}, {"key", 1}}, 1, 1, "file",
       &TVivadoShell::WriteCheckpoint},
      {"write_bitstream",
       {{"force"}, {"raw_bitfile"}, {"no_binary_bitfile"}, {"mask_file"}, {"readback_file"}, {"logic_location_file"}, {"bin_file"},
        {"reference_bitfile", 1}, {"cell", 1}, {"no_partial_bitfile"}},
       1, 1, "file", &TVivadoShell::WriteBitstream},
      {"set_property", {{"dict", 1}}, 1, 3, "objects", &TVivadoShell::SetProperty},
      {"set_param", {}, 2, 2, "value", &TVivadoShell::SetParam},
      {"current_design", {}, 0, 1, "design", &TVivadoShell::CurrentDesign},
      {"version", {{"short"}}, 0, 0, "", &TVivadoShell::Version},
  };
  return commands;
}

TToolArguments ParseCall(const TSpec& spec, const std::vector<std::string>& words) {
  const std::string usage = "please type '" + std::string(spec.Name) + " -help' for usage info.";
  static const TSwitchTable kCommon = {{"quiet"}, {"verbose"}};
  TToolArguments arguments;
  std::size_t positional = 0;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word.size() > 1 && word.front() == '-' && !IsNumber(word)) {
      const std::string name = word.substr(1);
      const TSwitch* known = spec.Switches.Find(name);
      if (known == nullptr) known = kCommon.Find(name);
      if (known == nullptr) throw EVivadoError("Common 17", 170, "Unknown option '" + word + "', " + usage);
      TSwitchUse use{std::string(known->Name), {}};
      for (int v = 0; v < known->Values; ++v) {
        if (++i >= words.size()) throw EVivadoError("Common 17", 163, "Missing value for option '" + name + "', " + usage);
        use.Values.push_back(words[i]);
      }
      arguments.AddSwitch(std::move(use));
      continue;
    }
    if (++positional > spec.MaxPositional)
      throw EVivadoError("Common 17", 165, "Too many positional options when parsing '" + word + "', " + usage);
    arguments.AddFile(word);
  }
  if (positional < spec.MinPositional)
    throw EVivadoError("Common 17", 163, "Missing value for option '" + std::string(spec.PositionalName) + "', " + usage);
  return arguments;
}

}  // namespace

std::string TVivadoShell::TCall::Text() const {
  std::string line;
  for (const std::string& word : Words) line += (line.empty() ? "" : " ") + word;
  return line;
}

// ---- The interpreter ----

TVivadoShell::TVivadoShell(TToolRun& run) : FRun(run), FInterp(Tcl_CreateInterp()) {
  // No Tcl_Init: the shell needs no script library, and without its "unknown" procedure an
  // unknown command is an error instead of a program started.
  FEntries.reserve(Commands().size());
  for (const TSpec& spec : Commands()) {
    FEntries.emplace_back(this, &spec);
    Tcl_CreateObjCommand(FInterp, spec.Name, &TVivadoShell::Dispatch, &FEntries.back(), nullptr);
  }
  Tcl_Eval(FInterp, "rename puts ::tcl_puts");
  Tcl_CreateObjCommand(FInterp, "puts", &TVivadoShell::Puts, this, nullptr);
  Tcl_CreateObjCommand(FInterp, "exit", &TVivadoShell::Exit, this, nullptr);
}

TVivadoShell::~TVivadoShell() { Tcl_DeleteInterp(FInterp); }

int TVivadoShell::Dispatch(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const auto& [shellPointer, spec] = *static_cast<std::pair<TVivadoShell*, const TCommandSpec*>*>(data);
  TVivadoShell& shell = *shellPointer;
  TCall call;
  for (int i = 0; i < objc; ++i) call.Words.emplace_back(Tcl_GetString(objv[i]));
  try {
    call.Arguments = ParseCall(*spec, call.Words);
    const std::string result = (shell.*spec->Run)(call);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(result.c_str(), -1));
    return TCL_OK;
  } catch (const EVivadoError& error) {
    shell.FRun.Console().Message(TToolConsole::eError, error.Source(), error.Number(), error.what());
    shell.FErrorReported = true;
    Tcl_SetObjResult(interp, Tcl_NewStringObj(error.what(), -1));
    return TCL_ERROR;
  }
}

// puts to the console goes into the transcript (and so the log); to other channels as Tcl's.
int TVivadoShell::Puts(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  TVivadoShell& shell = *static_cast<TVivadoShell*>(data);
  std::vector<std::string> words;
  for (int i = 1; i < objc; ++i) words.emplace_back(Tcl_GetString(objv[i]));
  const bool noNewline = !words.empty() && words.front() == "-nonewline";
  if (noNewline) words.erase(words.begin());
  const bool console = words.size() == 1 || (words.size() == 2 && (words[0] == "stdout" || words[0] == "stderr"));
  if (!console) {
    std::vector<Tcl_Obj*> forwarded(objv, objv + objc);
    forwarded[0] = Tcl_NewStringObj("::tcl_puts", -1);
    Tcl_IncrRefCount(forwarded[0]);
    const int status = Tcl_EvalObjv(interp, objc, forwarded.data(), 0);
    Tcl_DecrRefCount(forwarded[0]);
    return status;
  }
  shell.FRun.Console().Line(words.back());
  return TCL_OK;
}

int TVivadoShell::Exit(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  TVivadoShell& shell = *static_cast<TVivadoShell*>(data);
  int code = 0;
  if (objc > 1 && Tcl_GetIntFromObj(interp, objv[1], &code) != TCL_OK) return TCL_ERROR;
  shell.FExitCode = code;
  Tcl_SetObjResult(interp, Tcl_NewStringObj("exit", -1));
  return TCL_ERROR;
}

bool TVivadoShell::Source(const std::string& path) {
  TToolConsole& console = FRun.Console();
  const auto lines = platform::ReadTextLines(path);
  console.Line("source " + path);
  if (!lines) {
    console.Message(TToolConsole::eError, "Common 17", 69, "Command failed: couldn't read file \"" + path + "\": no such file or directory");
    return false;
  }
  std::string command;
  int firstLine = 0;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    std::string line = (*lines)[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (command.empty()) firstLine = static_cast<int>(i) + 1;
    command += line + "\n";
    if (!Tcl_CommandComplete(command.c_str())) continue;
    const std::string trimmed(text::Trim(command));
    if (!trimmed.empty()) {
      for (const std::string_view echoed : text::Split(trimmed, '\n')) console.Line("# " + std::string(echoed));
      FErrorReported = false;
      if (Tcl_EvalEx(FInterp, command.c_str(), -1, TCL_EVAL_GLOBAL) != TCL_OK) {
        if (FExitCode) return *FExitCode == 0;
        ReportTclError(trimmed, path, firstLine);
        return false;
      }
    }
    command.clear();
  }
  if (!text::Trim(command).empty()) {
    console.Message(TToolConsole::eError, "Common 17", 69, "Command failed: missing close-brace in \"" + path + "\"");
    return false;
  }
  return true;
}

void TVivadoShell::ReportTclError(const std::string& command, const std::string& path, int line) {
  TToolConsole& console = FRun.Console();
  if (!FErrorReported) console.Message(TToolConsole::eError, "Common 17", 69, std::string("Command failed: ") + Tcl_GetStringResult(FInterp));
  console.Line("    while executing");
  console.Line("\"" + command + "\"");
  console.Line("    (file \"" + path + "\" line " + std::to_string(line) + ")");
}

// ---- Shared checks ----

TVivadoDesign& TVivadoShell::Design(const TCall&) {
  if (!FDesign) NoOpenDesign();
  return *FDesign;
}

TVivadoDesign& TVivadoShell::DesignAt(const TCall& call, TVivadoDesign::TStage stage, const char* source, int number,
                                      const std::string& message) {
  TVivadoDesign& design = Design(call);
  if (design.Stage() < stage) throw EVivadoError(source, number, message);
  return design;
}

void TVivadoShell::Banner(const TCall& call) {
  TToolConsole& console = FRun.Console();
  console.Line("Command: " + call.Text());
  const std::string device = FDesign ? std::string(ParsePartName(FDesign->Part()).Device->Base) : std::string("xc7a100t");
  console.Line("Attempting to get a license for feature 'Implementation' and/or device '" + device + "'");
  console.Message(TToolConsole::eInfo, "Common 17", 349, "Got license for feature 'Implementation' and/or device '" + device + "'");
}

void TVivadoShell::Completed(const TCall& call) {
  FRun.Console().Message(TToolConsole::eInfo, "Common 17", 83, "Releasing license: Implementation");
  FRun.Console().Line(call.Words.front() + " completed successfully");
}

void TVivadoShell::Write(const std::string& path, std::string content) {
  FWritten[Absolute(path)] = content;
  FRun.Output(path, std::move(content));
}

std::optional<std::string> TVivadoShell::Read(const std::string& path) const {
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

void TVivadoShell::OpenCheckpoint(const std::string& path) {
  const auto content = Read(path);
  if (!content) throw EVivadoError("Common 17", 69, "Command failed: Checkpoint file '" + path + "' does not exist");
  try {
    FDesign = TVivadoDesign::FromCheckpoint(path, *content);
  } catch (const EToolError& error) {
    throw EVivadoError("Common 17", 69, std::string("Command failed: ") + error.what());
  }
  FProjectPart = FDesign->Part();
  FRun.Console().Line("INFO: [Device 21-403] Loading part " + FDesign->Part());
  FRun.Console().Message(TToolConsole::eInfo, "Project 1", 604, "Checkpoint was created with Vivado v2019.1 (64-bit)");
  FRun.Console().Message(TToolConsole::eInfo, "Project 1", 111, "Unisim Transformation Summary:\nNo Unisim elements were transformed.");
}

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
    Tcl_Free(reinterpret_cast<char*>(items));
  }
  for (const std::string& file : files)
    if (!platform::FileExists(file)) throw EVivadoError("Vivado 12", 172, "File or Directory '" + Absolute(file) + "' does not exist");
  return files;
}

std::string TVivadoShell::CheckDirective(const TCall& call, std::initializer_list<std::string_view> allowed) {
  if (!call.Arguments.Has("directive")) return "Default";
  const std::string value = call.Arguments.Value("directive");
  for (const std::string_view choice : allowed)
    if (choice == value) return value;
  throw EVivadoError("Common 17", 161, "Invalid option value '" + value + "' specified for 'directive'.");
}

// ---- Project and sources ----

std::string TVivadoShell::CreateProject(const TCall& call) {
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
  const std::string name = call.Arguments.Files().empty() ? "project_1" : call.Arguments.Files()[0];
  return name;
}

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
  for (const std::string& file : FileList(call)) FXdcFiles.push_back(file);
  return {};
}

std::string TVivadoShell::ReadCheckpoint(const TCall& call) {
  if (call.Arguments.Files().empty()) throw EVivadoError("Common 17", 163, "Missing value for option 'file', please type 'read_checkpoint -help' for usage info.");
  const std::string& file = call.Arguments.Files()[0];
  if (!Exists(file)) throw EVivadoError("Common 17", 69, "Command failed: Checkpoint file '" + file + "' does not exist");
  if (!call.Arguments.Has("incremental") && !call.Arguments.Has("cell")) OpenCheckpoint(file);
  return {};
}

std::string TVivadoShell::OpenCheckpointCommand(const TCall& call) {
  OpenCheckpoint(call.Arguments.Files()[0]);
  if (call.Arguments.Has("part") && !text::EqualsNoCase(ParsePartName(call.Arguments.Value("part")).FullName(), FDesign->Part()))
    throw EVivadoError("Vivado 12", 1387, "The part '" + call.Arguments.Value("part") + "' differs from the checkpoint's part '" +
                                          FDesign->Part() + "'.");
  return FDesign->Name();
}

std::string TVivadoShell::LinkDesign(const TCall& call) {
  const TToolArguments& arguments = call.Arguments;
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
  std::string top = arguments.Has("top") ? arguments.Value("top") : FNetlists.front().Design;
  bool named = false;
  for (const TNetlistSummary& netlist : FNetlists) named = named || text::EqualsNoCase(netlist.Design, top);
  if (!named && FNetlists.size() > 1)
    throw EVivadoError("Designutils 20", 1281, "Top module '" + top + "' was not found in the netlists read.");
  TToolConsole& console = FRun.Console();
  console.Line("Command: " + call.Text());
  console.Line("Design is defaulting to srcset: sources_1");
  console.Line("Design is defaulting to constrset: constrs_1");
  console.Line("INFO: [Device 21-403] Loading part " + part);
  if (!named) console.Message(TToolConsole::eWarning, "Designutils", 20, "The netlist's top cell '" + FNetlists.front().Design +
                                                                              "' is linked as '" + top + "'.");
  for (const std::string& xdc : FXdcFiles) {
    console.Line("Parsing XDC File [" + Absolute(xdc) + "]");
    console.Line("Finished Parsing XDC File [" + Absolute(xdc) + "]");
  }
  FDesign = TVivadoDesign::Link(part, top, FNetlists, FXdcFiles);
  console.Message(TToolConsole::eInfo, "Project 1", 111, "Unisim Transformation Summary:");
  console.Line("No Unisim elements were transformed.");
  console.Line();
  console.Line("link_design completed successfully");
  return FDesign->Name();
}

// ---- Implementation ----

std::string TVivadoShell::OptDesign(const TCall& call) {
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
  if (!arguments.Has("file")) {
    for (const std::string_view line : text::Split(report, '\n')) FRun.Console().Line(line);
    return {};
  }
  const std::string file = arguments.Value("file");
  const std::string former = arguments.Has("append") ? Read(file).value_or("") : std::string();
  Write(file, former + report);
  return {};
}

std::string TVivadoShell::WriteCheckpoint(const TCall& call) {
  const TVivadoDesign& design = Design(call);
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
  console.Message(TToolConsole::eInfo, "Vivado 12", 3199, "DRC finished with 0 Errors, " + std::to_string(unplaced.empty() ? 0 : 1) +
                                                              " Critical Warnings");
  std::vector<std::string> outputs;
  if (!arguments.Has("no_binary_bitfile")) outputs.push_back(file);
  if (arguments.Has("raw_bitfile")) outputs.push_back(WithExtension(file, ".rbt"));
  if (arguments.Has("bin_file")) outputs.push_back(WithExtension(file, ".bin"));
  for (const std::string& output : outputs)
    if (Exists(output) && !arguments.Has("force"))
      throw EVivadoError("Writer 15", 4, "File '" + output + "' already exists. Use -force to overwrite it.");

  const TPartName part = ParsePartName(design.Part());
  TSimBitstreamOptions stream;
  stream.IdCode = part.Device->IdCode;
  const std::string userId = design.Property("BITSTREAM.CONFIG.USERID");
  stream.UserCode = userId.empty() ? 0xFFFFFFFFu : UserIdValue(userId);
  const std::string clock = design.Property("BITSTREAM.STARTUP.STARTUPCLK");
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
  TVivadoDesign& design = Design(call);
  if (!text::EqualsNoCase(text::Trim(objects), design.Name()))
    throw EVivadoError("Vivado 12", 2285, "Object '" + objects + "' is not the current design '" + design.Name() + "'.");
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
    design.SetProperty(std::string(rule->Name), value);
  }
  return {};
}

std::string TVivadoShell::SetParam(const TCall& call) {
  const std::string& name = call.Arguments.Files()[0];
  const std::string& value = call.Arguments.Files()[1];
  bool known = false;
  for (const char* param : kParams) known = known || text::EqualsNoCase(param, name);
  if (!known) throw EVivadoError("Common 17", 559, "Parameter '" + name + "' does not exist.");
  const auto number = text::ParseInt(value);
  if (!number || *number < 1) throw EVivadoError("Common 17", 161, "Invalid value '" + value + "' for the parameter '" + name + "'.");
  if (text::EqualsNoCase(name, "general.maxThreads") && *number > 32)
    throw EVivadoError("Common 17", 161, "Invalid value '" + value + "' for the parameter '" + name + "': at most 32.");
  return {};
}

std::string TVivadoShell::CurrentDesign(const TCall& call) {
  const TVivadoDesign& design = Design(call);
  if (!call.Arguments.Files().empty() && !text::EqualsNoCase(call.Arguments.Files()[0], design.Name()))
    throw EVivadoError("Vivado 12", 1023, "No design named '" + call.Arguments.Files()[0] + "' is open.");
  return design.Name();
}

std::string TVivadoShell::Version(const TCall& call) {
  if (call.Arguments.Has("short")) return "2019.1";
  return "Vivado v2019.1 (64-bit)\nSW Build 2552052 on Fri May 24 14:47:33 MDT 2019";
}

}  // namespace vendortools
