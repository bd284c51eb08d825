// Another flow object (or this one) as a flow reaches it: through its DISPIDs, so that a
// failed call comes back as EHostCallFailed and travels on as this flow's own failure.
// TProcessFlowRunner is the host's runner of the current run; without one every call is
// skipped.
#pragma once

#include <cstdint>
#include <string>

#include "flow/FlowTypes.h"
#include "host/HostObject.h"
#include "host/contract/ProcessFlow.h"
#include "host/contract/SupportService.h"

// Each member forwards to one DISPID of the wrapped object and converts its result. Integer
// results are cast straight to the flow enums, so the host must use their numbering.
class TProcessFlowRef : public THostObject {
 public:
  using THostObject::THostObject;

  std::string StageName() const { return Call<std::string>(ProcessFlowId::StageName); }
  bool CanRun() const { return Call<bool>(ProcessFlowId::CanRun); }
  void Stop() const { Call(ProcessFlowId::Stop); }
  bool UpdateFlowState() const { return Call<bool>(ProcessFlowId::UpdateFlowState); }
  // The host's int32 is read with TProcessFlowState's numbering, from 0 for UpToDate to 3 for
  // None.
  TProcessFlowState FlowState() const {
    return static_cast<TProcessFlowState>(Call<std::int32_t>(ProcessFlowId::FlowState));
  }
  bool IsRunning() const { return Call<bool>(ProcessFlowId::IsRunning); }
  TComPtr<IDispatch> RunningStage() const { return Call<TComPtr<IDispatch>>(ProcessFlowId::RunningStage); }
  // The host's int32 is read with TFlowRunResult's numbering, from 0 for DidNotRun to 3 for
  // Success.
  TFlowRunResult LastRunResult() const {
    return static_cast<TFlowRunResult>(Call<std::int32_t>(ProcessFlowId::LastRunResult));
  }
  void ClearLastRunResult() const { Call(ProcessFlowId::ClearLastRunResult); }
  void ProjectChanged(const std::string& path) const { Call(ProcessFlowId::ProjectChanged, path); }
  void SetBasePath(const std::string& path) const { Call(ProcessFlowId::SetBasePath, path); }
  TComPtr<IDispatch> GetParentStage() const { return Call<TComPtr<IDispatch>>(ProcessFlowId::GetParentStage); }
  void SetParentStage(const TComPtr<IDispatch>& parent) const { Call(ProcessFlowId::SetParentStage, parent); }
  std::int32_t GetChildStageCount() const { return Call<std::int32_t>(ProcessFlowId::GetChildStageCount); }
  TComPtr<IDispatch> GetChildStage(std::int32_t index) const {
    return Call<TComPtr<IDispatch>>(ProcessFlowId::GetChildStage, index);
  }
  std::int32_t GetDependenciesCount() const { return Call<std::int32_t>(ProcessFlowId::GetDependenciesCount); }
  TComPtr<IDispatch> GetDependency(std::int32_t index) const {
    return Call<TComPtr<IDispatch>>(ProcessFlowId::GetDependency, index);
  }

  // The flags go out in the order thisStage, wholeStage, allStages, and callers must pass them in
  // that order.
  TFlowRunResult RunStage(bool thisStage, bool wholeStage, bool allStages, const TComPtr<IDispatch>& runner) const {
    return static_cast<TFlowRunResult>(
        Call<std::int32_t>(ProcessFlowInternalId::RunStage, thisStage, wholeStage, allStages, runner));
  }
  // BeginRun, EndRun, DoEndRun and the calls after them use the ProcessFlowInternalId set rather
  // than the ProcessFlowId set above.
  void BeginRun() const { Call(ProcessFlowInternalId::BeginRun); }
  void EndRun() const { Call(ProcessFlowInternalId::EndRun); }
  void DoEndRun() const { Call(ProcessFlowInternalId::DoEndRun); }
  void SetLastRunResult(TFlowRunResult result) const {
    Call(ProcessFlowInternalId::SetLastRunResult, static_cast<std::int32_t>(result));
  }
  bool ThisStage_OutputExists() const { return Call<bool>(ProcessFlowInternalId::ThisStage_OutputExists); }
  // The date comes back as a plain double in the host's date-time form, where 0 means no date.
  TFlowDateTime ThisStage_DateTimeUpdated() const {
    return Call<double>(ProcessFlowInternalId::ThisStage_DateTimeUpdated);
  }
  TFlowRunResult RunDependencies(bool allStages, const TComPtr<IDispatch>& runner) const {
    return static_cast<TFlowRunResult>(Call<std::int32_t>(ProcessFlowInternalId::RunDependencies, allStages, runner));
  }
  bool Dependencies_OutputExist() const { return Call<bool>(ProcessFlowInternalId::Dependencies_OutputExist); }
  TFlowDateTime Dependencies_DateTimeUpdated() const {
    return Call<double>(ProcessFlowInternalId::Dependencies_DateTimeUpdated);
  }
  bool Dependencies_UpToDate() const { return Call<bool>(ProcessFlowInternalId::Dependencies_UpToDate); }
  // This call uses the custom-events id set. TProcessFlowCategory::BeforeStart checks
  // SupportsService("ProcessFlow_CustomEventsOnly") before calling it.
  void BeforeStart() const { Call(ProcessFlowCustomEventsId::BeforeStart); }
  bool SupportsService(const std::string& name) const;
};

// Every runner member goes through CallIfAssigned rather than Call, unlike TProcessFlowRef.
class TProcessFlowRunner : public THostObject {
 public:
  using THostObject::THostObject;
  void RunBegins() const { CallIfAssigned(ProcessFlowRunnerId::RunBegins); }
  void RunEnds() const { CallIfAssigned(ProcessFlowRunnerId::RunEnds); }
  void StageStarts(IDispatch* stage) const {
    // The raw stage pointer is wrapped in TComPtr, the type the other object arguments in these
    // calls take.
    CallIfAssigned(ProcessFlowRunnerId::StageStarts, TComPtr<IDispatch>(stage));
  }
  void ReportSummaryLine(const std::string& group, const std::string& item, const std::string& value,
                         const std::string& reportPath) const {
    // The group, item, value and report path go to the host in that order.
    CallIfAssigned(ProcessFlowRunnerId::ReportSummaryLine, group, item, value, reportPath);
  }
  TComPtr<IDispatch> DeviceLink() const { return CallIfAssigned<TComPtr<IDispatch>>(ProcessFlowRunnerId::DeviceLink); }
};

inline bool TProcessFlowRef::SupportsService(const std::string& name) const {
  try {
    // Only EHostCallFailed is caught; any other exception still propagates to the caller.
    return Call<bool>(SupportServiceId::SupportsService, name);
  } catch (const EHostCallFailed&) {
    return false;  // an object that does not answer the question offers no service
  }
}
