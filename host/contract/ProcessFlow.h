// The process flow: the host drives every flow object through IProcessFlow; flow objects
// talk to each other through IProcessFlow_Internal and IProcessFlow_CustomEventsOnly; the
// host's runner (IProcessFlowRunner) is told how a run goes.
#pragma once

#include "host/contract/DispId.h"

enum class ProcessFlowId : DISPID {
  StageName = 503705,
  StageCaption = 503706,
  StageDescription = 503707,
  InputDescription = 503708,
  OutputDescription = 503709,
  CanRun = 503710,
  IsCategory = 503711,
  Run = 503712,
  RunIfOutOfDate = 503713,
  RunAll = 503714,
  RunWholeStage = 503715,
  Stop = 503716,
  UpdateFlowState = 503717,
  FlowState = 503718,
  IsRunning = 503719,
  RunningStage = 503720,
  LastRunResult = 503721,
  ClearLastRunResult = 503722,
  ProjectChanged = 503723,
  SetBasePath = 503724,
  GetBasePath = 503725,
  CanEditProperties = 503726,
  EditProperties = 503727,
  ReportCount = 503728,
  ReportPath = 503729,
  GetParentStage = 503730,
  SetParentStage = 503731,
  GetChildStageCount = 503732,
  GetChildStage = 503733,
  ClearChildren = 503734,
  AddChildStage = 503735,
  GetDependenciesCount = 503736,
  GetDependency = 503737,
  ClearDependencies = 503738,
  AddDependency = 503739,
};

enum class ProcessFlowInternalId : DISPID {
  RunStage = 509011,
  BeginRun = 509012,
  EndRun = 509013,
  DoBeginRun = 509014,
  DoEndRun = 509015,
  SetLastRunResult = 509016,
  ThisStage_OutputExists = 509017,
  ThisStage_DateTimeUpdated = 509018,
  RunDependencies = 509019,
  Dependencies_OutputExist = 509020,
  Dependencies_DateTimeUpdated = 509021,
  Dependencies_UpToDate = 509022,
};

enum class ProcessFlowCustomEventsId : DISPID {
  BeforeStart = 509023,
};

enum class ProcessFlowRunnerId : DISPID {
  StageStarts = 503740,
  ReportSummaryLine = 503741,
  RunBegins = 503743,
  RunEnds = 503744,
  DeviceLink = 503746,
};

// The device a flow run is for, as the runner links it (ProcessFlowRunnerId::DeviceLink).
enum class DeviceLinkId : DISPID {
  FamilyName = 504083,
};
