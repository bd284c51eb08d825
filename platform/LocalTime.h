// The local time zone of the system.
#pragma once

#include <ctime>

namespace platform {

// How far local time is ahead of UTC at `moment`, in seconds (daylight saving included).
long LocalUtcOffsetSeconds(std::time_t moment);
// The calendar time of `moment` in the local time zone.
std::tm LocalCalendarTime(std::time_t moment);

}  // namespace platform
