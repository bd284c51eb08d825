// The host's message pump as a platform call. Long work (a running tool, a download) calls
// ProcessMessages between steps. A pump installed with SetMessagePump comes first; otherwise
// the desktop of the hosting process runs (its QuillDesktop_ProcessMessages export, see
// Desktop.h): under the simulated host that delivers posted window messages and runs due timers
// and queued actions. Messages posted to windows kept here (WindowMessages.h) come first.
#pragma once

#include <functional>

namespace platform {

using MessagePump = std::function<void()>;

// Runs the installed pump once, else the hosting process's one (nothing when neither exists).
void ProcessMessages();
// Installs `pump` and returns the previous one.
MessagePump SetMessagePump(MessagePump pump);
// Dispatches the calling thread's pending paint messages only, so that the host's windows
// repaint before long blocking work; a quit request met there stays pending. Under a hosting
// process this is its QuillDesktop_ProcessPaintMessages export (nothing when there is none).
void ProcessPaintMessages();

}  // namespace platform
