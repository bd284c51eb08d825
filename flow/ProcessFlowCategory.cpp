/*
 * Keeps the child flows in a vector ordered by dependency and makes this category their parent.
 * Both steps are undone if an insertion would make a run wait for itself. A run repeatedly picks
 * the first child that has not yet run, until a result is not a success or the run is cancelled.
 * State, output existence and update time are derived from the children. Children reach through
 * TProcessFlowRef, so their calls may throw EHostCallFailed.
 */
#include "flow/ProcessFlowCategory.h"

#include <stdexcept>

#include "flow/FlowDates.h"
#include "flow/FlowGraph.h"

TProcessFlowCategory::TProcessFlowCategory(std::string name, std::string caption, std::string description,
                                           std::string inputDesc, std::string outputDesc)
    : TQuillAbstractProcessFlow(std::move(name), std::move(caption), std::move(description)),
      FInputDesc(std::move(inputDesc)),
      FOutputDesc(std::move(outputDesc)) {}

TProcessFlowCategory::~TProcessFlowCategory() {
  try {
    // Detaches each child so that none keeps this category as its parent.
    RemoveAllChildren();
  } catch (...) {
    FChildren.clear();  // a child that fails to let go is released all the same
  }
}

TComPtr<IDispatch> TProcessFlowCategory::GetChildStage(std::int32_t index) {
  if (index < 0 || index >= GetChildStageCount()) throw std::out_of_range("no child stage at this index");
  return FChildren[static_cast<std::size_t>(index)];
}

void TProcessFlowCategory::RemoveAllChildren() {
  // The vector is moved out before the children are detached, so any call made during
  // SetParentStage finds the category empty. The clear that follows guarantees an empty vector,
  // since a moved-from vector's contents are unspecified.
  const std::vector<TComPtr<IDispatch>> children = std::move(FChildren);
  FChildren.clear();
  for (const TComPtr<IDispatch>& child : children) TProcessFlowRef(child).SetParentStage({});
}

std::size_t TProcessFlowCategory::InsertPosition(IDispatch* flow) {
  std::int32_t low = 0;
  std::int32_t high = GetChildStageCount() - 1;
  while (low <= high) {
    // Bisection finds the first index whose child does not compare below the new flow. With three
    // children comparing below, below and not below, low ends at 2.
    const std::int32_t mid = (low + high) / 2;
    if (flow_graph::CompareByDependency(FChildren[static_cast<std::size_t>(mid)].Get(), flow) < 0)
      low = mid + 1;
    else
      high = mid - 1;
  }
  return static_cast<std::size_t>(low);
}

void TProcessFlowCategory::AddChildStage(TComPtr<IDispatch> flow) {
  if (!flow) throw EArgumentError("a child stage needs a flow");
  if (flow_graph::IsSelfOrAncestor(AsDispatch(), flow.Get())) throw EQuillError("a flow cannot be placed below itself");
  const TProcessFlowRef child(flow);
  // The former parent is saved so that a refused insertion can hand the flow back to it.
  const TComPtr<IDispatch> formerParent = child.GetParentStage();
  const auto position = FChildren.begin() + static_cast<std::ptrdiff_t>(InsertPosition(flow.Get()));
  const auto inserted = FChildren.insert(position, flow);
  try {
    // The loop check needs the child already linked in, so insertion and parenting happen first.
    // Both are undone on any throw, including one from SetParentStage itself.
    child.SetParentStage(TComPtr<IDispatch>(AsDispatch()));
    if (flow_graph::HasRunLoop(AsDispatch())) throw EQuillError("the child stage would make the flow wait for itself");
  } catch (...) {
    FChildren.erase(inserted);
    child.SetParentStage(formerParent);
    throw;
  }
}

