#include "platform/WindowMessages.h"

#include <deque>
#include <map>
#include <memory>

#include "platform/Module.h"

namespace platform {

namespace {

struct TMessageWindow {
  TMessageHandler Handler;
  bool Hosted = false;  // the hosting process owns the window and its queue
};

std::map<TWindowHandle, std::shared_ptr<TMessageWindow>>& Windows() {
  static std::map<TWindowHandle, std::shared_ptr<TMessageWindow>> windows;
  return windows;
}

std::deque<TWindowMessage>& LocalQueue() {
  static std::deque<TWindowMessage> queue;
  return queue;
}

template <class Fn>
Fn HostedExport(const char* name) {
  return reinterpret_cast<Fn>(FindProcessExport(name));
}

std::intptr_t Deliver(const TWindowMessage& message) {
  const auto it = Windows().find(message.Window);
  if (it == Windows().end()) return 0;
  const std::shared_ptr<TMessageWindow> window = it->second;  // the handler may deallocate it
  return window->Handler ? window->Handler(message) : 0;
}

// The window procedure the hosting process calls for the windows it keeps for us.
std::intptr_t HostedWindowProc(void*, std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                               std::intptr_t lParam) {
  return Deliver({window, message, wParam, lParam});
}

TWindowHandle NextLocalHandle() {
  static TWindowHandle next = 0x7F000000;
  return next += 2;
}

}  // namespace

TWindowHandle AllocateMessageWindow(TMessageHandler handler) {
  auto window = std::make_shared<TMessageWindow>();
  window->Handler = std::move(handler);
  TWindowHandle handle = 0;
  static const auto allocate = HostedExport<TDesktopAllocateWindowFn>(kDesktopAllocateWindowExport);
  if (allocate != nullptr) handle = allocate(&HostedWindowProc, nullptr);
  window->Hosted = handle != 0;
  if (handle == 0) handle = NextLocalHandle();
  Windows()[handle] = std::move(window);
  return handle;
}

void DeallocateMessageWindow(TWindowHandle handle) {
  const auto it = Windows().find(handle);
  if (it == Windows().end()) return;
  const bool hosted = it->second->Hosted;
  Windows().erase(it);
  static const auto deallocate = HostedExport<TDesktopDeallocateWindowFn>(kDesktopDeallocateWindowExport);
  if (hosted && deallocate != nullptr) deallocate(handle);
}

bool PostWindowMessage(TWindowHandle handle, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto it = Windows().find(handle);
  if (it != Windows().end() && !it->second->Hosted) {
    LocalQueue().push_back({handle, message, wParam, lParam});
    return true;
  }
  static const auto post = HostedExport<TDesktopPostMessageFn>(kDesktopPostMessageExport);
  return post != nullptr && post(handle, message, wParam, lParam) != 0;
}

std::intptr_t SendWindowMessage(TWindowHandle handle, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
  if (Windows().count(handle) != 0) return Deliver({handle, message, wParam, lParam});
  static const auto send = HostedExport<TDesktopSendMessageFn>(kDesktopSendMessageExport);
  return send != nullptr ? send(handle, message, wParam, lParam) : 0;
}

void DeliverPostedMessages() {
  std::deque<TWindowMessage> due;
  due.swap(LocalQueue());
  for (const TWindowMessage& message : due) Deliver(message);
}

}  // namespace platform
