// TSimRemoteBitbangServer: serves the simulated chain to other JTAG software over OpenOCD's
// remote_bitbang protocol on a loopback TCP port. Each byte the client sends is one command:
// '0'..'7' set TCK, TMS and TDI (bits 2, 1, 0; a rising TCK clocks the chain), 'R' asks for
// TDO ('0' or '1' back), 'r'..'u' set TRST and SRST ('t' and 'u' assert TRST), 'B'/'b' the
// LED, 'Q' ends the session. One client at a time.
//
// A client may write far ahead of the chain (OpenOCD gives up when its socket would block), so
// a reader thread drains the connection into the server's own buffer as fast as bytes arrive,
// while the serving thread clocks the chain from that buffer. The buffer is bounded: a client
// that keeps writing faster than the chain runs meets ordinary TCP flow control once it is full.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "hostsim/SimJTagChain.h"

class TSimRemoteBitbangServer {
 public:
  // Far more than any client writes ahead in practice (a whole SVF replay of a full-size part
  // is about 100 MB of commands), yet a bound on what a client can make the server hold.
  static constexpr std::size_t kDefaultPendingLimit = std::size_t{256} << 20;

  // Listens on 127.0.0.1:`port` (0: a free port, see Port()); stops reading the client once
  // `pendingLimit` bytes it sent wait for the chain.
  TSimRemoteBitbangServer(TSimJTagChain& chain, std::uint16_t port,
                          std::size_t pendingLimit = kDefaultPendingLimit);
  ~TSimRemoteBitbangServer();
  TSimRemoteBitbangServer(const TSimRemoteBitbangServer&) = delete;
  TSimRemoteBitbangServer& operator=(const TSimRemoteBitbangServer&) = delete;

  std::uint16_t Port() const { return FPort; }
  // Serves clients until Stop() (or `maxSessions` sessions, when not 0) ends it.
  void Serve(int maxSessions = 0);
  // Ends serving at once, leaving whatever a client sent unprocessed. Safe from another
  // thread or a signal handler.
  void Stop() { FStopping.store(true); }
  // Ends serving once every client that has connected is served to its end (it closed the
  // connection or sent 'Q'): for a caller whose client has exited, everything it sent reaches
  // the chain. Safe from another thread.
  void Finish() { FFinishing.store(true); }

  std::uint64_t Clocks() const { return FClocks.load(); }
  int Sessions() const { return FSessions.load(); }

 private:
  class TSession;

  // True when a client waits to be accepted; false once stopping, or finishing with none.
  bool WaitForClient() const;

  TSimJTagChain& FChain;
  int FListener = -1;
  std::uint16_t FPort = 0;
  std::size_t FPendingLimit;
  std::atomic<bool> FStopping{false};
  std::atomic<bool> FFinishing{false};
  std::atomic<std::uint64_t> FClocks{0};
  std::atomic<int> FSessions{0};
};
