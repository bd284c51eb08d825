/*
 * Runs remote_bitbang sessions over the socket server, one client at a time. Run pulls batches of
 * received bytes and passes each batch to Execute, which drives the chain and collects 'R'
 * answers. Run then sends those answers before taking the next batch.
 */
#include "hostsim/SimRemoteBitbangServer.h"

TSimRemoteBitbangServer::TSimRemoteBitbangServer(TSimJTagChain& chain, std::uint16_t port, std::size_t pendingLimit)
    : FChain(chain), FSocket(TSimSocketServer::kLoopback, port, pendingLimit) {}

void TSimRemoteBitbangServer::Serve(int maxSessions) {
  FSocket.Serve(maxSessions, [this](TSimSocketSession& session) { return Run(session); });
}

bool TSimRemoteBitbangServer::Run(TSimSocketSession& session) {
  // TCK starts low for each session, so a new client's first high TCK counts as a rising edge.
  FTck = false;
  std::vector<char> work;
  std::string output;
  for (;;) {
    switch (session.Take(work)) {
      case TSimSocketSession::TTake::eStopping: return false;
      case TSimSocketSession::TTake::eClientGone: return true;
      case TSimSocketSession::TTake::eBytes: break;
    }
    const bool quit = Execute(work, output);
    work.clear();
    // A failed send ends the session. Run reports false only when the server is stopping.
    if (!output.empty() && !session.Send(output.data(), output.size())) return !FSocket.Stopping();
    output.clear();
    if (quit) return true;
  }
}

bool TSimRemoteBitbangServer::Execute(const std::vector<char>& input, std::string& output) {
  std::uint64_t clocks = 0;
  bool quit = false;
  for (const char c : input) {
    if (c >= '0' && c <= '7') {
      const int value = c - '0';
      const bool tck = (value & 4) != 0;
      // Only a low-to-high TCK clocks. For example, '0' then '6' clocks once with TMS 1 and TDI 0,
      // and a following '7' does not clock again.
      if (tck && !FTck) {
        FChain.Clock((value & 2) != 0, (value & 1) != 0);
        ++clocks;
      }
      FTck = tck;
    } else if (c == 'R') {
      output.push_back(FChain.Tdo() ? '1' : '0');
    } else if (c == 't' || c == 'u') {
      FChain.TestReset();
    } else if (c == 'Q') {
      quit = true;
      // Bytes after 'Q' in the same batch are dropped. Answers produced before it are still sent
      // by Run.
      break;
    }
    // 'B', 'b', 'r', 's' and anything else: nothing the chain needs to do.
  }
  // The shared counter is updated once per batch.
  FClocks += clocks;
  return quit;
}
