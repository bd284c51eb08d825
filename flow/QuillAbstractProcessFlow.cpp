/*
 * Runs a tree of flow nodes. A run enters through RunWithFlags, which puts RunStage between
 * BeginRun and EndRun. Both of those climb to the root: its DoBeginRun resets every node's result
 * to DidNotRun, and its DoEndRun marks as failed any node still flagged as running. RunStage first
 * runs the dependencies, taken from the node or, when it has none, from its nearest ancestor that
 * has some; it then runs the subclass's DoRunStage and records the result up the parent chain.
 * Calls between nodes pass through Invoke, where a thread-local depth count turns runaway nesting
 * into E_UNEXPECTED, while the remaining members keep parent links and dependency lists free of
 * loops, answer questions about the dependencies and post messages to the host.
 */
#include "flow/QuillAbstractProcessFlow.h"

#include <cstdio>
#include <stdexcept>
#include <utility>

#include "flow/FlowDates.h"
#include "flow/FlowGraph.h"
#include "host/HostManagers.h"
#include "host/HostWorkspace.h"

namespace {

// Deeper than any flow tree with its dependency chains needs, far below what the stack holds.
constexpr int kMaxNestedFlowCalls = 256;
// Counts the Invoke calls currently open on this thread across all flow objects; each thread has
// its own count, so calls on different threads never add up.
thread_local int NestedFlowCalls = 0;

// Scope guard: construction counts one more nested call and destruction takes it back, so the
// count stays right on every return path, the refused one included.
class TNestedFlowCall {
 public:
  TNestedFlowCall() { ++NestedFlowCalls; }
  ~TNestedFlowCall() { --NestedFlowCalls; }
  TNestedFlowCall(const TNestedFlowCall&) = delete;
  TNestedFlowCall& operator=(const TNestedFlowCall&) = delete;
  // True from the 257th nested call on, because the count already includes the call being checked.
  bool TooDeep() const { return NestedFlowCalls > kMaxNestedFlowCalls; }
};

constexpr std::int32_t kStatusBarPane = 2;
constexpr std::int32_t kImageIndexError = 73;
constexpr std::int32_t kImageIndexWarning = 72;
constexpr std::int32_t kImageIndexInfo = 71;

}  // namespace

// Maps each internal and custom-event DISPID to its member, built once on first use; members with
// enumeration types are reached through the Op wrappers, which pass integers.
const TDispatchTable<TQuillAbstractProcessFlow>& TQuillAbstractProcessFlow::DispatchTable() {
  using Self = TQuillAbstractProcessFlow;
  static const TDispatchTable<Self> table{
      {ProcessFlowInternalId::RunStage, Op<&Self::RunStageOp>},
      {ProcessFlowInternalId::BeginRun, Op<&Self::BeginRun>},
      {ProcessFlowInternalId::EndRun, Op<&Self::EndRun>},
      {ProcessFlowInternalId::DoBeginRun, Op<&Self::DoBeginRun>},
      {ProcessFlowInternalId::DoEndRun, Op<&Self::DoEndRun>},
      {ProcessFlowInternalId::SetLastRunResult, Op<&Self::SetLastRunResultOp>},
      {ProcessFlowInternalId::ThisStage_OutputExists, Op<&Self::ThisStage_OutputExists>},
      {ProcessFlowInternalId::ThisStage_DateTimeUpdated, Op<&Self::ThisStage_DateTimeUpdated>},
      {ProcessFlowInternalId::RunDependencies, Op<&Self::RunDependenciesOp>},
      {ProcessFlowInternalId::Dependencies_OutputExist, Op<&Self::Dependencies_OutputExist>},
      {ProcessFlowInternalId::Dependencies_DateTimeUpdated, Op<&Self::Dependencies_DateTimeUpdated>},
      {ProcessFlowInternalId::Dependencies_UpToDate, Op<&Self::Dependencies_UpToDate>},
      {ProcessFlowCustomEventsId::BeforeStart, Op<&Self::BeforeStart>},
  };
  return table;
}

TQuillAbstractProcessFlow::TQuillAbstractProcessFlow(std::string name, std::string caption, std::string description)
    : FStageName(std::move(name)), FStageCaption(std::move(caption)), FStageDescription(std::move(description)) {}

TQuillAbstractProcessFlow::~TQuillAbstractProcessFlow() { FDependencies.clear(); }

HRESULT STDMETHODCALLTYPE TQuillAbstractProcessFlow::Invoke(DISPID id, REFIID riid, LCID locale, WORD flags,
                                                            DISPPARAMS* params, VARIANT* result, EXCEPINFO* excepInfo,
                                                            UINT* argErr) {
  // The guard is taken before the check, so a refused call also gives its count back when it
  // returns.
  const TNestedFlowCall call;
  if (call.TooDeep()) return E_UNEXPECTED;
  return THostVisible::Invoke(id, riid, locale, flags, params, result, excepInfo, argErr);
}

