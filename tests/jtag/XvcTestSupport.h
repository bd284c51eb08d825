// Helpers of the XVC tests: a plain socket client that speaks the messages byte by byte, and
// XVC vectors built from bit lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

namespace xvctest {

std::string LittleEndian32(std::uint32_t value);
// A "shift:" message of the bits of `tms` and `tdi` ('0'/'1', first shifted first).
std::string ShiftMessage(const std::string& tms, const std::string& tdi);
// The bits of a TDO vector of `count` bits, first shifted first.
std::string VectorBits(const std::string& vector, std::size_t count);

}  // namespace xvctest
