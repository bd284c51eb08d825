/*
 * Creates timer handlers, registers each with the host's timer manager, and forwards the ticks the
 * manager delivers through HandleTimer to the stored callback.
 */
#include "host/TimerHandler.h"

#include "host/HostManagers.h"
#include "platform/Text.h"

const TDispatchTable<TAbstractTimerHandler>& TAbstractTimerHandler::DispatchTable() {
  static const TDispatchTable<TAbstractTimerHandler> table{
      {TimerHandlerId::HandleTimer, Op<&TAbstractTimerHandler::HandleTimer>},
  };
  return table;
}

std::unique_ptr<TTimerHandler> TTimerHandler::Create(TCallback callback, std::int32_t intervalMs, bool enabled) {
  // NewUncounted sidesteps the host's counting (AddRef and Release always return 1), so the
  // unique_ptr alone decides the lifetime.
  std::unique_ptr<TTimerHandler> handler(NewUncounted<TTimerHandler>(std::move(callback)));
  handler->FTimerID = HostTimerManager().AddHandler(TComPtr<IDispatch>(handler->AsDispatch()), intervalMs, enabled);
  return handler;
}

TTimerHandler::~TTimerHandler() {
  // An id of 0 marks a handler that holds no registration.
  if (FTimerID == 0) return;
  try {
    HostTimerManager().RemoveHandler(FTimerID);
  } catch (...) {
    // The host may already be gone; nothing is left to undo then.
  }
}

void TTimerHandler::SetEnabled(bool enabled) {
  if (FTimerID != 0) HostTimerManager().SetEnabled(FTimerID, enabled);
}

void TTimerHandler::HandleTimer(std::uint32_t timerId) {
  // An empty callback ignores the tick.
  if (FHandler) FHandler(timerId);
}
