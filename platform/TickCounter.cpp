/*
 * Provides the millisecond tick counter. Every reading goes through one clock function, chosen on
 * first use: the running process's exported clock when it has one, otherwise the system's
 * monotonic clock. Waits spin on that counter and yield between checks.
 */
#include "platform/TickCounter.h"

#ifdef _WIN32
#include "platform/WindowsHeaders.h"
#else
#include <time.h>
#endif

#include <thread>

#include "platform/Module.h"

namespace platform {

std::uint64_t SystemTickCount64() {
#ifdef _WIN32
  return GetTickCount64();
#else
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
#endif
}

namespace {

TTickCountFn TickSource() {
  // A function-local static, so the export is looked up once and every later call reuses the
  // chosen pointer.
  static const TTickCountFn source = [] {
    auto provided = reinterpret_cast<TTickCountFn>(FindProcessExport(kTickCountExport));
    return provided != nullptr ? provided : &SystemTickCount64;
  }();
  return source;
}

}  // namespace

std::uint64_t TickCount64() { return TickSource()(); }

// Keeps the low 32 bits of the 64-bit count, so it wraps after 2^32 ms.
std::uint32_t TickCount() { return static_cast<std::uint32_t>(TickCount64()); }

void YieldProcessor() { std::this_thread::yield(); }

void WaitTicks(std::uint64_t milliseconds) {
  const std::uint64_t start = TickCount64();
  while (TickCount64() - start < milliseconds) YieldProcessor();
}

}  // namespace platform
