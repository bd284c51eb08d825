#include "tests/flow/TestClock.h"

#include <time.h>

#include <atomic>
#include <type_traits>

#include "platform/Export.h"
#include "platform/TickCounter.h"

namespace {

std::atomic<std::uint64_t> gLead{0};

std::uint64_t MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace

namespace testing_support {

void AdvanceTestClock(std::uint64_t milliseconds) { gLead += milliseconds; }

}  // namespace testing_support

QUILL_EXPORT std::uint64_t QuillPlatform_TickCount() { return MonotonicMilliseconds() + gLead.load(); }

static_assert(std::is_same_v<decltype(&QuillPlatform_TickCount), platform::TTickCountFn>);
