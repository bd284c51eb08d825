// quillhost flow KIND [--base PATH]: the driver's build and download flows as the host's
// process-flow panel shows them, one line per node indented by depth.
//
// quillhost download KIND BASE [--run|--run-all|--if-out-of-date] [--stop-at STAGE]: brings the
// download flow's state up to date, runs it with a host runner as the host's flow panel does,
// and prints what the user would see: every message posted to the messages panel
// (CLASS<TAB>TEXT), every message box (BOX<TAB>CAPTION<TAB>TEXT), in the order they came, then
// result=... and the flow's state afterwards. Line breaks and tabs inside a text are printed as
// \r, \n and \t so that each record stays one line. Exit code 1 when the run did not succeed.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "flow/FlowTypes.h"
#include "host/HostObject.h"
#include "host/ParameterList.h"
#include "host/QuillError.h"
#include "host/ReferencedObject.h"
#include "host/contract/HostManagers.h"
#include "host/contract/ProcessFlow.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/HostSim.h"
#include "hostsim/SimProcessFlowRunner.h"
#include "tools/quillhost/DeviceVerbs.h"
#include "tools/quillhost/FlowVerbs.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/Verbs.h"

namespace {

// Maps a FlowState number to its name. Any value outside the four enumerators prints "?".
const char* StateName(std::int32_t state) {
  switch (static_cast<TProcessFlowState>(state)) {
    case TProcessFlowState::eFlowState_UpToDate: return "UpToDate";
    case TProcessFlowState::eFlowState_OutOfDate: return "OutOfDate";
    case TProcessFlowState::eFlowState_Missing: return "Missing";
    case TProcessFlowState::eFlowState_None: return "None";
  }
  return "?";
}

// Same mapping for run results. Unknown values print "?".
const char* ResultName(std::int32_t result) {
  switch (static_cast<TFlowRunResult>(result)) {
    case TFlowRunResult::eFlowRun_Success: return "Success";
    case TFlowRunResult::eFlowRun_Failure: return "Failure";
    case TFlowRunResult::eFlowRun_Cancelled: return "Cancelled";
    case TFlowRunResult::eFlowRun_DidNotRun: return "DidNotRun";
  }
  return "?";
}

// Escapes CR, LF and tab so that each record stays on one printed line; "a\tb\n" becomes a,
// backslash, t, b, backslash, n.
std::string OneLine(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out;
}

// The answer can be a null pointer. PrintFlow prints "none" for it and DownloadAndReport throws.
TComPtr<IDispatch> DriverFlow(std::int32_t kind, TDispId which) {
  return THostObject(ChainDriver(kind)).Call<TComPtr<IDispatch>>(which);
}

// Prints a node, then recurses into its children fetched by index, adding two spaces of indent per
// level. The root is printed at depth 1, so it is already indented by two spaces.
void PrintNode(const THostObject& node, int depth) {
  auto text = [&](ProcessFlowId id) { return OneLine(node.Call<std::string>(id)); };
  std::printf("%*s%s\t%s\t%s\tin=%s\tout=%s\tCanRun=%s\tstate=%s\tlast=%s\n", depth * 2, "",
              text(ProcessFlowId::StageName).c_str(), text(ProcessFlowId::StageCaption).c_str(),
              text(ProcessFlowId::StageDescription).c_str(), text(ProcessFlowId::InputDescription).c_str(),
              text(ProcessFlowId::OutputDescription).c_str(), node.Call<bool>(ProcessFlowId::CanRun) ? "yes" : "no",
              StateName(node.Call<std::int32_t>(ProcessFlowId::FlowState)),
              ResultName(node.Call<std::int32_t>(ProcessFlowId::LastRunResult)));
  const std::int32_t children = node.Call<std::int32_t>(ProcessFlowId::GetChildStageCount);
  for (std::int32_t i = 0; i < children; ++i)
    PrintNode(THostObject(node.Call<TComPtr<IDispatch>>(ProcessFlowId::GetChildStage, i)), depth + 1);
}

// The order matters: base path first (only when one is given), then ProjectChanged, then
// UpdateFlowState. That way the states printed reflect the base path and the loaded defaults.
void PrintFlow(const char* title, const TComPtr<IDispatch>& flow, const std::string& base) {
  if (!flow) {
    std::printf("%s: none\n", title);
    return;
  }
  std::printf("%s:\n", title);
  const THostObject root(flow);
  if (!base.empty()) root.Call(ProcessFlowId::SetBasePath, base);
  root.Call(ProcessFlowId::ProjectChanged, std::string());  // the stages load their default options
  root.Call(ProcessFlowId::UpdateFlowState);
  PrintNode(root, 1);
}

// Message classes other than these three are printed but not counted.
void Count(TPostedCounts& counts, const std::string& messageClass) {
  if (messageClass == "ProcessFlowError") ++counts.Errors;
  else if (messageClass == "ProcessFlowWarning") ++counts.Warnings;
  else if (messageClass == "ProcessFlowInfo") ++counts.Infos;
}

// The messages and message boxes the user saw since the event log held `mark` events.
TPostedCounts PrintWhatTheUserSaw(std::size_t mark) {
  // Only events from index `mark` on are read, so messages from before this run are left out.
  TPostedCounts counts;
  const std::vector<THostEvent>& events = Host().Log().Events();
  for (std::size_t i = mark; i < events.size(); ++i) {
    const THostEvent& event = events[i];
    // AddMessage carries the class and text as its first two arguments. Events with fewer
    // arguments are skipped.
    if (event.Object == "MessagesManager" && event.DispId == MessagesManagerId::AddMessage && event.Args.size() >= 2) {
      std::printf("%s\t%s\n", OneLine(event.Args[0]).c_str(), OneLine(event.Args[1]).c_str());
      Count(counts, event.Args[0]);
    } else if (event.Object == "MessagesManager" && event.DispId == MessagesManagerId::AddMessageParametric &&
               !event.Args.empty()) {
      // The parametric form carries a serialised parameter list in its first argument. A missing
      // Class or Text parameter leaves that string empty.
      TParameterList parameters;
      parameters.SetState(event.Args[0]);
      std::string messageClass;
      std::string text;
      parameters.GetState_ParameterAsString("Class", messageClass);
      parameters.GetState_ParameterAsString("Text", text);
      std::printf("%s\t%s\n", OneLine(messageClass).c_str(), OneLine(text).c_str());
      Count(counts, messageClass);
    } else if (event.Object == "ProcessFlowRunner" && event.DispId == ProcessFlowRunnerId::ReportSummaryLine &&
               event.Args.size() >= 3) {
      std::printf("ITEM\t%s\t%s\t%s\n", OneLine(event.Args[0]).c_str(), OneLine(event.Args[1]).c_str(),
                  OneLine(event.Args[2]).c_str());
    } else if (event.Object == "MessageBox" && event.Args.size() >= 2) {
      std::printf("BOX\t%s\t%s\n", OneLine(event.Args[0]).c_str(), OneLine(event.Args[1]).c_str());
    }
  }
  return counts;
}

}  // namespace

