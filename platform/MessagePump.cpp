#include "platform/MessagePump.h"

#ifdef _WIN32
#include "platform/WindowsHeaders.h"
#endif

#include "platform/Desktop.h"
#include "platform/Module.h"
#include "platform/WindowMessages.h"

namespace platform {

namespace {
MessagePump& InstalledPump() {
  static MessagePump pump;
  return pump;
}

#ifdef _WIN32
// The calling thread's queue, as the host's own message loop dispatches it. A quit request is
// put back for the loop further out.
void PumpThreadMessages(UINT first, UINT last) {
  MSG message;
  while (PeekMessageW(&message, nullptr, first, last, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}
// The thread's queue holds the messages of the hidden message windows too, in posting order.
void SystemProcessMessages() { PumpThreadMessages(0, 0); }
void SystemProcessPaintMessages() { PumpThreadMessages(WM_PAINT, WM_PAINT); }
#else
void SystemProcessMessages() { DeliverPostedMessages(); }
void SystemProcessPaintMessages() {}
#endif
}  // namespace

void ProcessMessages() {
  static const auto hosted =
      reinterpret_cast<TDesktopProcessMessagesFn>(FindProcessExport(kDesktopProcessMessagesExport));
  if (MessagePump& pump = InstalledPump()) {
    DeliverPostedMessages();  // messages of windows no hosting process keeps
    pump();
  } else if (hosted != nullptr) {
    DeliverPostedMessages();
    hosted();
  } else {
    SystemProcessMessages();
  }
}

void ProcessPaintMessages() {
  static const auto hosted =
      reinterpret_cast<TDesktopProcessMessagesFn>(FindProcessExport(kDesktopProcessPaintMessagesExport));
  if (hosted != nullptr)
    hosted();
  else
    SystemProcessPaintMessages();
}

MessagePump SetMessagePump(MessagePump pump) {
  MessagePump previous = std::move(InstalledPump());
  InstalledPump() = std::move(pump);
  return previous;
}

}  // namespace platform
