// The tick counter of the flow test program: the system's monotonic clock plus a lead that a
// test adds to, so a time-out can be made to pass at a chosen moment instead of after so many
// real seconds. The program exports it under platform::kTickCountExport, which makes it the
// platform's tick counter here; time never runs slower than the real clock.
#pragma once

#include <cstdint>

namespace testing_support {

// Moves the program's clock `milliseconds` ahead.
void AdvanceTestClock(std::uint64_t milliseconds);

}  // namespace testing_support
