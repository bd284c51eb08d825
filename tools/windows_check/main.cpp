// windows_check: checks the hidden message windows as a Windows process without a hosting
// desktop has them (the system's own message-only windows), run by scripts/test-windows.sh
// under wine. Prints one "ok:" or "FAIL:" line per check; the exit code is the failures' count.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/MessagePump.h"
#include "platform/WindowMessages.h"

namespace {

// Count of failed checks; main returns it as the exit code, so 0 means every check passed.
int failures = 0;

void Check(bool passed, const std::string& what) {
  std::printf("%s: %s\n", passed ? "ok" : "FAIL", what.c_str());
  if (!passed) ++failures;
}

// Private message numbers above wm::User; the handlers ignore every other message they receive.
constexpr std::uint32_t kPing = platform::wm::User + 1;
constexpr std::uint32_t kQuit = platform::wm::User + 2;

void PostedMessageArrivesThroughThePump() {
  std::vector<platform::TWindowMessage> received;
  const platform::TWindowHandle window = platform::AllocateMessageWindow([&](const platform::TWindowMessage& m) {
    if (m.Message == kPing) received.push_back(m);
    return std::intptr_t{0};
  });
  // Posting returns at once; the next check expects the handler not to have run before
  // ProcessMessages.
  Check(platform::PostWindowMessage(window, kPing, 42, -7), "a message is posted to a hidden window");
  Check(received.empty(), "a posted message waits for the pump");
  platform::ProcessMessages();
  // Exactly one delivery is expected, with 42 and -7 carried unchanged in WParam and LParam.
  Check(received.size() == 1 && received[0].Window == window && received[0].WParam == 42 && received[0].LParam == -7,
        "the pump delivers it once, with its window and parameters");
  platform::DeallocateMessageWindow(window);
}

void SentMessageIsAnsweredAtOnce() {
  const platform::TWindowHandle window = platform::AllocateMessageWindow([](const platform::TWindowMessage& m) {
    return m.Message == kPing ? static_cast<std::intptr_t>(m.WParam) * 2 : std::intptr_t{0};
  });
  // Sending runs the handler synchronously and needs no pump: 21 doubled gives 42 as the send's
  // result.
  Check(platform::SendWindowMessage(window, kPing, 21) == 42, "a sent message returns the window's answer");
  platform::DeallocateMessageWindow(window);
  // The same handle is sent to again after deallocation; 0 is expected instead of the handler's
  // 42.
  Check(platform::SendWindowMessage(window, kPing, 21) == 0, "a destroyed window answers nothing");
}

void HandlerDestroysItsOwnWindow() {
  platform::TWindowHandle window = 0;
  int pings = 0;
  // The handler captures window by reference because the handle exists only after
  // AllocateMessageWindow returns.
  window = platform::AllocateMessageWindow([&](const platform::TWindowMessage& m) {
    if (m.Message == kQuit) platform::DeallocateMessageWindow(window);
    if (m.Message == kPing) ++pings;
    return std::intptr_t{0};
  });
  // Quit is posted before ping, so the window is destroyed while the ping is still queued; the
  // check expects that ping to be discarded.
  platform::PostWindowMessage(window, kQuit);
  platform::PostWindowMessage(window, kPing);
  platform::ProcessMessages();
  Check(pings == 0, "a window's handler destroys it; what was posted to it after is dropped");
  Check(!platform::PostWindowMessage(window, kPing), "nothing can be posted to a destroyed window");
}

void WindowsKeepTheirOwnMessages() {
  std::string order;
  const platform::TWindowHandle a = platform::AllocateMessageWindow([&](const platform::TWindowMessage& m) {
    if (m.Message == kPing) order += 'a';
    return std::intptr_t{0};
  });
  const platform::TWindowHandle b = platform::AllocateMessageWindow([&](const platform::TWindowMessage& m) {
    if (m.Message == kPing) order += 'b';
    return std::intptr_t{0};
  });
  Check(a != b, "each window has its own handle");
  // Posting b, a, b checks both routing by handle and one queue order across windows.
  platform::PostWindowMessage(b, kPing);
  platform::PostWindowMessage(a, kPing);
  platform::PostWindowMessage(b, kPing);
  platform::ProcessMessages();
  Check(order == "bab", "each message reaches the window it was posted to, in the order posted (" + order + ")");
  platform::DeallocateMessageWindow(a);
  platform::DeallocateMessageWindow(b);
}

// A pump installed in place of the system's (as a test or quillhost installs one) still sees
// the hidden windows' messages delivered.
void InstalledPumpStillDelivers() {
  int pings = 0;
  int pumped = 0;
  const platform::TWindowHandle window = platform::AllocateMessageWindow([&](const platform::TWindowMessage& m) {
    if (m.Message == kPing) ++pings;
    return std::intptr_t{0};
  });
  // The previous pump is kept and restored right after, so later code runs with the original one.
  platform::MessagePump previous = platform::SetMessagePump([&] { ++pumped; });
  platform::PostWindowMessage(window, kPing);
  platform::ProcessMessages();
  platform::SetMessagePump(std::move(previous));
  // Both counts must be 1: ProcessMessages calls the installed pump once and still delivers the
  // posted message.
  Check(pings == 1 && pumped == 1, "with a pump installed the posted message arrives as well");
  platform::DeallocateMessageWindow(window);
}

}  // namespace

int main() {
  PostedMessageArrivesThroughThePump();
  SentMessageIsAnsweredAtOnce();
  HandlerDestroysItsOwnWindow();
  WindowsKeepTheirOwnMessages();
  InstalledPumpStillDelivers();
  return failures;
}
