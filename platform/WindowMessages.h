// Window messages: hidden message windows that receive messages posted to them on the message
// pump, and messages sent (delivered at once) to any window the plug-in knows by its handle.
//
// A process that hosts the plug-in and exports the C functions named below (see Desktop.h)
// owns the windows: it keeps the queue and delivers posted messages when its pump runs.
// Without such a process, on Windows each window is a hidden message-only window of the system
// (one window class) whose messages the thread's message loop dispatches, and on POSIX the
// windows and their queue are kept here; either way ProcessMessages (MessagePump.h) delivers
// the posted messages.
#pragma once

#include <cstdint>
#include <functional>

namespace platform {

using TWindowHandle = std::intptr_t;

struct TWindowMessage {
  TWindowHandle Window = 0;
  std::uint32_t Message = 0;
  std::uintptr_t WParam = 0;
  std::intptr_t LParam = 0;
};

// Message numbers as Windows numbers them.
namespace wm {
constexpr std::uint32_t SetText = 0x000C;  // LParam: the new text (a zero-terminated UTF-8 string)
constexpr std::uint32_t EraseBackground = 0x0014;
constexpr std::uint32_t GetDialogCode = 0x0087;
constexpr std::uint32_t LButtonDown = 0x0201;  // WParam: X, LParam: Y as the instruments send them
constexpr std::uint32_t RButtonDown = 0x0204;
constexpr std::uint32_t User = 0x0400;
}  // namespace wm

// A window's reaction to a message; its answer is the result of a sent message.
using TMessageHandler = std::function<std::intptr_t(const TWindowMessage& message)>;

// A hidden window that hands every message it receives to `handler`.
TWindowHandle AllocateMessageWindow(TMessageHandler handler);
// Destroys the window; its posted messages not yet delivered are dropped. A handler may
// destroy its own window while it runs.
void DeallocateMessageWindow(TWindowHandle window);
// Queues a message for the window; false when no window of that handle exists.
bool PostWindowMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam = 0,
                       std::intptr_t lParam = 0);
// Delivers a message at once and returns the window's answer (0 for an unknown window).
std::intptr_t SendWindowMessage(TWindowHandle window, std::uint32_t message, std::uintptr_t wParam = 0,
                                std::intptr_t lParam = 0);
// Delivers the messages posted so far to windows kept here (those posted meanwhile wait).
void DeliverPostedMessages();

// The exports a hosting process provides (C linkage). The window procedure is the plug-in's:
// the host calls it with the context it was given for every message of that window.
using TDesktopWindowProc = std::intptr_t (*)(void* context, std::intptr_t window, std::uint32_t message,
                                             std::uintptr_t wParam, std::intptr_t lParam);
using TDesktopAllocateWindowFn = std::intptr_t (*)(TDesktopWindowProc proc, void* context);
using TDesktopDeallocateWindowFn = void (*)(std::intptr_t window);
using TDesktopPostMessageFn = int (*)(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                      std::intptr_t lParam);
using TDesktopSendMessageFn = std::intptr_t (*)(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                                std::intptr_t lParam);
constexpr const char* kDesktopAllocateWindowExport = "QuillDesktop_AllocateMessageWindow";
constexpr const char* kDesktopDeallocateWindowExport = "QuillDesktop_DeallocateMessageWindow";
constexpr const char* kDesktopPostMessageExport = "QuillDesktop_PostMessage";
constexpr const char* kDesktopSendMessageExport = "QuillDesktop_SendMessage";

}  // namespace platform
