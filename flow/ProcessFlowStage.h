// TProcessFlowStage: a flow leaf whose work is its DoRun.
#pragma once

#include <string>
#include <vector>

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
  // The lines of the stage tool's command file (`cmd`) and command line (`scr`), each side
  // filled only when given; false (and read-only) when the stage runs no tool.
  virtual bool BuildCommandLines(std::vector<std::string>* cmd, std::vector<std::string>* scr, bool& readOnly,
                                 bool replaceMacros);
};
