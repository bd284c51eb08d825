// The interpreter side of the shell: the command table with each command's switches, the
// parsing of a call against it, the Tcl commands, and the script run line by line.
#include "hostsim/vendortools/VivadoShell.h"

#include <exception>

#include "hostsim/vendortools/VivadoError.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

// A word counts as a number when text::ParseDouble accepts it, so a negative value such as "-5" or
// "-1.5" is taken as a positional word and not as a switch.
bool IsNumber(std::string_view word) { return text::ParseDouble(word).has_value(); }

}  // namespace

// ---- The command table ----

struct TVivadoShell::TCommandSpec {
  // The Tcl command name under which the constructor registers this entry with the interpreter.
  const char* Name;
  // The switches this command accepts on top of the common -quiet and -verbose, each with the
  // count of value words that must follow it.
  TSwitchTable Switches;
  // ParseCall counts positional words against these bounds, so 0 and 0 reject any positional word
  // and 1 and 1 demand exactly one.
  std::size_t MinPositional;
  std::size_t MaxPositional;
  const char* PositionalName;  // named in the message for a missing value
  // The handler run once the call has parsed; its returned string becomes the Tcl result of the
  // command.
  std::string (TVivadoShell::*Run)(const TCall&);
};

namespace {

using TSpec = TVivadoShell::TCommandSpec;
// Upper bound on positional words for the commands that take a list of files; no script line comes
// near it.
constexpr std::size_t kMany = 1000;

// A function-local static, so the table is built once and its entries never move; the constructor
// passes their addresses to the interpreter as client data, and these must stay valid for the
// shell's lifetime.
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

// Walks the words after the command name, splitting them into switches with their values and
// positional words, and throws an EVivadoError in the tool's message form on the first problem.
// For "read_xdc -mode out a.xdc", "-mode" takes "out" as its value and "a.xdc" is the single
// positional word, which meets the minimum of 1.
TToolArguments ParseCall(const TSpec& spec, const std::vector<std::string>& words) {
  // The usage hint is appended to every error message this parse can raise.
  const std::string usage = "please type '" + std::string(spec.Name) + " -help' for usage info.";
  static const TSwitchTable kCommon = {{"quiet"}, {"verbose"}};
  TToolArguments arguments;
  std::size_t positional = 0;
  // Starts at 1 because words[0] is the command name itself.
  for (std::size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    // A lone "-" and a dash followed by a number are both treated as positional words.
    if (word.size() > 1 && word.front() == '-' && !IsNumber(word)) {
      const std::string name = word.substr(1);
      const TSwitch* known = spec.Switches.Find(name);
      // The command's own switches are looked up before the common ones.
      if (known == nullptr) known = kCommon.Find(name);
      if (known == nullptr) throw EVivadoError("Common 17", 170, "Unknown option '" + word + "', " + usage);
      TSwitchUse use{std::string(known->Name), {}};
      for (int v = 0; v < known->Values; ++v) {
        // The value words are taken as they stand, even when they begin with a dash. When the line
        // ends before all of them, error 163 names the switch without its dash.
        if (++i >= words.size()) throw EVivadoError("Common 17", 163, "Missing value for option '" + name + "', " + usage);
        use.Values.push_back(words[i]);
      }
      arguments.AddSwitch(std::move(use));
      continue;
    }
    // The count is checked before the word is stored, so the message names the first word beyond
    // the limit: a third word to set_param, whose limit is 2, fails on that third word.
    if (++positional > spec.MaxPositional)
      throw EVivadoError("Common 17", 165, "Too many positional options when parsing '" + word + "', " + usage);
    // Every positional word is stored through AddFile, including values that are not file names,
    // such as set_param's name and value.
    arguments.AddFile(word);
  }
  // Checked once all words are read: "write_checkpoint -force" has 0 positional words against a
  // minimum of 1, so the message names "file".
  if (positional < spec.MinPositional)
    throw EVivadoError("Common 17", 163, "Missing value for option '" + std::string(spec.PositionalName) + "', " + usage);
  return arguments;
}

}  // namespace

// Joins the words with single spaces; the braces and quotes the script used are not restored.
std::string TVivadoShell::TCall::Text() const {
  std::string line;
  for (const std::string& word : Words) line += (line.empty() ? "" : " ") + word;
  return line;
}

