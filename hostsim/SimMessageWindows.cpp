/*
 * Keeps the host's and the plug-in's message windows as handlers keyed by handle, plus one queue
 * of posted messages. Post checks the window and queues the message; Send and DeliverPosted both
 * go through Deliver, which looks the handler up at delivery time, so a window destroyed before
 * its turn gets nothing. The exported C functions reach these through THostSim::Current() and
 * answer 0 when no host is current.
 */
#include "hostsim/SimMessageWindows.h"

#include "hostsim/HostSim.h"
#include "platform/Export.h"

std::intptr_t TSimMessageWindows::AddWindow(THandler handler) {
  // Handles step by 2 from the starting value and are never reused, so the first window gets the
  // start plus 2, and a destroyed handle stays unknown to later posts.
  FNextHandle += 2;
  FWindows[FNextHandle] = std::make_shared<THandler>(std::move(handler));
  return FNextHandle;
}

std::intptr_t TSimMessageWindows::AllocateForPlugin(platform::TDesktopWindowProc proc, void* context) {
  // Adapts the plug-in's C procedure to a handler: the captured context first, then the message's
  // four fields.
  return AddWindow([proc, context](const platform::TWindowMessage& m) {
    return proc(context, m.Window, m.Message, m.WParam, m.LParam);
  });
}

void TSimMessageWindows::DestroyWindow(std::intptr_t window) { FWindows.erase(window); }

void TSimMessageWindows::Record(const char* what, const platform::TWindowMessage& message) {
  FLog->Add({"Desktop",
             0,
             {what, std::to_string(message.Window), std::to_string(message.Message), std::to_string(message.WParam),
              std::to_string(message.LParam)},
             {true, false, false, false, false}});
}

bool TSimMessageWindows::Post(const platform::TWindowMessage& message) {
  // A message to an unknown window is neither logged nor queued, and the caller gets false.
  if (!Exists(message.Window)) return false;
  Record("PostMessage", message);
  FQueue.push_back(message);
  return true;
}

std::intptr_t TSimMessageWindows::Send(const platform::TWindowMessage& message) {
  // Unlike Post, a send is logged even when the window does not exist; Deliver then answers 0.
  Record("SendMessage", message);
  return Deliver(message);
}

std::intptr_t TSimMessageWindows::Deliver(const platform::TWindowMessage& message) {
  const auto it = FWindows.find(message.Window);
  if (it == FWindows.end()) return 0;
  const std::shared_ptr<THandler> handler = it->second;  // the window may go while it handles the message
  return (*handler)(message);
}

void TSimMessageWindows::DeliverPosted() {
  std::deque<platform::TWindowMessage> due;
  // Swapping the queue out first means messages that handlers post during this loop land in the
  // fresh FQueue and wait for the next run.
  due.swap(FQueue);
  for (const platform::TWindowMessage& message : due) {
    if (!Exists(message.Window)) continue;
    Record("DeliverMessage", message);
    Deliver(message);
  }
}

// ---- the desktop exports of the running process for window messages ----

QUILL_EXPORT std::intptr_t QuillDesktop_AllocateMessageWindow(platform::TDesktopWindowProc proc, void* context) {
  THostSim* host = THostSim::Current();
  return host != nullptr && proc != nullptr ? host->MessageWindows().AllocateForPlugin(proc, context) : 0;
}

QUILL_EXPORT void QuillDesktop_DeallocateMessageWindow(std::intptr_t window) {
  if (THostSim* host = THostSim::Current()) host->MessageWindows().DestroyWindow(window);
}

QUILL_EXPORT int QuillDesktop_PostMessage(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
  THostSim* host = THostSim::Current();
  return host != nullptr && host->MessageWindows().Post({window, message, wParam, lParam}) ? 1 : 0;
}

QUILL_EXPORT std::intptr_t QuillDesktop_SendMessage(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                                    std::intptr_t lParam) {
  THostSim* host = THostSim::Current();
  return host != nullptr ? host->MessageWindows().Send({window, message, wParam, lParam}) : 0;
}

// Each export must match the function-pointer type the plug-in side calls it through, so a
// signature change fails the build here.
static_assert(std::is_same_v<decltype(&QuillDesktop_AllocateMessageWindow), platform::TDesktopAllocateWindowFn>);
static_assert(std::is_same_v<decltype(&QuillDesktop_DeallocateMessageWindow), platform::TDesktopDeallocateWindowFn>);
static_assert(std::is_same_v<decltype(&QuillDesktop_PostMessage), platform::TDesktopPostMessageFn>);
static_assert(std::is_same_v<decltype(&QuillDesktop_SendMessage), platform::TDesktopSendMessageFn>);
