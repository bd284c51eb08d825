// TChannelSession: the host's chain object opened for one sequence of members. Close() ends
// the session and lets a failing Close report; a session an error leaves is closed by the
// destructor, which then swallows what Close throws so that the first error is the one seen.
#pragma once

#include "host/JTagChannel.h"

namespace jtag {

class TChannelSession {
 public:
  explicit TChannelSession(const TJTagChannel& channel) : FChannel(channel) { FChannel.Open(); }
  ~TChannelSession() {
    if (!FOpen) return;
    try {
      FChannel.Close();
    } catch (...) {
    }
  }
  TChannelSession(const TChannelSession&) = delete;
  TChannelSession& operator=(const TChannelSession&) = delete;

  void Close() {
    FOpen = false;
    FChannel.Close();
  }

 private:
  const TJTagChannel& FChannel;
  bool FOpen = true;
};

}  // namespace jtag
