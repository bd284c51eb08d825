/*
 * Converts a moment to local time with the thread-safe localtime variants; on failure the offset
 * is zero and the calendar time stays all zero.
 */
#include "platform/LocalTime.h"

namespace platform {

long LocalUtcOffsetSeconds(std::time_t moment) {
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &moment) != 0) return 0;
  // _mkgmtime reads the local fields as if they were UTC, so the difference is the offset.
  return static_cast<long>(_mkgmtime(&local) - moment);
#else
  if (localtime_r(&moment, &local) == nullptr) return 0;
  return local.tm_gmtoff;
#endif
}

std::tm LocalCalendarTime(std::time_t moment) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &moment);
#else
  localtime_r(&moment, &local);
#endif
  return local;
}

}  // namespace platform