// ---- The interpreter ----

TVivadoShell::TVivadoShell(TToolRun& run) : FRun(run), FInterp((Tcl_FindExecutable(nullptr), Tcl_CreateInterp())) {
  // No Tcl_Init: the shell needs no script library, and without its "unknown" procedure an
  // unknown command is an error instead of a program started.
  FEntries.reserve(Commands().size());
  for (const TSpec& spec : Commands()) {
    // The interpreter keeps &FEntries.back() as client data; the reserve above keeps the vector
    // from reallocating as entries are added, which would leave earlier pointers dangling.
    FEntries.emplace_back(this, &spec);
    Tcl_CreateObjCommand(FInterp, spec.Name, &TVivadoShell::Dispatch, &FEntries.back(), nullptr);
  }
  // Tcl's own puts is kept as ::tcl_puts, so the replacement can forward writes meant for other
  // channels. The rename must come before the new puts is created, or it would rename the
  // replacement instead.
  Tcl_Eval(FInterp, "rename puts ::tcl_puts");
  Tcl_CreateObjCommand(FInterp, "puts", &TVivadoShell::Puts, this, nullptr);
  // The replacement exit records its code and stops the script instead of ending the process.
  Tcl_CreateObjCommand(FInterp, "exit", &TVivadoShell::Exit, this, nullptr);
}

// Deleting the interpreter also drops the commands registered with it; they were registered
// without delete procedures, so nothing else is freed here.
TVivadoShell::~TVivadoShell() { Tcl_DeleteInterp(FInterp); }

// The client data is one FEntries pair, giving the shell and the command's table entry. The words
// are copied as strings, parsed against the entry, and passed to the handler. Any exception is
// turned into an ERROR message and TCL_ERROR, because none may propagate through the interpreter.
int TVivadoShell::Dispatch(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  const auto& [shellPointer, spec] = *static_cast<std::pair<TVivadoShell*, const TCommandSpec*>*>(data);
  TVivadoShell& shell = *shellPointer;
  TCall call;
  // objv[0] is included, so Words[0] is the command name, as ParseCall and Text expect.
  for (int i = 0; i < objc; ++i) call.Words.emplace_back(Tcl_GetString(objv[i]));
  try {
    call.Arguments = ParseCall(*spec, call.Words);
    const std::string result = (shell.*spec->Run)(call);
    Tcl_SetObjResult(interp, Tcl_NewStringObj(result.c_str(), -1));
    return TCL_OK;
  } catch (const EVivadoError& error) {
    // An EVivadoError carries its own message source and number, which are printed unchanged.
    return shell.Fail(interp, error.Source(), error.Number(), error.what());
  } catch (const std::exception& error) {
    // A file that went away or could not be read half-way (no exception may cross the interpreter).
    return shell.Fail(interp, "Common 17", 69, std::string("Command failed: ") + error.what());
  }
}

// Prints the ERROR message and sets FErrorReported, so that ReportTclError does not print it a
// second time. It returns TCL_ERROR, which ends the script's evaluation.
int TVivadoShell::Fail(Tcl_Interp* interp, const std::string& source, int number, const std::string& text) {
  FRun.Console().Message(TToolConsole::eError, source, number, text);
  FErrorReported = true;
  Tcl_SetObjResult(interp, Tcl_NewStringObj(text.c_str(), -1));
  return TCL_ERROR;
}