// ---- Running ----

TFlowRunResult TQuillAbstractProcessFlow::RunWithFlags(const TComPtr<IDispatch>& runner, bool thisStage,
                                                       bool wholeStage, bool allStages) {
  // RunBegins comes before BeginRun and, on the way out, EndRun before RunEnds, so the host's
  // runner brackets both the reset and the clean-up of the whole tree.
  const TProcessFlowRunner hostRunner(runner);
  hostRunner.RunBegins();
  BeginRun();
  TFlowRunResult result;
  // An exception still closes the run on both levels before it propagates; without this, nodes
  // would stay flagged as running.
  try {
    result = RunStage(thisStage, wholeStage, allStages, runner);
  } catch (...) {
    EndRun();
    hostRunner.RunEnds();
    throw;
  }
  EndRun();
  hostRunner.RunEnds();
  return result;
}

TFlowRunResult TQuillAbstractProcessFlow::RunStage(bool thisStage, bool wholeStage, bool allStages,
                                                   TComPtr<IDispatch> runner) {
  TFlowRunResult result;
  // The stage is skipped only for RunIfOutOfDate (all flags false) on an up-to-date node; the
  // dependencies are then not visited, and Success is still recorded below.
  if (!thisStage && !wholeStage && !allStages && FFlowState == TProcessFlowState::eFlowState_UpToDate) {
    result = TFlowRunResult::eFlowRun_Success;
  } else {
    // A failing or cancelled dependency result is returned as it is, before this node's
    // FLastResult is written, so that field keeps DidNotRun from the reset.
    result = RunDependencies(allStages, runner);
    if (result != TFlowRunResult::eFlowRun_Success) return result;
    // A Stop that arrived while the dependencies ran takes effect here, before the stage's own
    // work starts.
    if (FCancelled) {
      result = TFlowRunResult::eFlowRun_Cancelled;
    } else {
      FRunning = true;
      TProcessFlowRunner(runner).StageStarts(AsDispatch());
      result = DoRunStage(runner, allStages, wholeStage, thisStage);
      FRunning = false;  // left set when the work failed: EndRun marks the node as failed
    }
  }
  // Recorded on this node and on every ancestor, so a category holds the outcome of its most
  // recently finished child.
  FLastResult = result;
  if (HasParent()) Parent().SetLastRunResult(result);
  return result;
}

TFlowRunResult TQuillAbstractProcessFlow::RunDependencies(bool allStages, TComPtr<IDispatch> runner) {
  // A node with no dependencies of its own uses its parent's, recursively; at the root that means
  // nothing to run, which gives Success.
  if (FDependencies.empty())
    return HasParent() ? Parent().RunDependencies(allStages, runner) : TFlowRunResult::eFlowRun_Success;
  TFlowRunResult result = TFlowRunResult::eFlowRun_Success;
  // Each pass rescans the list from the start for the first dependency still at DidNotRun. Running
  // it sets its result, so the next pass moves on, and a dependency that has already run in this
  // run is not run again.
  while (result == TFlowRunResult::eFlowRun_Success && !FCancelled) {
    const TComPtr<IDispatch>* next = nullptr;
    for (const TComPtr<IDispatch>& dependency : FDependencies)
      if (TProcessFlowRef(dependency).LastRunResult() == TFlowRunResult::eFlowRun_DidNotRun) {
        next = &dependency;
        break;
      }
    if (next == nullptr) break;
    // The dependency may change the list while it runs: hold it by value.
    const TProcessFlowRef dependency(*next);
    // Dependencies run with thisStage false and both other flags copied from allStages: under
    // RunAll each one is forced as a whole stage; otherwise it is skipped when up to date.
    result = dependency.RunStage(false, allStages, allStages, runner);
  }
  // Still Success when the loop stopped on cancellation; RunStage checks FCancelled itself
  // afterwards.
  return result;
}

// Only the root resets: a call on any node climbs to the top, so the entire tree starts from
// DidNotRun, not just this subtree.
void TQuillAbstractProcessFlow::BeginRun() {
  if (HasParent())
    Parent().BeginRun();
  else
    DoBeginRun();
}

void TQuillAbstractProcessFlow::EndRun() {
  if (HasParent())
    Parent().EndRun();
  else
    DoEndRun();
}

