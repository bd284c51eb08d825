// TProcessFlowCategory: a flow node holding other nodes, kept in the order their dependencies
// give (see AddChildStage).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "flow/QuillAbstractProcessFlow.h"

class TProcessFlowCategory : public TQuillAbstractProcessFlow {
 public:
  TProcessFlowCategory(std::string name, std::string caption, std::string description, std::string inputDesc,
                       std::string outputDesc);
  ~TProcessFlowCategory() override;

  std::string InputDescription() override { return FInputDesc; }
  std::string OutputDescription() override { return FOutputDesc; }
  bool CanRun() override { return !FChildren.empty(); }
  bool IsCategory() override { return true; }
  bool UpdateFlowState() override;
  std::int32_t GetChildStageCount() override { return static_cast<std::int32_t>(FChildren.size()); }
  TComPtr<IDispatch> GetChildStage(std::int32_t index) override;
  void ClearChildren() override { RemoveAllChildren(); }
  // Inserts the flow where a bisection by dependency puts it (the comparison is not a total
  // order; the position is what the search gives) and becomes its parent. A flow that is
  // this category or one above it, or that would make a run wait for itself, is refused.
  void AddChildStage(TComPtr<IDispatch> flow) override;

  TFlowRunResult DoRunStage(TComPtr<IDispatch> runner, bool allStages, bool wholeStage, bool thisStage) override;
  bool ThisStage_OutputExists() override;
  TFlowDateTime ThisStage_DateTimeUpdated() override;
  void BeforeStart() override;

  // True when a child that can run lists `flow` among its own dependencies.
  bool IsDependencyOfRunnableSibling(IDispatch* flow);

 private:
  void RemoveAllChildren();
  std::size_t InsertPosition(IDispatch* flow);

  std::vector<TComPtr<IDispatch>> FChildren;
  std::string FInputDesc;
  std::string FOutputDesc;
};
