// TSimXvcServer: serves the simulated chain over Xilinx Virtual Cable 1.0, the protocol of
// network JTAG cables. Three messages, each answered before the next is read:
//
//   "getinfo:"                       -> "xvcServer_v1.0:<vector length>\n"
//   "settck:" <period ns, 4 bytes>   -> <the period kept, 4 bytes>
//   "shift:" <bits, 4 bytes> <TMS> <TDI> -> <TDO>
//
// Integers are little-endian; each vector is ceil(bits / 8) bytes, bit 0 of byte 0 first. The
// vector length is the room for the TMS and the TDI vector of one shift together (the way the
// vendor's own server and openFPGALoader count it), so a shift carries at most
// length / 2 * 8 bits. A message the server cannot take (an unknown command, a shift beyond
// the vector length) ends the session. One client at a time, read eagerly (TSimSocketServer).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "hostsim/SimBitRun.h"
#include "hostsim/SimJTagChain.h"
#include "hostsim/SimSocketServer.h"

class TSimXvcServer {
 public:
  static constexpr std::uint32_t kDefaultVectorLength = 32768;
  static constexpr std::uint32_t kDefaultPeriodNs = 100;

  struct TOptions {
    std::string Address = TSimSocketServer::kLoopback;
    std::uint16_t Port = 0;  // 0: a free port
    std::uint32_t VectorLength = kDefaultVectorLength;
    std::size_t PendingLimit = TSimSocketServer::kDefaultPendingLimit;
  };

  TSimXvcServer(TSimJTagChain& chain, const TOptions& options);
  TSimXvcServer(const TSimXvcServer&) = delete;
  TSimXvcServer& operator=(const TSimXvcServer&) = delete;

  std::uint16_t Port() const { return FSocket.Port(); }
  const std::string& Address() const { return FSocket.Address(); }
  std::uint32_t VectorLength() const { return FVectorLength; }
  std::uint32_t MaxBitsPerShift() const { return FVectorLength / 2 * 8; }

  // Serves clients until Stop() (or `maxSessions` sessions, when not 0) ends it.
  void Serve(int maxSessions = 0);
  // See TSimSocketServer: Stop ends at once (safe from a signal handler), Finish once every
  // client that connected is served to its end.
  void Stop() { FSocket.Stop(); }
  void Finish() { FSocket.Finish(); }

  int Sessions() const { return FSocket.Sessions(); }
  // Messages answered (of every kind), of them "shift:" messages, and TCK cycles clocked.
  std::uint64_t Messages() const { return FMessages.load(); }
  std::uint64_t Shifts() const { return FShifts.load(); }
  std::uint64_t Clocks() const { return FClocks.load(); }
  std::uint32_t PeriodNs() const { return FPeriodNs.load(); }
  // Why the latest session that ended on a message the server could not take ended; "" if none.
  std::string LastError() const;

 private:
  enum class TParse { eDone, eNeedMore, eRefused };

  bool Run(TSimSocketSession& session);
  // Answers the message at the front of `input`, if it is complete: its length in `used`.
  TParse Answer(const char* input, std::size_t size, std::size_t& used, std::string& reply);
  void Shift(std::uint32_t bits, const unsigned char* tms, const unsigned char* tdi, std::string& reply);
  void Refuse(const std::string& why);

  TSimJTagChain& FChain;
  TSimSocketServer FSocket;
  std::uint32_t FVectorLength;
  std::atomic<std::uint64_t> FMessages{0};
  std::atomic<std::uint64_t> FShifts{0};
  std::atomic<std::uint64_t> FClocks{0};
  std::atomic<std::uint32_t> FPeriodNs{kDefaultPeriodNs};
  mutable std::mutex FErrorMutex;
  std::string FLastError;
  TSimBitRun FTms;  // the vectors of the shift at hand, and runs of it
  TSimBitRun FTdi;
  TSimBitRun FTdo;
  TSimBitRun FRunIn;
  TSimBitRun FRunOut;
};
