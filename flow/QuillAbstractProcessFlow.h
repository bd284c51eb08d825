// TQuillAbstractProcessFlow: the common implementation of every flow node. Besides
// IProcessFlow it answers IProcessFlow_Internal and IProcessFlow_CustomEventsOnly, the
// members flow objects call on each other; every call on another node goes through its
// DISPIDs (TProcessFlowRef), so a failure in one node comes back as a failure of the caller.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "flow/AbstractProcessFlow.h"
#include "flow/ProcessFlowRef.h"

class TQuillAbstractProcessFlow : public THostVisible<TQuillAbstractProcessFlow, TAbstractProcessFlow> {
 public:
  static constexpr std::array<std::string_view, 2> kServiceNames{"ProcessFlow_Internal",
                                                                 "ProcessFlow_CustomEventsOnly"};
  static const TDispatchTable<TQuillAbstractProcessFlow>& DispatchTable();

  TQuillAbstractProcessFlow(std::string name, std::string caption, std::string description);
  ~TQuillAbstractProcessFlow() override;

  // Refuses a call nested deeper than any tree of flows needs, so that a loop among flow
  // objects the host assembled ends as a failed call instead of exhausting the stack.
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                                   EXCEPINFO* excepInfo, UINT* argErr) override;

  std::string StageName() override { return FStageName; }
  std::string StageCaption() override { return FStageCaption; }
  std::string StageDescription() override { return FStageDescription; }
  TFlowRunResult Run(TComPtr<IDispatch> runner) override { return RunWithFlags(runner, true, false, false); }
  TFlowRunResult RunIfOutOfDate(TComPtr<IDispatch> runner) override {
    return RunWithFlags(runner, false, false, false);
  }
  TFlowRunResult RunAll(TComPtr<IDispatch> runner) override { return RunWithFlags(runner, true, true, true); }
  TFlowRunResult RunWholeStage(TComPtr<IDispatch> runner) override { return RunWithFlags(runner, false, true, false); }
  void Stop() override;
  TProcessFlowState FlowState() override { return FFlowState; }
  bool IsRunning() override;
  TComPtr<IDispatch> RunningStage() override;
  TFlowRunResult LastRunResult() override { return FLastResult; }
  void ClearLastRunResult() override;
  void ProjectChanged(const std::string& path) override;
  void SetBasePath(const std::string& path) override;
  std::string GetBasePath() override { return FBasePath; }
  bool CanEditProperties() override { return false; }
  void EditProperties() override {}
  std::int32_t ReportCount() override { return 0; }
  std::string ReportPath(std::int32_t) override { return {}; }
  TComPtr<IDispatch> GetParentStage() override { return TComPtr<IDispatch>(FParent); }
  void SetParentStage(TComPtr<IDispatch> flow) override;
  std::int32_t GetDependenciesCount() override { return static_cast<std::int32_t>(FDependencies.size()); }
  TComPtr<IDispatch> GetDependency(std::int32_t index) override;
  void ClearDependencies() override { FDependencies.clear(); }
  void AddDependency(TComPtr<IDispatch> flow) override;

  virtual TFlowRunResult DoRunStage(TComPtr<IDispatch> runner, bool allStages, bool wholeStage, bool thisStage) = 0;
  virtual TComPtr<IDispatch> GetProject();
  virtual TFlowRunResult RunStage(bool thisStage, bool wholeStage, bool allStages, TComPtr<IDispatch> runner);
  virtual void BeginRun();
  virtual void EndRun();
  virtual void DoBeginRun() { ClearLastRunResult(); }
  virtual void DoEndRun();
  virtual void SetLastRunResult(TFlowRunResult result);
  virtual bool ThisStage_OutputExists() = 0;
  virtual TFlowDateTime ThisStage_DateTimeUpdated() = 0;
  virtual TFlowRunResult RunDependencies(bool allStages, TComPtr<IDispatch> runner);
  virtual bool Dependencies_OutputExist();
  virtual TFlowDateTime Dependencies_DateTimeUpdated();
  virtual bool Dependencies_UpToDate();
  virtual void BeforeStart() {}

  // Messages to the host's flow log and messages panel, with this stage as their source.
  void LogLine(const std::string& text);
  void LogSeparator();
  // replaceMode 1 replaces the last message if it has the same class, 2 the last message of
  // the same class; other values add a message.
  void PostMessage(const std::string& messageClass, const std::string& text, std::int32_t imageIndex,
                   std::int32_t replaceMode, const std::string& callBackProcess, const std::string& details);
  void AddError(const std::string& text, std::int32_t replaceMode = 0, const std::string& details = {},
                const std::string& callBackProcess = {});
  void AddWarning(const std::string& text, std::int32_t replaceMode = 0, const std::string& details = {},
                  const std::string& callBackProcess = {});
  void AddInfo(const std::string& text, std::int32_t replaceMode = 0, const std::string& details = {},
               const std::string& callBackProcess = {});
  void AddProgress(const std::string& text, std::int32_t replaceMode = 0, const std::string& details = {},
                   const std::string& callBackProcess = {});

 protected:
  bool HasParent() const { return FParent != nullptr; }
  TProcessFlowRef Parent() const { return TProcessFlowRef(FParent); }
  TProcessFlowRef Child(std::int32_t index) { return TProcessFlowRef(GetChildStage(index)); }
  const std::vector<TComPtr<IDispatch>>& Dependencies() const { return FDependencies; }
  bool Running() const { return FRunning; }
  bool Cancelled() const { return FCancelled; }
  void SetFlowState(TProcessFlowState state) { FFlowState = state; }
  const std::string& ProjectPath() const { return FProjectPath; }

 private:
  TFlowRunResult RunWithFlags(const TComPtr<IDispatch>& runner, bool thisStage, bool wholeStage, bool allStages);
  void PostKind(const char* messageClass, std::int32_t imageIndex, const std::string& text, std::int32_t replaceMode,
                const std::string& details, const std::string& callBackProcess);
  static void ShowInStatusBar(const std::string& text);

  // The internal members as the dispatch table reaches them (enumerations as integers).
  std::int32_t RunStageOp(bool thisStage, bool wholeStage, bool allStages, TComPtr<IDispatch> runner) {
    return static_cast<std::int32_t>(RunStage(thisStage, wholeStage, allStages, std::move(runner)));
  }
  void SetLastRunResultOp(std::int32_t result) { SetLastRunResult(static_cast<TFlowRunResult>(result)); }
  std::int32_t RunDependenciesOp(bool allStages, TComPtr<IDispatch> runner) {
    return static_cast<std::int32_t>(RunDependencies(allStages, std::move(runner)));
  }

  std::string FStageName;
  std::string FStageCaption;
  std::string FStageDescription;
  std::string FBasePath;
  IDispatch* FParent = nullptr;  // the category holding this node; not owned
  std::vector<TComPtr<IDispatch>> FDependencies;
  bool FRunning = false;
  bool FCancelled = false;
  TFlowRunResult FLastResult = TFlowRunResult::eFlowRun_DidNotRun;
  TProcessFlowState FFlowState = TProcessFlowState::eFlowState_Missing;
  std::string FProjectPath;
};
