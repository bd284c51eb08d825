// The host's message pump as a platform call. Long work (a running tool, a download) calls
// ProcessMessages between steps. A pump installed with SetMessagePump comes first; otherwise
// the desktop of the hosting process runs (its QuillDesktop_ProcessMessages export, see
// Desktop.h): under the simulated host that delivers posted window messages and runs due timers
// and queued actions. Without either, messages posted to windows kept here (WindowMessages.h)
// are delivered, and on Windows the calling thread's message queue is dispatched (PeekMessage,
// DispatchMessage), which also delivers what is posted to the hidden message windows later.
#pragma once

#include <functional>

namespace platform {

using MessagePump = std::function<void()>;

// Runs the installed pump once, else the hosting process's one, else the system's (Windows).
void ProcessMessages();
// Installs `pump` and returns the previous one.
MessagePump SetMessagePump(MessagePump pump);
// Dispatches the calling thread's pending paint messages only, so that the host's windows
// repaint before long blocking work; a quit request met there stays pending. Under a hosting
// process this is its QuillDesktop_ProcessPaintMessages export; without one, nothing on POSIX,
// the thread's WM_PAINT messages on Windows.
void ProcessPaintMessages();

}  // namespace platform