TFlowRunResult TProcessFlowCategory::DoRunStage(TComPtr<IDispatch> runner, bool allStages, bool wholeStage,
                                                bool thisStage) {
  TFlowRunResult result = TFlowRunResult::eFlowRun_Success;
  // Each pass rescans from the start for the first child whose last result is DidNotRun. This
  // relies on RunStage leaving that child with some other result. With no children, the result is
  // Success.
  while (result == TFlowRunResult::eFlowRun_Success && !Cancelled()) {
    TComPtr<IDispatch> next;
    for (const TComPtr<IDispatch>& child : FChildren)
      if (TProcessFlowRef(child).LastRunResult() == TFlowRunResult::eFlowRun_DidNotRun) {
        next = child;
        break;
      }
    if (!next) break;
    // A child that a runnable sibling depends on gets thisStage false. RunStage takes its flags in
    // the order thisStage, wholeStage, allStages, which differs from DoRunStage's order.
    const bool runItsOwnWork = thisStage && !IsDependencyOfRunnableSibling(next.Get());
    result = TProcessFlowRef(next).RunStage(runItsOwnWork, wholeStage, allStages, runner);
  }
  return result;
}

bool TProcessFlowCategory::IsDependencyOfRunnableSibling(IDispatch* flow) {
  for (const TComPtr<IDispatch>& child : FChildren) {
    const TProcessFlowRef sibling(child);
    if (!sibling.CanRun()) continue;
    const std::int32_t count = sibling.GetDependenciesCount();
    for (std::int32_t i = 0; i < count; ++i)
      if (sibling.GetDependency(i).Get() == flow) return true;
  }
  return false;
}

bool TProcessFlowCategory::UpdateFlowState() {
  bool childChanged = false;
  // The loop iterates over a copy so that changes to FChildren during a child's call do not
  // invalidate it. The child call comes first in the || so that every child is updated even after
  // one reports a change.
  for (const TComPtr<IDispatch>& child : std::vector<TComPtr<IDispatch>>(FChildren))
    childChanged = TProcessFlowRef(child).UpdateFlowState() || childChanged;

  bool allCurrent = true;
  bool someMissing = false;
  for (const TComPtr<IDispatch>& child : std::vector<TComPtr<IDispatch>>(FChildren)) {
    // A child that a runnable sibling depends on is left out of this category's state.
    if (IsDependencyOfRunnableSibling(child.Get())) continue;
    const TProcessFlowState state = TProcessFlowRef(child).FlowState();
    if (state != TProcessFlowState::eFlowState_UpToDate && state != TProcessFlowState::eFlowState_None)
      allCurrent = false;
    if (state == TProcessFlowState::eFlowState_Missing) someMissing = true;
    // The scan stops at the first child that is neither UpToDate nor None, so that child alone
    // chooses between Missing and OutOfDate.
    if (!allCurrent || someMissing) break;
  }

  TProcessFlowState state;
  // UpToDate needs every checked child current and this category's dependencies up to date;
  // otherwise a Missing child gives Missing, and any other case gives OutOfDate.
  if (allCurrent && Dependencies_UpToDate())
    state = TProcessFlowState::eFlowState_UpToDate;
  else
    state = someMissing ? TProcessFlowState::eFlowState_Missing : TProcessFlowState::eFlowState_OutOfDate;
  const bool changed = state != FlowState();
  SetFlowState(state);
  return childChanged || changed;
}

bool TProcessFlowCategory::ThisStage_OutputExists() {
  for (const TComPtr<IDispatch>& child : std::vector<TComPtr<IDispatch>>(FChildren))
    if (!TProcessFlowRef(child).ThisStage_OutputExists()) return false;
  return true;
}

TFlowDateTime TProcessFlowCategory::ThisStage_DateTimeUpdated() {
  // An empty category takes its dependencies' time; otherwise the newest child time wins, starting
  // from 0, the no-date value.
  if (FChildren.empty()) return Dependencies_DateTimeUpdated();
  TFlowDateTime newest = 0;
  for (const TComPtr<IDispatch>& child : std::vector<TComPtr<IDispatch>>(FChildren))
    newest = flow_dates::MaxDate(newest, TProcessFlowRef(child).ThisStage_DateTimeUpdated());
  return newest;
}

void TProcessFlowCategory::BeforeStart() {
  for (const TComPtr<IDispatch>& child : std::vector<TComPtr<IDispatch>>(FChildren)) {
    const TProcessFlowRef flow(child);
    // Only children that declare the custom-events service get BeforeStart; a child that does not
    // answer counts as not declaring it.
    if (flow.SupportsService("ProcessFlow_CustomEventsOnly")) flow.BeforeStart();
  }
}
