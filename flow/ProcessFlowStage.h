// TProcessFlowStage: a flow leaf whose work is its DoRun.
#pragma once

#include <string>

#include "flow/QuillAbstractProcessFlow.h"

class TProcessFlowStage : public TQuillAbstractProcessFlow {
 public:
  using TQuillAbstractProcessFlow::TQuillAbstractProcessFlow;

  bool CanRun() override { return true; }
  bool IsCategory() override { return false; }
  bool UpdateFlowState() override;
  std::int32_t GetChildStageCount() override { return 0; }
  TComPtr<IDispatch> GetChildStage(std::int32_t index) override;
  void ClearChildren() override {}
  void AddChildStage(TComPtr<IDispatch> flow) override;

  TFlowRunResult DoRunStage(TComPtr<IDispatch> runner, bool allStages, bool wholeStage, bool thisStage) override;

  virtual TFlowRunResult DoRun(TComPtr<IDispatch> runner) = 0;
  virtual TComPtr<IDispatch> Driver() { return {}; }
  virtual std::string VendorToolVersion() { return {}; }
  // The command lines of the stage's tool; false (and read-only) when the stage runs none.
  virtual bool BuildCommandLines(std::string& cmd, std::string& scr, bool& readOnly, bool replaceMacros);
};
