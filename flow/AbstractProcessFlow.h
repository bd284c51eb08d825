// TAbstractProcessFlow: a node of a process flow as the host drives it (IProcessFlow, in slot
// order), service name "ProcessFlow". Results that are enumerations travel as integers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "flow/FlowTypes.h"
#include "host/SupportService.h"
#include "host/contract/ProcessFlow.h"

// The flow operations are pure virtuals that a concrete stage supplies; the host reaches this node
// through DispatchTable() under the one name in kServiceNames, calling the members in the order of
// the IProcessFlow slots.
class TAbstractProcessFlow : public THostVisible<TAbstractProcessFlow, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"ProcessFlow"};
  static const TDispatchTable<TAbstractProcessFlow>& DispatchTable();

  // The five text members give the host the stage's name, caption, description and the
  // descriptions of its input and output.
  virtual std::string StageName() = 0;
  virtual std::string StageCaption() = 0;
  virtual std::string StageDescription() = 0;
  virtual std::string InputDescription() = 0;
  virtual std::string OutputDescription() = 0;
  virtual bool CanRun() = 0;
  virtual bool IsCategory() = 0;
  // The four run operations take the host's runner object and return a TFlowRunResult; the host
  // receives that result only as an integer, through the private Op wrappers below.
  virtual TFlowRunResult Run(TComPtr<IDispatch> runner) = 0;
  virtual TFlowRunResult RunIfOutOfDate(TComPtr<IDispatch> runner) = 0;
  virtual TFlowRunResult RunAll(TComPtr<IDispatch> runner) = 0;
  virtual TFlowRunResult RunWholeStage(TComPtr<IDispatch> runner) = 0;
  virtual void Stop() = 0;
  // UpdateFlowState reports success as a bool, while FlowState returns the state itself, which the
  // host reads as an integer through FlowStateOp.
  virtual bool UpdateFlowState() = 0;
  virtual TProcessFlowState FlowState() = 0;
  virtual bool IsRunning() = 0;
  virtual TComPtr<IDispatch> RunningStage() = 0;
  virtual TFlowRunResult LastRunResult() = 0;
  virtual void ClearLastRunResult() = 0;
  virtual void ProjectChanged(const std::string& path) = 0;
  virtual void SetBasePath(const std::string& path) = 0;
  virtual std::string GetBasePath() = 0;
  virtual bool CanEditProperties() = 0;
  virtual void EditProperties() = 0;
  // ReportCount and ReportPath expose the stage's report files by count and index.
  virtual std::int32_t ReportCount() = 0;
  virtual std::string ReportPath(std::int32_t index) = 0;
  // The parent, child and dependency links are read by count and index and set one flow at a time,
  // each flow held as an IDispatch pointer.
  virtual TComPtr<IDispatch> GetParentStage() = 0;
  virtual void SetParentStage(TComPtr<IDispatch> flow) = 0;
  virtual std::int32_t GetChildStageCount() = 0;
  virtual TComPtr<IDispatch> GetChildStage(std::int32_t index) = 0;
  virtual void ClearChildren() = 0;
  virtual void AddChildStage(TComPtr<IDispatch> flow) = 0;
  virtual std::int32_t GetDependenciesCount() = 0;
  virtual TComPtr<IDispatch> GetDependency(std::int32_t index) = 0;
  virtual void ClearDependencies() = 0;
  virtual void AddDependency(TComPtr<IDispatch> flow) = 0;

 private:
  // The operations whose results the host receives as integers.
  std::int32_t RunOp(TComPtr<IDispatch> runner) { return static_cast<std::int32_t>(Run(std::move(runner))); }
  // Each Op wrapper casts the enumeration to its underlying integer value, so the host's numbering
  // has to match the enumerators of TFlowRunResult and TProcessFlowState.
  std::int32_t RunIfOutOfDateOp(TComPtr<IDispatch> runner) {
    return static_cast<std::int32_t>(RunIfOutOfDate(std::move(runner)));
  }
  std::int32_t RunAllOp(TComPtr<IDispatch> runner) { return static_cast<std::int32_t>(RunAll(std::move(runner))); }
  std::int32_t RunWholeStageOp(TComPtr<IDispatch> runner) {
    return static_cast<std::int32_t>(RunWholeStage(std::move(runner)));
  }
  // The host sees the state only as this integer, never as the enumeration type.
  std::int32_t FlowStateOp() { return static_cast<std::int32_t>(FlowState()); }
  std::int32_t LastRunResultOp() { return static_cast<std::int32_t>(LastRunResult()); }
};