// Walks the subtree from the root; a node whose flag is still set did not return normally from
// DoRunStage, so its result becomes Failure.
void TQuillAbstractProcessFlow::DoEndRun() {
  if (FRunning) FLastResult = TFlowRunResult::eFlowRun_Failure;
  FRunning = false;
  for (std::int32_t i = 0; i < GetChildStageCount(); ++i) Child(i).DoEndRun();
}

void TQuillAbstractProcessFlow::SetLastRunResult(TFlowRunResult result) {
  FLastResult = result;
  if (HasParent()) Parent().SetLastRunResult(result);
}

// Also lifts a pending Stop, so cancelling one run does not cancel the next.
void TQuillAbstractProcessFlow::ClearLastRunResult() {
  FCancelled = false;
  FLastResult = TFlowRunResult::eFlowRun_DidNotRun;
  for (std::int32_t i = 0; i < GetChildStageCount(); ++i) Child(i).ClearLastRunResult();
}

// Marks the whole subtree; a running node notices it between dependencies and before its own stage
// starts.
void TQuillAbstractProcessFlow::Stop() {
  FCancelled = true;
  for (std::int32_t i = 0; i < GetChildStageCount(); ++i) Child(i).Stop();
}

bool TQuillAbstractProcessFlow::IsRunning() {
  if (FRunning) return true;
  for (std::int32_t i = 0; i < GetChildStageCount(); ++i)
    if (Child(i).IsRunning()) return true;
  return false;
}

// Descends into the last running child at each level and returns the leaf it reaches. A running
// node without children is itself the answer; a node with children gives an empty pointer when
// only its own flag is set.
TComPtr<IDispatch> TQuillAbstractProcessFlow::RunningStage() {
  if (!IsRunning()) return {};
  const std::int32_t count = GetChildStageCount();
  if (count == 0) return TComPtr<IDispatch>(AsDispatch());
  for (std::int32_t i = count - 1; i >= 0; --i) {
    const TProcessFlowRef child = Child(i);
    if (child.IsRunning()) return child.RunningStage();
  }
  return {};
}

// ---- Paths, project and tree ----

void TQuillAbstractProcessFlow::ProjectChanged(const std::string& path) {
  // Pushed down to every descendant, so the whole subtree shares one project path.
  FProjectPath = path;
  for (std::int32_t i = 0; i < GetChildStageCount(); ++i) Child(i).ProjectChanged(path);
}

void TQuillAbstractProcessFlow::SetBasePath(const std::string& path) {
  // Pushed down to every descendant in the same way as the project path.
  FBasePath = path;
  for (std::int32_t i = 0; i < GetChildStageCount(); ++i) Child(i).SetBasePath(path);
}

// Looked up again on each call from the stored path, so it follows the latest ProjectChanged.
TComPtr<IDispatch> TQuillAbstractProcessFlow::GetProject() { return HostWorkspace().ProjectByPath(FProjectPath); }

void TQuillAbstractProcessFlow::SetParentStage(TComPtr<IDispatch> flow) {
  // Refuses a parent that is this node or lies below it, before anything changes; a null flow
  // detaches the node with no checks.
  if (flow && flow_graph::IsSelfOrAncestor(flow.Get(), AsDispatch()))
    throw EQuillError("a flow cannot be placed below itself");
  // The new parent is put in place first because the loop check walks the graph as it would then
  // be; any exception, one from the check included, restores the former parent.
  IDispatch* const former = std::exchange(FParent, flow.Get());
  try {
    if (flow && flow_graph::HasRunLoop(AsDispatch()))
      throw EQuillError("below this parent the flow would wait for itself");
  } catch (...) {
    FParent = former;
    throw;
  }
}

TComPtr<IDispatch> TQuillAbstractProcessFlow::GetDependency(std::int32_t index) {
  // Negative and too-large indexes both throw instead of reaching the vector.
  if (index < 0 || index >= GetDependenciesCount()) throw std::out_of_range("no dependency at this index");
  return FDependencies[static_cast<std::size_t>(index)];
}

void TQuillAbstractProcessFlow::AddDependency(TComPtr<IDispatch> flow) {
  if (!flow) throw EArgumentError("a dependency needs a flow");
  // Same trial as SetParentStage: the flow is appended, the graph is checked with it, and it is
  // removed again on any failure.
  FDependencies.push_back(std::move(flow));
  try {
    if (flow_graph::HasRunLoop(AsDispatch())) throw EQuillError("the dependency would make the flow wait for itself");
  } catch (...) {
    FDependencies.pop_back();
    throw;
  }
}

// ---- Aggregates over the dependencies ----

