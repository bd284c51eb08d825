#include "platform/LocalTime.h"

namespace platform {

long LocalUtcOffsetSeconds(std::time_t moment) {
  std::tm local{};
  if (localtime_r(&moment, &local) == nullptr) return 0;
  return local.tm_gmtoff;
}

}  // namespace platform
