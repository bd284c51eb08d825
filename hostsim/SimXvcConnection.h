// TSimXvcConnection: the host's end of an Xilinx Virtual Cable (XVC 1.0) connection to a
// cable server (see TSimXvcServer for the messages). It asks the server for its vector length
// and sets the TCK period on connecting; shifts are sent as they come and their replies read
// only when a TDO is wanted or too many are outstanding, so the server works while the host
// prepares the next vectors.
//
// Any failure (the server closing the connection, a short or malformed reply, no reply within
// the time-out) throws EQuillError naming the server, and closes the connection for good:
// every later call throws the same failure.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "hostsim/SimBitRun.h"

class TSimXvcConnection {
 public:
  static constexpr std::uint32_t kDefaultPeriodNs = 100;  // a 10 MHz TCK
  // Reply bytes outstanding at most: well within a socket's receive buffer, so that a server
  // that reads one message at a time never waits on us while we wait on it.
  static constexpr std::size_t kOutstandingReplyBytes = 32 * 1024;

  // "HOST:PORT"; HOST an IPv4 address or a name.
  TSimXvcConnection(const std::string& hostAndPort, std::uint32_t periodNs = kDefaultPeriodNs,
                    std::chrono::milliseconds replyTimeout = std::chrono::seconds(30));
  ~TSimXvcConnection();
  TSimXvcConnection(const TSimXvcConnection&) = delete;
  TSimXvcConnection& operator=(const TSimXvcConnection&) = delete;

  const std::string& Server() const { return FServer; }
  // The server's answer to "getinfo:", without the line end.
  const std::string& ServerInfo() const { return FInfo; }
  std::size_t MaxBitsPerShift() const { return FMaxBits; }
  std::uint32_t PeriodNs() const { return FPeriodNs; }

  // Sends one shift of `count` (at most MaxBitsPerShift()) bits from `tms` and `tdi`, bits
  // `from` on. When `tdo` is given, the bits the server samples go there from bit `tdoAt` on
  // (it must stay in place until Drain()).
  void Shift(const TSimBitRun& tms, const TSimBitRun& tdi, std::size_t from, std::size_t count,
             TSimBitRun* tdo = nullptr, std::size_t tdoAt = 0);
  // Waits for the replies of every shift sent.
  void Drain();
  // Closes the connection; later calls fail.
  void Close();
  bool IsOpen() const { return FSocket >= 0; }

  std::uint64_t Messages() const { return FMessages; }
  std::uint64_t ShiftMessages() const { return FShiftMessages; }

 private:
  struct TOutstanding {
    std::size_t Bits;
    TSimBitRun* Tdo;
    std::size_t TdoAt;
  };

  void Connect(const std::string& host, const std::string& port);
  std::string GetInfo();
  std::uint32_t SetTck(std::uint32_t periodNs);
  void SendAll(const std::string& data);
  void ReceiveExactly(char* into, std::size_t size, const char* what);
  void ReceiveOldestReply();
  [[noreturn]] void Fail(const std::string& why);
  void RequireOpen() const;

  std::string FServer;
  int FSocket = -1;
  std::chrono::milliseconds FTimeout;
  std::string FInfo;
  std::size_t FMaxBits = 0;
  std::uint32_t FPeriodNs = 0;
  std::string FFailure;
  std::deque<TOutstanding> FOutstanding;
  std::size_t FOutstandingBytes = 0;
  std::string FMessage;
  std::vector<char> FReply;
  std::uint64_t FMessages = 0;
  std::uint64_t FShiftMessages = 0;
};
