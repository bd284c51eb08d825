/*
 * Answers a flow's calls on the simulated runner by dispatch ID and records what they report:
 * stage names in start order, and summary lines in arrival order. StopWhenStageStarts arms a stop.
 * Each StageStarts then asks the stage for its name, records it, and calls Stop on the armed flow
 * when the name matches without case.
 */
#include "hostsim/SimProcessFlowRunner.h"

#include "host/HostObject.h"
#include "host/contract/ProcessFlow.h"
#include "platform/Text.h"

bool TSimProcessFlowRunner::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimProcessFlowRunner> table{
      {ProcessFlowRunnerId::StageStarts, Op<&TSimProcessFlowRunner::StageStarts>},
      {ProcessFlowRunnerId::ReportSummaryLine, Op<&TSimProcessFlowRunner::ReportSummaryLine>},
      {ProcessFlowRunnerId::RunBegins, Op<&TSimProcessFlowRunner::RunBegins>},
      {ProcessFlowRunnerId::RunEnds, Op<&TSimProcessFlowRunner::RunEnds>},
      {ProcessFlowRunnerId::DeviceLink, Op<&TSimProcessFlowRunner::DeviceLink>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

void TSimProcessFlowRunner::StopWhenStageStarts(TComPtr<IDispatch> flow, std::string stageName) {
  // A later call replaces the flow and stage name armed before.
  FStopFlow = std::move(flow);
  FStopAtStage = std::move(stageName);
}

void TSimProcessFlowRunner::StageStarts(TComPtr<IDispatch> stage) {
  const std::string name = THostObject(stage).CallIfAssigned<std::string>(ProcessFlowId::StageName);
  FStartedStages.push_back(name);
  // The stage is recorded before Stop is called, so the stopping stage appears in StartedStages.
  // The armed flow is never cleared, so every later start of a matching name calls Stop again.
  if (FStopFlow && text::EqualsNoCase(name, FStopAtStage)) THostObject(FStopFlow).Call(ProcessFlowId::Stop);
}

void TSimProcessFlowRunner::ReportSummaryLine(std::string group, std::string item, std::string value,
                                              std::string reportPath) {
  FSummaryLines.push_back({std::move(group), std::move(item), std::move(value), std::move(reportPath)});
}
