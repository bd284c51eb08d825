/*
 * A test client for the XVC server over a TCP connection to the loopback address, plus byte
 * builders for the messages it sends. Send loops until every byte is written, and Receive reads
 * until it has the asked size, waiting at most kGenerousMs before each read. A shift message is
 * "shift:", then the bit count as four little-endian bytes, then the TMS and TDI vectors packed
 * first bit lowest. VectorBits unpacks a reply the same way.
 */
#include "XvcTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each poll waits at most this long, so a server that never answers fails the test instead of
// hanging it.
constexpr int kGenerousMs = 30000;

}  // namespace

TXvcTestClient::TXvcTestClient(std::uint16_t port) {
  FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
  EXPECT_GE(FSocket, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
}

TXvcTestClient::~TXvcTestClient() {
  if (FSocket >= 0) ::close(FSocket);
}

void TXvcTestClient::Send(const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    // MSG_NOSIGNAL turns a send to a closed peer into an error return rather than SIGPIPE, so the
    // assertion reports it.
    const ssize_t n = ::send(FSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    ASSERT_GT(n, 0);
    sent += static_cast<std::size_t>(n);
  }
}

std::string TXvcTestClient::Receive(std::size_t size) {
  std::string out;
  while (out.size() < size) {
    pollfd entry{FSocket, POLLIN, 0};
    if (::poll(&entry, 1, kGenerousMs) <= 0) {
      ADD_FAILURE() << "no reply within " << kGenerousMs << " ms";
      return out;
    }
    char buffer[4096];
    // Asks only for the bytes still wanted, so a later reply stays in the socket: with size 5 and
    // 3 held, it reads at most 2.
    const ssize_t n = ::recv(FSocket, buffer, std::min(sizeof buffer, size - out.size()), 0);
    // End of file or an error returns the short string for the caller's comparison to catch.
    if (n <= 0) return out;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

bool TXvcTestClient::ServerClosed() {
  pollfd entry{FSocket, POLLIN, 0};
  // A timeout counts as still open.
  if (::poll(&entry, 1, kGenerousMs) <= 0) return false;
  char byte = 0;
  // If data arrives instead of end of file, that byte is consumed and lost.
  return ::recv(FSocket, &byte, 1, 0) <= 0;
}

namespace xvctest {

std::string LittleEndian32(std::uint32_t value) {
  std::string out;
  // Lowest byte first: 0x12345678 gives the bytes 78 56 34 12.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
  return out;
}

namespace {

std::string Vector(const std::string& bits) {
  // Bit i goes to byte i/8, bit i%8: "101" packs to one byte 0x05, and 9 bits need 2 bytes.
  std::string out((bits.size() + 7) / 8, '\0');
  for (std::size_t i = 0; i < bits.size(); ++i)
    if (bits[i] == '1') out[i / 8] = static_cast<char>(out[i / 8] | (1 << (i % 8)));
  return out;
}

}  // namespace

std::string ShiftMessage(const std::string& tms, const std::string& tdi) {
  // The count field is the number of bits in `tms`.
  return "shift:" + LittleEndian32(static_cast<std::uint32_t>(tms.size())) + Vector(tms) + Vector(tdi);
}

std::string VectorBits(const std::string& vector, std::size_t count) {
  std::string bits;
  // Stops at `count` bits or at the end of `vector`, whichever comes first.
  for (std::size_t i = 0; i < count && i / 8 < vector.size(); ++i)
    bits.push_back(((static_cast<unsigned char>(vector[i / 8]) >> (i % 8)) & 1u) != 0 ? '1' : '0');
  return bits;
}

std::string OpenFpgaLoaderPath() {
  for (const char* candidate : {"/usr/bin/openFPGALoader", "/usr/local/bin/openFPGALoader"})
    if (std::filesystem::exists(candidate)) return candidate;
  return {};
}

}  // namespace xvctest
