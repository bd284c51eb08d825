/*
 * Runs timers on a virtual clock, FNow. Timers sit in a map keyed by ids handed out from 1, so id
 * 0 can mark "none". Each timer keeps its next Due time, and Advance fires due timers one by one,
 * rescheduling each before calling its handler.
 */
#include "hostsim/SimTimerManager.h"

#include "host/HostManagers.h"
#include "host/TimerHandler.h"
#include "host/Variant.h"
#include "host/contract/Handlers.h"

bool TSimTimerManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimTimerManager> table{
      {TimerManagerId::AddHandler, Op<&TSimTimerManager::AddHandler>},
      {TimerManagerId::RemoveHandler, Op<&TSimTimerManager::RemoveHandler>},
      {TimerManagerId::SetEnabled, Op<&TSimTimerManager::SetEnabled>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

std::uint32_t TSimTimerManager::AddHandler(TComPtr<IDispatch> handler, std::int32_t interval, bool enabled) {
  const std::uint32_t id = FNextId++;
  TTimer timer{std::move(handler), interval, enabled, 0};
  // An interval of zero or less counts as 1 ms, so a timer always lies in the future when it is
  // added.
  timer.Due = FNow + IntervalOf(timer);
  FTimers[id] = std::move(timer);
  return id;
}

void TSimTimerManager::SetEnabled(std::uint32_t id, bool enabled) {
  const auto it = FTimers.find(id);
  if (it == FTimers.end()) return;
  // Re-enabling restarts the interval from now; enabling a timer that is already enabled keeps its
  // due time.
  if (enabled && !it->second.Enabled) it->second.Due = FNow + IntervalOf(it->second);
  it->second.Enabled = enabled;
}

bool TSimTimerManager::TimerEnabled(std::uint32_t id) const {
  const auto it = FTimers.find(id);
  return it != FTimers.end() && it->second.Enabled;
}

std::int32_t TSimTimerManager::TimerInterval(std::uint32_t id) const {
  const auto it = FTimers.find(id);
  return it != FTimers.end() ? it->second.Interval : 0;
}

void TSimTimerManager::Advance(std::uint64_t ms) {
  const std::uint64_t until = FNow + ms;
  for (;;) {
    // The earliest enabled timer due by `until` (ties go to the older timer).
    std::uint32_t nextId = 0;
    // This sentinel, one past `until`, means only timers due by `until` are picked; the strict
    // comparison below leaves ties to the lower id.
    std::uint64_t nextDue = until + 1;
    for (const auto& [id, timer] : FTimers)
      if (timer.Enabled && timer.Due < nextDue) {
        nextId = id;
        nextDue = timer.Due;
      }
    if (nextId == 0) break;
    // The clock jumps to the fire time before the handler runs. For example, a 100 ms timer added
    // at 0 and then Advance(250) fires at 100 and 200 and ends at 250.
    FNow = nextDue;
    TTimer& timer = FTimers[nextId];
    // The rescan on each pass also catches timers a handler adds or re-enables that fall due by
    // `until`.
    timer.Due = FNow + IntervalOf(timer);
    const TComPtr<IDispatch> handler = timer.Handler;  // the handler may remove its timer
    Log().Add({"TimerHandler", DispIdOf(TimerHandlerId::HandleTimer), {std::to_string(nextId)}, {false}});
    TVariant argument(nextId);
    DISPPARAMS call{argument.Ptr(), nullptr, 1, 0};
    if (handler)
      handler->Invoke(DispIdOf(TimerHandlerId::HandleTimer), IID_NULL, 0, DISPATCH_METHOD, &call, nullptr, nullptr,
                      nullptr);
  }
  FNow = until;
}