// puts to the console goes into the transcript (and so the log); to other channels as Tcl's.
int TVivadoShell::Puts(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  TVivadoShell& shell = *static_cast<TVivadoShell*>(data);
  std::vector<std::string> words;
  for (int i = 1; i < objc; ++i) words.emplace_back(Tcl_GetString(objv[i]));
  // Only the first argument is checked for -nonewline; it is removed before the channel is
  // decided.
  const bool noNewline = !words.empty() && words.front() == "-nonewline";
  if (noNewline) words.erase(words.begin());
  // Text goes to the console when only the text is left, or when the channel given is stdout or
  // stderr. "puts stdout hi" reaches the console, while "puts $f hi" with any other channel is
  // forwarded.
  const bool console = words.size() == 1 || (words.size() == 2 && (words[0] == "stdout" || words[0] == "stderr"));
  if (!console) {
    // The original arguments are forwarded with only the command word replaced, so -nonewline and
    // the channel reach ::tcl_puts as written.
    std::vector<Tcl_Obj*> forwarded(objv, objv + objc);
    forwarded[0] = Tcl_NewStringObj("::tcl_puts", -1);
    // The new name object is held across the evaluation and released afterwards, so it is freed
    // once Tcl is done with it.
    Tcl_IncrRefCount(forwarded[0]);
    const int status = Tcl_EvalObjv(interp, objc, forwarded.data(), 0);
    Tcl_DecrRefCount(forwarded[0]);
    return status;
  }
  // In both console forms, the text is the last word.
  shell.FRun.Console().Line(words.back());
  return TCL_OK;
}

// Records the code and returns TCL_ERROR with the result "exit", which unwinds Tcl_EvalEx. Source
// then finds FExitCode set and ends the run without reporting an error.
int TVivadoShell::Exit(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
  TVivadoShell& shell = *static_cast<TVivadoShell*>(data);
  int code = 0;
  // A non-integer code fails here before FExitCode is set, so Source reports it as an ordinary
  // script error.
  if (objc > 1 && Tcl_GetIntFromObj(interp, objv[1], &code) != TCL_OK) return TCL_ERROR;
  shell.FExitCode = code;
  Tcl_SetObjResult(interp, Tcl_NewStringObj("exit", -1));
  return TCL_ERROR;
}

// Gathers lines until Tcl_CommandComplete accepts them, so a command whose braces span several
// lines runs as one. Each command is echoed and evaluated at global level, and the run stops at
// the first error or at exit.
bool TVivadoShell::Source(const std::string& path) {
  TToolConsole& console = FRun.Console();
  const auto lines = platform::ReadTextLines(path);
  console.Line("source " + path);
  if (!lines) {
    // The message matches the one Tcl's own source command gives for a missing file.
    console.Message(TToolConsole::eError, "Common 17", 69, "Command failed: couldn't read file \"" + path + "\": no such file or directory");
    return false;
  }
  std::string command;
  int firstLine = 0;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    std::string line = (*lines)[i];
    // Drops the carriage return that Windows line endings leave, so it never reaches Tcl.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The 1-based number of the command's first line, used in the error trace.
    if (command.empty()) firstLine = static_cast<int>(i) + 1;
    command += line + "\n";
    // The command is incomplete, for example a brace still open, so the next line is added to it.
    if (!Tcl_CommandComplete(command.c_str())) continue;
    const std::string trimmed(text::Trim(command));
    // Blank or whitespace-only chunks are not evaluated but are still cleared below.
    if (!trimmed.empty()) {
      for (const std::string_view echoed : text::Split(trimmed, '\n')) console.Line("# " + std::string(echoed));
      // Reset for each command, so ReportTclError can tell whether this command already printed
      // its own ERROR message.
      FErrorReported = false;
      if (Tcl_EvalEx(FInterp, command.c_str(), -1, TCL_EVAL_GLOBAL) != TCL_OK) {
        // After exit, the run counts as successful only for code 0.
        if (FExitCode) return *FExitCode == 0;
        ReportTclError(trimmed, path, firstLine);
        return false;
      }
    }
    command.clear();
  }
  // Text still gathered at the end of the file never completed, so it is reported and not
  // evaluated.
  if (!text::Trim(command).empty()) {
    console.Message(TToolConsole::eError, "Common 17", 69, "Command failed: missing close-brace in \"" + path + "\"");
    return false;
  }
  return true;
}

// Prints Tcl's result as the ERROR message only when no command printed one, then a trace shaped
// like Tcl's error info: the command and its file and line.
void TVivadoShell::ReportTclError(const std::string& command, const std::string& path, int line) {
  TToolConsole& console = FRun.Console();
  if (!FErrorReported) console.Message(TToolConsole::eError, "Common 17", 69, std::string("Command failed: ") + Tcl_GetStringResult(FInterp));
  console.Line("    while executing");
  console.Line("\"" + command + "\"");
  console.Line("    (file \"" + path + "\" line " + std::to_string(line) + ")");
}

}  // namespace vendortools