// Order: set the base, update the state, make a runner, optionally arm a stop, pick the operation,
// run it, print the events, then update the state again. RunAll wins over IfOutOfDate, and Run is
// used when neither is set.
TPostedCounts RunFlowAndReport(const TComPtr<IDispatch>& flow, const TFlowRunOptions& options) {
  const THostObject stage(flow);
  stage.Call(ProcessFlowId::SetBasePath, options.Base);
  stage.Call(ProcessFlowId::UpdateFlowState);
  TComPtr<TSimProcessFlowRunner> runner = MakeObject<TSimProcessFlowRunner>(Host().Workspace().LogPtr());
  if (!options.StopAt.empty()) runner->StopWhenStageStarts(flow, options.StopAt);
  const ProcessFlowId operation = options.RunAll        ? ProcessFlowId::RunAll
                                  : options.IfOutOfDate ? ProcessFlowId::RunIfOutOfDate
                                                        : ProcessFlowId::Run;
  // The mark is taken right before the run, so PrintWhatTheUserSaw shows only this run's events.
  const std::size_t mark = Host().Log().Events().size();
  const std::int32_t result = stage.Call<std::int32_t>(operation, TComPtr<IDispatch>(runner->AsDispatch()));
  const TPostedCounts counts = PrintWhatTheUserSaw(mark);
  // The state is updated again, so state= and the STAGE lines reflect what the run left behind.
  stage.Call(ProcessFlowId::UpdateFlowState);
  // Only direct children get a STAGE line; the recursion is not followed.
  if (options.ListStages) {
    const std::int32_t children = stage.Call<std::int32_t>(ProcessFlowId::GetChildStageCount);
    for (std::int32_t i = 0; i < children; ++i) {
      const THostObject child(stage.Call<TComPtr<IDispatch>>(ProcessFlowId::GetChildStage, i));
      std::printf("STAGE\t%s\t%s\t%s\n", child.Call<std::string>(ProcessFlowId::StageName).c_str(),
                  ResultName(child.Call<std::int32_t>(ProcessFlowId::LastRunResult)),
                  StateName(child.Call<std::int32_t>(ProcessFlowId::FlowState)));
    }
  }
  std::printf("result=%s\nstate=%s\n", ResultName(result),
              StateName(stage.Call<std::int32_t>(ProcessFlowId::FlowState)));
  // Any result other than Success, including Cancelled and DidNotRun, sets exit code 1. Nothing is
  // thrown, so the caller goes on.
  if (static_cast<TFlowRunResult>(result) != TFlowRunResult::eFlowRun_Success) SetExitCode(1);
  return counts;
}

