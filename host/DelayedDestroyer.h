// TDelayedDestroyer: destroys an object later, from the message loop. It makes a hidden
// message window, posts itself the release message there, and when the pump delivers it
// destroys the object and then itself. Forms that must not go while the host is inside a call
// of theirs leave this way.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/WindowMessages.h"
#include "widgets/Control.h"

class TDelayedDestroyer {
 public:
  static constexpr std::uint32_t kReleaseMessage = 0xB021;

  // Takes the object; a later pump run destroys it, never this call (unless the message
  // cannot be posted at all, when it goes at once rather than never).
  static void Schedule(std::unique_ptr<widgets::TControl> object);

  TDelayedDestroyer(const TDelayedDestroyer&) = delete;
  TDelayedDestroyer& operator=(const TDelayedDestroyer&) = delete;

 private:
  explicit TDelayedDestroyer(std::unique_ptr<widgets::TControl> object);
  ~TDelayedDestroyer();
  std::intptr_t HandleMessage(const platform::TWindowMessage& message);

  platform::TWindowHandle FHandle = 0;
  std::unique_ptr<widgets::TControl> FObjectToDestroy;
};
