/*
 * Gives a leaf stage its flow state from its own output and its dependencies, refuses child
 * stages, and runs by passing the runner to DoRun.
 */
#include "flow/ProcessFlowStage.h"

bool TProcessFlowStage::UpdateFlowState() {
  TProcessFlowState state;
  // Missing output outranks every other check. Otherwise the stage is UpToDate only if its
  // dependencies are up to date, their outputs exist and its own time is at least theirs: 45000.5
  // against 45000.4 gives UpToDate.
  if (!ThisStage_OutputExists())
    state = TProcessFlowState::eFlowState_Missing;
  else if (!Dependencies_UpToDate() || !Dependencies_OutputExist())
    state = TProcessFlowState::eFlowState_OutOfDate;
  else if (ThisStage_DateTimeUpdated() >= Dependencies_DateTimeUpdated())
    state = TProcessFlowState::eFlowState_UpToDate;
  else
    state = TProcessFlowState::eFlowState_OutOfDate;
  const bool changed = state != FlowState();
  SetFlowState(state);
  return changed;
}

TComPtr<IDispatch> TProcessFlowStage::GetChildStage(std::int32_t) {
  throw EQuillError("a stage holds no child stages");
}

void TProcessFlowStage::AddChildStage(TComPtr<IDispatch>) { throw EQuillError("a stage holds no child stages"); }

// All three run flags are ignored, so a stage's run is its DoRun alone.
TFlowRunResult TProcessFlowStage::DoRunStage(TComPtr<IDispatch> runner, bool, bool, bool) {
  return DoRun(std::move(runner));
}

bool TProcessFlowStage::BuildCommandLines(std::vector<std::string>*, std::vector<std::string>*, bool& readOnly,
                                          bool) {
  readOnly = true;
  return false;
}
