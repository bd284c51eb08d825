// Helpers of the XVC tests: a plain socket client that speaks the messages byte by byte, and
// XVC vectors built from bit lists.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostsim/SimJTagChain.h"
#include "hostsim/SimXvcServer.h"

// A TCP connection to 127.0.0.1:`port`. Every call fails the test (and returns "") on an error.
class TXvcTestClient {
 public:
  explicit TXvcTestClient(std::uint16_t port);
  ~TXvcTestClient();
  TXvcTestClient(const TXvcTestClient&) = delete;
  TXvcTestClient& operator=(const TXvcTestClient&) = delete;

  void Send(const std::string& bytes);
  // `size` bytes, or fewer when the server closes the connection first.
  std::string Receive(std::size_t size);
  // True when the server has closed the connection (a read returns end of file).
  bool ServerClosed();

 private:
  int FSocket = -1;
};

// Stops `server` once the chain it serves has run `after` TCK cycles: a server that goes away
// in the middle of a run. Set it as the chain's observer.
class TStopServerAfter : public TSimChainObserver {
 public:
  TStopServerAfter(TSimXvcServer& server, std::uint64_t after) : FServer(server), FLeft(after) {}
  void OnClock(TapState, TapState, bool, bool, bool) override { Count(1); }
  void OnShiftRun(TapState, const std::uint64_t*, const std::uint64_t*, std::size_t count) override { Count(count); }

 private:
  void Count(std::uint64_t clocks) {
    if (FLeft > clocks) FLeft -= clocks;
    else FServer.Stop();
  }
  TSimXvcServer& FServer;
  std::uint64_t FLeft;
};

namespace xvctest {

std::string LittleEndian32(std::uint32_t value);
// A "shift:" message of the bits of `tms` and `tdi` ('0'/'1', first shifted first).
std::string ShiftMessage(const std::string& tms, const std::string& tdi);
// The bits of a TDO vector of `count` bits, first shifted first.
std::string VectorBits(const std::string& vector, std::size_t count);

// The installed openFPGALoader, "" when there is none.
std::string OpenFpgaLoaderPath();

}  // namespace xvctest

// Skips the test without openFPGALoader; fails it under CI, where the set-up script installs it.
#define REQUIRE_OPENFPGALOADER()                                                                            \
  const std::string loader = xvctest::OpenFpgaLoaderPath();                                                 \
  if (loader.empty()) {                                                                                     \
    if (std::getenv("CI") != nullptr) FAIL() << "openFPGALoader is not installed (scripts/install-deps.sh)"; \
    GTEST_SKIP() << "openFPGALoader is not installed";                                                      \
  }