bool TQuillAbstractProcessFlow::Dependencies_OutputExist() {
  // Delegates in the same way as RunDependencies; a root without dependencies has nothing missing,
  // so the answer is true.
  if (FDependencies.empty()) return HasParent() ? Parent().Dependencies_OutputExist() : true;
  for (const TComPtr<IDispatch>& dependency : FDependencies)
    if (!TProcessFlowRef(dependency).ThisStage_OutputExists()) return false;
  return true;
}

bool TQuillAbstractProcessFlow::Dependencies_UpToDate() {
  if (FDependencies.empty()) return HasParent() ? Parent().Dependencies_UpToDate() : true;
  for (const TComPtr<IDispatch>& dependency : FDependencies)
    if (TProcessFlowRef(dependency).FlowState() != TProcessFlowState::eFlowState_UpToDate) return false;
  return true;
}

TFlowDateTime TQuillAbstractProcessFlow::Dependencies_DateTimeUpdated() {
  // Zero as soon as any dependency's output is missing, before any date is read.
  if (!Dependencies_OutputExist()) return 0;
  if (FDependencies.empty()) return HasParent() ? Parent().Dependencies_DateTimeUpdated() : 0;
  TFlowDateTime newest = 0;
  for (const TComPtr<IDispatch>& dependency : FDependencies) {
    const TProcessFlowRef flow(dependency);
    // A dependency that is still running counts as updated at the current time.
    if (flow.IsRunning())
      newest = flow_dates::Now();
    else
      newest = flow_dates::MaxDate(newest, flow.ThisStage_DateTimeUpdated());
  }
  return newest;
}

// ---- Messages ----

void TQuillAbstractProcessFlow::LogLine(const std::string& text) {
  // Empty text is logged as three dashes, so PostKind always leaves a line in the log.
  HostWorkspace().LogLine(text.empty() ? "---" : text);
}

void TQuillAbstractProcessFlow::LogSeparator() { HostWorkspace().LogLine("---------------------"); }

void TQuillAbstractProcessFlow::PostMessage(const std::string& messageClass, const std::string& text,
                                            std::int32_t imageIndex, std::int32_t replaceMode,
                                            const std::string& callBackProcess, const std::string& details) {
  const TWorkspace workspace = HostWorkspace();
  // Without a workspace the message is dropped.
  if (!workspace.Assigned()) return;
  // The parameters travel as one pipe-separated Key=Value string; Source and Document name this
  // stage and its input description.
  std::string parameters = "Class=" + messageClass + "|Text=" + text + "|Source=" + StageName() +
                           "|Document=" + InputDescription() + "|CallBackProcess=" + callBackProcess +
                           "|ImageIndex=" + std::to_string(imageIndex);
  if (replaceMode == 1)
    parameters += "|ReplaceLastMessageIfSameClass=True";
  else if (replaceMode == 2)
    parameters += "|ReplaceLastMessageOfSameClass=True";
  workspace.MessagesManager().AddMessageParametric(parameters, details);
}

void TQuillAbstractProcessFlow::PostKind(const char* messageClass, std::int32_t imageIndex, const std::string& text,
                                         std::int32_t replaceMode, const std::string& details,
                                         const std::string& callBackProcess) {
  LogLine(text);
  // Empty text is logged but never posted to the messages panel.
  if (!text.empty()) PostMessage(messageClass, text, imageIndex, replaceMode, callBackProcess, details);
}

void TQuillAbstractProcessFlow::ShowInStatusBar(const std::string& text) {
  HostGUIManager().StatusBar_SetState(kStatusBarPane, text);
}

void TQuillAbstractProcessFlow::AddError(const std::string& text, std::int32_t replaceMode, const std::string& details,
                                         const std::string& callBackProcess) {
  PostKind("ProcessFlowError", kImageIndexError, text, replaceMode, details, callBackProcess);
}

void TQuillAbstractProcessFlow::AddWarning(const std::string& text, std::int32_t replaceMode,
                                           const std::string& details, const std::string& callBackProcess) {
  PostKind("ProcessFlowWarning", kImageIndexWarning, text, replaceMode, details, callBackProcess);
}

void TQuillAbstractProcessFlow::AddInfo(const std::string& text, std::int32_t replaceMode, const std::string& details,
                                        const std::string& callBackProcess) {
  PostKind("ProcessFlowInfo", kImageIndexInfo, text, replaceMode, details, callBackProcess);
  // Info and progress also go to the status bar, even when the text is empty; errors and warnings
  // do not touch it.
  ShowInStatusBar(text);
}

void TQuillAbstractProcessFlow::AddProgress(const std::string& text, std::int32_t replaceMode,
                                            const std::string& details, const std::string& callBackProcess) {
  PostKind("ProcessFlowProgress", kImageIndexInfo, text, replaceMode, details, callBackProcess);
  ShowInStatusBar(text);
}
