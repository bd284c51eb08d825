#include "platform/WindowMessages.h"

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#ifdef _WIN32
#include "platform/WideText.h"
#include "platform/WindowsHeaders.h"
#endif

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

bool KeptHere(TWindowHandle handle) {
  const auto it = Windows().find(handle);
  return it != Windows().end() && !it->second->Hosted;
}

#ifdef _WIN32
// Without a hosting desktop the windows are the system's: hidden message-only windows of one
// class, whose messages the thread's message loop dispatches. The system keeps their queue and
// drops what was posted to a window once it is destroyed.

LRESULT CALLBACK SystemWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto handle = reinterpret_cast<TWindowHandle>(window);
  // Messages of the window's creation and destruction, before and after we know it, are the
  // system's.
  if (Windows().count(handle) == 0) return DefWindowProcW(window, message, wParam, lParam);
  return Deliver({handle, message, wParam, lParam});
}

HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&SystemWindowProc), &module);
  return module;
}

constexpr const wchar_t* kWindowClass = L"Device_Artix7.MessageWindow";

bool RegisterWindowClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &SystemWindowProc;
  windowClass.hInstance = ThisModule();
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

TWindowHandle CreateSystemWindow() {
  static const bool registered = RegisterWindowClass();
  if (!registered) return 0;
  const HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), nullptr);
  return reinterpret_cast<TWindowHandle>(window);
}

void DestroySystemWindow(TWindowHandle handle) { DestroyWindow(reinterpret_cast<HWND>(handle)); }

// Any window of the system, ours or not; false for no window.
bool PostToSystem(TWindowHandle handle, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  return PostMessageW(reinterpret_cast<HWND>(handle), message, wParam, lParam) != 0;
}

// Any window of the system. The text of WM_SETTEXT, UTF-8 here, is the system's wide text there.
std::intptr_t SendToSystem(TWindowHandle handle, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  const HWND window = reinterpret_cast<HWND>(handle);
  if (message == wm::SetText && lParam != 0 && !KeptHere(handle)) {
    const std::wstring text = Wide(reinterpret_cast<const char*>(lParam));
    return SendMessageW(window, message, wParam, reinterpret_cast<LPARAM>(text.c_str()));
  }
  return SendMessageW(window, message, wParam, lParam);
}

// The messages waiting now for the windows kept here, taken from the thread's queue first and
// then dispatched, so that those posted meanwhile wait for the next round; each window's in the
// order posted to it. (Only a pump other than the system's needs this: the system's own loop
// dispatches them in posting order.)
void DeliverSystemPosted() {
  std::vector<MSG> due;
  std::vector<TWindowHandle> kept;
  for (const auto& [handle, window] : Windows())
    if (!window->Hosted) kept.push_back(handle);
  for (const TWindowHandle handle : kept) {
    MSG message;
    while (PeekMessageW(&message, reinterpret_cast<HWND>(handle), 0, 0, PM_REMOVE)) due.push_back(message);
  }
  for (const MSG& message : due)
    if (Windows().count(reinterpret_cast<TWindowHandle>(message.hwnd)) != 0) DispatchMessageW(&message);
}
#else
// Without a hosting desktop on POSIX the windows and their queue are kept here.

std::deque<TWindowMessage>& LocalQueue() {
  static std::deque<TWindowMessage> queue;
  return queue;
}

TWindowHandle CreateSystemWindow() {
  static TWindowHandle next = 0x7F000000;
  return next += 2;
}

void DestroySystemWindow(TWindowHandle) {}

bool PostToSystem(TWindowHandle handle, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (!KeptHere(handle)) return false;
  LocalQueue().push_back({handle, message, wParam, lParam});
  return true;
}

// A window kept here, or none (0).
std::intptr_t SendToSystem(TWindowHandle handle, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  return Deliver({handle, message, wParam, lParam});
}

void DeliverSystemPosted() {
  std::deque<TWindowMessage> due;
  due.swap(LocalQueue());
  for (const TWindowMessage& message : due) Deliver(message);
}
#endif

}  // namespace

TWindowHandle AllocateMessageWindow(TMessageHandler handler) {
  auto window = std::make_shared<TMessageWindow>();
  window->Handler = std::move(handler);
  TWindowHandle handle = 0;
  static const auto allocate = HostedExport<TDesktopAllocateWindowFn>(kDesktopAllocateWindowExport);
  if (allocate != nullptr) handle = allocate(&HostedWindowProc, nullptr);
  window->Hosted = handle != 0;
  if (handle == 0) handle = CreateSystemWindow();
  if (handle == 0) throw std::runtime_error("cannot create a message window");
  Windows()[handle] = std::move(window);
  return handle;
}

void DeallocateMessageWindow(TWindowHandle handle) {
  const auto it = Windows().find(handle);
  if (it == Windows().end()) return;
  const bool hosted = it->second->Hosted;
  Windows().erase(it);
  static const auto deallocate = HostedExport<TDesktopDeallocateWindowFn>(kDesktopDeallocateWindowExport);
  if (!hosted)
    DestroySystemWindow(handle);
  else if (deallocate != nullptr)
    deallocate(handle);
}

bool PostWindowMessage(TWindowHandle handle, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (KeptHere(handle)) return PostToSystem(handle, message, wParam, lParam);
  static const auto post = HostedExport<TDesktopPostMessageFn>(kDesktopPostMessageExport);
  if (post != nullptr) return post(handle, message, wParam, lParam) != 0;
  return PostToSystem(handle, message, wParam, lParam);
}

std::intptr_t SendWindowMessage(TWindowHandle handle, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
  if (KeptHere(handle)) return SendToSystem(handle, message, wParam, lParam);
  if (Windows().count(handle) != 0) return Deliver({handle, message, wParam, lParam});  // hosted, one of ours
  static const auto send = HostedExport<TDesktopSendMessageFn>(kDesktopSendMessageExport);
  if (send != nullptr) return send(handle, message, wParam, lParam);
  return SendToSystem(handle, message, wParam, lParam);
}

void DeliverPostedMessages() { DeliverSystemPosted(); }

}  // namespace platform
