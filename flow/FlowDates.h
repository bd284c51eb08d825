// Date-times of the flow on the host's day numbers (see TFlowDateTime).
#pragma once

#include <ctime>
#include <string>

#include "flow/FlowTypes.h"

namespace flow_dates {

// The later of two dates, where 0 is no date: `a` when `b` is 0, `b` when `a` is 0, else the
// larger (`b` when they are equal).
TFlowDateTime MaxDate(TFlowDateTime a, TFlowDateTime b);
// A moment of the system clock as the host's day number in local time.
TFlowDateTime FromTime(std::time_t seconds, long nanoseconds = 0);
// The current local date-time.
TFlowDateTime Now();
// The last-write time of a file, or 0 when it does not exist.
TFlowDateTime FileDateTime(const std::string& path);

}  // namespace flow_dates
