/*
 * Converts clock and file times to the host's day numbers: a double that counts days from 30
 * December 1899, whose fraction is the local time of day. FromTime does all the arithmetic, while
 * Now and FileDateTime only split their source into whole seconds and nanoseconds. A value of 0
 * stands for no date.
 */
#include "flow/FlowDates.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/LocalTime.h"

namespace flow_dates {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Days from 30 December 1899 to 1 January 1970.
constexpr double kUnixEpochDay = 25569.0;

}  // namespace

TFlowDateTime MaxDate(TFlowDateTime a, TFlowDateTime b) {
  // The check on b comes first, so two zero dates give 0.
  if (b == 0) return a;
  if (a == 0) return b;
  return a > b ? a : b;
}

TFlowDateTime FromTime(std::time_t seconds, long nanoseconds) {
  // The local time of day counted as if it were UTC: the host's day numbers carry no zone.
  const double localSeconds = static_cast<double>(seconds) +
                              static_cast<double>(platform::LocalUtcOffsetSeconds(seconds)) +
                              static_cast<double>(nanoseconds) / 1e9;
  // For example, Unix second 0 with a zero offset gives 25569.0, and 43200 seconds later gives
  // 25569.5.
  return kUnixEpochDay + localSeconds / kSecondsPerDay;
}

TFlowDateTime Now() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now - seconds);
  return FromTime(static_cast<std::time_t>(seconds.count()), static_cast<long>(nanoseconds.count()));
}

TFlowDateTime FileDateTime(const std::string& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  // A missing or unreadable file gives 0, the value for no date.
  if (error) return 0;
  const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
  // floor, rather than a truncating cast, keeps the nanosecond part between 0 and one second even
  // for times before 1970.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
  return FromTime(static_cast<std::time_t>(seconds.count()), static_cast<long>(nanoseconds.count()));
}

}  // namespace flow_dates
