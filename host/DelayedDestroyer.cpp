/*
 * Hands a control to a hidden message window so that a later run of the message pump destroys it.
 */
#include "host/DelayedDestroyer.h"

void TDelayedDestroyer::Schedule(std::unique_ptr<widgets::TControl> object) {
  auto* destroyer = new TDelayedDestroyer(std::move(object));
  // If posting fails, no message will ever arrive, so the destroyer and its object are freed at
  // once.
  if (!platform::PostWindowMessage(destroyer->FHandle, kReleaseMessage)) delete destroyer;
}

TDelayedDestroyer::TDelayedDestroyer(std::unique_ptr<widgets::TControl> object)
    : FObjectToDestroy(std::move(object)) {
  FHandle = platform::AllocateMessageWindow([this](const platform::TWindowMessage& m) { return HandleMessage(m); });
}

TDelayedDestroyer::~TDelayedDestroyer() {
  FObjectToDestroy.reset();
  platform::DeallocateMessageWindow(FHandle);
}

std::intptr_t TDelayedDestroyer::HandleMessage(const platform::TWindowMessage& message) {
  if (message.Message != kReleaseMessage) return 0;
  // The destructor frees the object before the hidden window, so no member may be used after this
  // line.
  delete this;
  return 0;
}
