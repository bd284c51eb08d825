// The simulated host's flow runner (IProcessFlowRunner), handed to a flow's run operations.
// Every call the flow makes on it is in the host's event log; it can stop a flow as soon as
// a named stage starts its work, as a user pressing the host's stop button would.
#pragma once

#include <string>
#include <vector>

#include "hostsim/SimObject.h"

struct TSimReportSummaryLine {
  std::string Group;
  std::string Item;
  std::string Value;
  std::string ReportPath;
};

class TSimProcessFlowRunner : public TSimObject {
 public:
  explicit TSimProcessFlowRunner(std::shared_ptr<THostEventLog> log)
      : TSimObject(std::move(log), "ProcessFlowRunner") {}

  // Calls Stop on `flow` when the stage named `stageName` starts its work.
  void StopWhenStageStarts(TComPtr<IDispatch> flow, std::string stageName);
  // The device link the runner answers (none unless set).
  void SetDeviceLink(TComPtr<IDispatch> link) { FDeviceLink = std::move(link); }

  // The names of the stages that started, in order.
  const std::vector<std::string>& StartedStages() const { return FStartedStages; }
  const std::vector<TSimReportSummaryLine>& SummaryLines() const { return FSummaryLines; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void StageStarts(TComPtr<IDispatch> stage);
  void ReportSummaryLine(std::string group, std::string item, std::string value, std::string reportPath);
  void RunBegins() {}
  void RunEnds() {}
  TComPtr<IDispatch> DeviceLink() { return FDeviceLink; }

  TComPtr<IDispatch> FStopFlow;
  std::string FStopAtStage;
  TComPtr<IDispatch> FDeviceLink;
  std::vector<std::string> FStartedStages;
  std::vector<TSimReportSummaryLine> FSummaryLines;
};