// Throws when the driver has no download flow; otherwise runs it with the download options.
void DownloadAndReport(const TDownloadOptions& options) {
  const TComPtr<IDispatch> flow = DriverFlow(options.Kind, QuillDriverId::FlowStage_Download);
  if (!flow) throw EQuillError("the driver of kind " + std::to_string(options.Kind) + " has no download flow");
  RunFlowAndReport(flow, options);
}

namespace {

TVerbRegistration flowRegistration{
    "flow", "print the driver's build and download flows as the host's flow panel shows them", [](CLI::App& cmd) {
      // shared_ptrs keep the bound values alive until the action runs after parsing.
      auto kind = std::make_shared<std::int32_t>(0);
      auto base = std::make_shared<std::string>();
      AddKindArgument(cmd, *kind);
      cmd.add_option("--base", *base, "the flows' base path (the design file, e.g. /work/top.edf)");
      return [kind, base] {
        // Both flows get the same base. The build flow is printed first.
        PrintFlow("build flow", DriverFlow(*kind, QuillDriverId::FlowStage_Build), *base);
        PrintFlow("download flow", DriverFlow(*kind, QuillDriverId::FlowStage_Download), *base);
      };
    }};

}  // namespace

// The --run flag only takes part in the exclusions. RunFlowAndReport picks Run whenever neither
// RunAll nor IfOutOfDate is set, so giving no flag behaves the same.
void AddRunModeFlags(CLI::App& cmd, TFlowRunOptions& options, const std::string& what) {
  auto* run = cmd.add_flag("--run", options.Run, "run " + what + " (the default)");
  auto* runAll = cmd.add_flag("--run-all", options.RunAll, "run " + what + " and everything it depends on");
  auto* ifOutOfDate = cmd.add_flag("--if-out-of-date", options.IfOutOfDate, "run only what is not up to date");
  // These two lines cover all three pairs, so at most one run-mode flag is accepted.
  run->excludes(runAll)->excludes(ifOutOfDate);
  runAll->excludes(ifOutOfDate);
  cmd.add_option("--stop-at", options.StopAt, "press stop as soon as the stage of this name starts");
}

namespace {

TVerbRegistration downloadRegistration{
    "download", "run the download flow on the simulated chain and print what the user sees", [](CLI::App& cmd) {
      // One shared TDownloadOptions is bound to the KIND, base and run-mode options and handed to
      // the action.
      auto options = std::make_shared<TDownloadOptions>();
      AddKindArgument(cmd, options->Kind);
      cmd.add_option("base", options->Base, "the flow's base path; the stage sends it with the extension .BIT")
          ->required();
      AddRunModeFlags(cmd, *options, "the stage");
      return [options] { DownloadAndReport(*options); };
    }};

}  // namespace
