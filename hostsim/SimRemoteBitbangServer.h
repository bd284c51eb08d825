// TSimRemoteBitbangServer: serves the simulated chain to other JTAG software over OpenOCD's
// remote_bitbang protocol on a loopback TCP port. Each byte the client sends is one command:
// '0'..'7' set TCK, TMS and TDI (bits 2, 1, 0; a rising TCK clocks the chain), 'R' asks for
// TDO ('0' or '1' back), 'r'..'u' set TRST and SRST ('t' and 'u' assert TRST), 'B'/'b' the
// LED, 'Q' ends the session. One client at a time, read eagerly (see TSimSocketServer): OpenOCD
// writes far ahead of the chain and gives up when its socket would block.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/SimJTagChain.h"
#include "hostsim/SimSocketServer.h"

class TSimRemoteBitbangServer {
 public:
  static constexpr std::size_t kDefaultPendingLimit = TSimSocketServer::kDefaultPendingLimit;

  // Listens on 127.0.0.1:`port` (0: a free port, see Port()); stops reading the client once
  // `pendingLimit` bytes it sent wait for the chain.
  TSimRemoteBitbangServer(TSimJTagChain& chain, std::uint16_t port,
                          std::size_t pendingLimit = kDefaultPendingLimit);
  TSimRemoteBitbangServer(const TSimRemoteBitbangServer&) = delete;
  TSimRemoteBitbangServer& operator=(const TSimRemoteBitbangServer&) = delete;

  std::uint16_t Port() const { return FSocket.Port(); }
  // Serves clients until Stop() (or `maxSessions` sessions, when not 0) ends it.
  void Serve(int maxSessions = 0);
  // Ends serving at once, leaving whatever a client sent unprocessed. Safe from another
  // thread or a signal handler.
  void Stop() { FSocket.Stop(); }
  // Ends serving once every client that has connected is served to its end (it closed the
  // connection or sent 'Q'): for a caller whose client has exited, everything it sent reaches
  // the chain. Safe from another thread.
  void Finish() { FSocket.Finish(); }

  std::uint64_t Clocks() const { return FClocks.load(); }
  int Sessions() const { return FSocket.Sessions(); }

 private:
  // False when the server is stopping.
  bool Run(TSimSocketSession& session);
  // Carries out the commands in `input`; true at 'Q'.
  bool Execute(const std::vector<char>& input, std::string& output);

  TSimJTagChain& FChain;
  TSimSocketServer FSocket;
  std::atomic<std::uint64_t> FClocks{0};
  bool FTck = false;
};
