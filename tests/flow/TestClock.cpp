/*
 * Supplies the program's exported tick counter: the system's 64-bit tick count plus an atomic lead
 * that only AdvanceTestClock changes, by adding to it, so tests can move time forward but never
 * back.
 */
#include "tests/flow/TestClock.h"

#include <atomic>
#include <type_traits>

#include "platform/Export.h"
#include "platform/TickCounter.h"

namespace {

std::atomic<std::uint64_t> gLead{0};

}  // namespace

namespace testing_support {

void AdvanceTestClock(std::uint64_t milliseconds) { gLead += milliseconds; }

}  // namespace testing_support

QUILL_EXPORT std::uint64_t QuillPlatform_TickCount() { return platform::SystemTickCount64() + gLead.load(); }

static_assert(std::is_same_v<decltype(&QuillPlatform_TickCount), platform::TTickCountFn>);
