// The simulated desktop's windows that take window messages: the host's own (a panel that holds
// a plug-in form, a host form the plug-in embeds) and the hidden message windows the plug-in
// allocates through the desktop exports (platform/WindowMessages.h). Posted messages wait in one
// queue until the host's pump delivers them; sent ones are delivered at once. Every post, send
// and delivery is recorded in the event log under "Desktop".
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "hostsim/HostEventLog.h"
#include "platform/WindowMessages.h"

class TSimMessageWindows {
 public:
  using THandler = std::function<std::intptr_t(const platform::TWindowMessage& message)>;

  explicit TSimMessageWindows(std::shared_ptr<THostEventLog> log) : FLog(std::move(log)) {}

  // A window of the host itself.
  std::intptr_t AddWindow(THandler handler);
  // A window the plug-in allocates: its procedure gets every message with `context`.
  std::intptr_t AllocateForPlugin(platform::TDesktopWindowProc proc, void* context);
  void DestroyWindow(std::intptr_t window);
  bool Exists(std::intptr_t window) const { return FWindows.count(window) != 0; }

  bool Post(const platform::TWindowMessage& message);
  std::intptr_t Send(const platform::TWindowMessage& message);
  // Delivers the messages posted so far; those posted meanwhile wait for the next run.
  void DeliverPosted();
  std::size_t PendingCount() const { return FQueue.size(); }

 private:
  void Record(const char* what, const platform::TWindowMessage& message);
  std::intptr_t Deliver(const platform::TWindowMessage& message);

  std::shared_ptr<THostEventLog> FLog;
  std::map<std::intptr_t, std::shared_ptr<THandler>> FWindows;
  std::deque<platform::TWindowMessage> FQueue;
  std::intptr_t FNextHandle = 0x7E000000;
};
