// The values a flow passes to the host as small integers: the result of a run and the state
// of a node's output.
#pragma once

#include <cstdint>

enum class TFlowRunResult : std::int32_t {
  eFlowRun_DidNotRun = 0,
  eFlowRun_Cancelled = 1,
  eFlowRun_Failure = 2,
  eFlowRun_Success = 3,
};

enum class TProcessFlowState : std::int32_t {
  eFlowState_UpToDate = 0,
  eFlowState_OutOfDate = 1,
  eFlowState_Missing = 2,
  eFlowState_None = 3,
};

// The host's date-time: days since 30 December 1899, the fraction is the local time of day;
// 0 means no date.
using TFlowDateTime = double;
