/*
 * Talks to an XVC server over TCP: the constructor connects, reads the getinfo line to learn how
 * many bits one shift may carry, and sets the TCK period. Shift sends at once and queues a record
 * of where the reply's TDO bits go. ReceiveOldestReply reads replies in send order, either when
 * the next reply would overflow kOutstandingReplyBytes or from Drain. SendAll and ReceiveExactly
 * wait at most FTimeout per poll, and every failure goes through Fail, which closes the socket and
 * keeps the message that RequireOpen repeats on every later call.
 */
#include "hostsim/SimXvcConnection.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "host/QuillError.h"
#include "platform/Text.h"

namespace {

// The getinfo line may hold up to 256 characters before its newline; one more fails, so a server
// that never sends the line end cannot grow the buffer without bound.
constexpr std::size_t kLongestInfo = 256;

// Low byte first: 100 becomes the bytes 0x64, 0, 0, 0.
void AppendLittleEndian32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// The bits `from` .. `from + count` of `run` as a vector: bit 0 of byte 0 first.
void AppendVector(std::string& out, const TSimBitRun& run, std::size_t from, std::size_t count) {
  const std::size_t start = out.size();
  // Reserves ceil(count / 8) bytes, e.g. 2 for 13 bits; bits past `count` in the last byte must be
  // zero on the wire.
  out.resize(start + (count + 7) / 8);
  char* bytes = out.data() + start;
  // A run from a word boundary already is the vector in memory on a little-endian machine;
  // only the bits past the end in the last byte are cleared.
  if constexpr (std::endian::native == std::endian::little) {
    if (from % 64 == 0 && count > 0) {
      std::memcpy(bytes, run.Words() + from / 64, (count + 7) / 8);
      // For 13 bits, count % 8 is 5 and the mask 0x1F clears bits 5..7 of byte 1, which memcpy
      // took from later bits of the run.
      if (count % 8 != 0) bytes[count / 8] = static_cast<char>(bytes[count / 8] & ((1u << (count % 8)) - 1u));
      return;
    }
  }
  // General path: up to 64 bits per Bits call, written low byte first; a final piece of n bits
  // writes only ceil(n / 8) bytes, so exactly the reserved size is filled.
  for (std::size_t i = 0; i < count; i += 64) {
    const std::size_t n = std::min<std::size_t>(64, count - i);
    const std::uint64_t word = run.Bits(from + i, n);
    for (std::size_t k = 0; k < (n + 7) / 8; ++k) *bytes++ = static_cast<char>((word >> (8 * k)) & 0xFFu);
  }
}

// Reads errno at the call, so callers take it before close or other calls that may change it.
std::string ErrnoText() { return std::strerror(errno); }

}  // namespace

TSimXvcConnection::TSimXvcConnection(const std::string& hostAndPort, std::uint32_t periodNs,
                                     std::chrono::milliseconds replyTimeout)
    : FServer(hostAndPort), FTimeout(replyTimeout) {
  // rfind lets the host part contain colons; an empty host, an empty port or a port ParseInt
  // rejects is refused before any lookup.
  const std::size_t colon = hostAndPort.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == hostAndPort.size() ||
      !text::ParseInt(hostAndPort.substr(colon + 1)))
    throw EQuillError("an XVC server is given as HOST:PORT, not '" + hostAndPort + "'");
  // The order matters: GetInfo sets FMaxBits before any Shift may run, and FPeriodNs keeps the
  // period the server answers, which may differ from the one asked.
  Connect(hostAndPort.substr(0, colon), hostAndPort.substr(colon + 1));
  FInfo = GetInfo();
  FPeriodNs = SetTck(periodNs);
}

TSimXvcConnection::~TSimXvcConnection() { Close(); }

void TSimXvcConnection::Close() {
  // Can be called repeatedly; queued records are dropped unread, so TDO targets of unanswered
  // shifts are never written.
  if (FSocket >= 0) ::close(FSocket);
  FSocket = -1;
  FOutstanding.clear();
  FOutstandingBytes = 0;
}

void TSimXvcConnection::Fail(const std::string& why) {
  Close();
  // Kept after Close so RequireOpen throws this same text for every later call.
  FFailure = why;
  throw EQuillError(why);
}

void TSimXvcConnection::RequireOpen() const {
  // An empty FFailure means the connection was closed by Close, not by a failure.
  if (FSocket < 0) throw EQuillError(FFailure.empty() ? "the connection to the XVC server " + FServer + " is closed" : FFailure);
}

void TSimXvcConnection::Connect(const std::string& host, const std::string& port) {
  addrinfo hints{};
  // AF_UNSPEC lets the lookup return IPv4 and IPv6 addresses; the loop tries them in order until
  // one connects.
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (const int status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0)
    throw EQuillError("cannot find the XVC server " + FServer + ": " + ::gai_strerror(status));
  // Holds the error of the last failed attempt; "no address" stays only if the list was empty.
  std::string reason = "no address";
  for (addrinfo* address = found; address != nullptr && FSocket < 0; address = address->ai_next) {
    // SOCK_CLOEXEC keeps the socket out of programs started by exec.
    const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
    if (fd < 0) {
      reason = ErrnoText();
      continue;
    }
    if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
      reason = ErrnoText();
      ::close(fd);
      continue;
    }
    FSocket = fd;
  }
  ::freeaddrinfo(found);
  if (FSocket < 0) throw EQuillError("cannot connect to the XVC server " + FServer + ": " + reason);
  // TCP_NODELAY sends small messages such as settck: at once instead of holding them back; the
  // setsockopt result is ignored.
  const int yes = 1;
  ::setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
}

void TSimXvcConnection::SendAll(const std::string& data) {
  RequireOpen();
  const char* next = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    pollfd entry{FSocket, POLLOUT, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(FTimeout.count()));
    // An interrupted poll is retried with the full time-out again.
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) Fail("the XVC server " + FServer + " takes no more data (nothing accepted for " +
                         std::to_string(FTimeout.count()) + " ms)");
    // MSG_NOSIGNAL turns a closed peer into an error instead of SIGPIPE; MSG_DONTWAIT takes what
    // fits now and the loop sends the rest.
    const ssize_t sent = ::send(FSocket, next, left, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
    if (sent <= 0) Fail("the XVC server " + FServer + " closed the connection (" + ErrnoText() + ")");
    next += sent;
    left -= static_cast<std::size_t>(sent);
  }
}

void TSimXvcConnection::ReceiveExactly(char* into, std::size_t size, const char* what) {
  RequireOpen();
  std::size_t got = 0;
  while (got < size) {
    pollfd entry{FSocket, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(FTimeout.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0)
      Fail("no reply from the XVC server " + FServer + " to " + what + " within " + std::to_string(FTimeout.count()) +
           " ms");
    const ssize_t received = ::recv(FSocket, into + got, size - got, 0);
    if (received < 0 && errno == EINTR) continue;
    if (received <= 0) {
      const std::string cause = received == 0 ? "the server closed the connection" : ErrnoText();
      // No byte at all and a partial reply are told apart so the message says how much arrived.
      if (got == 0) Fail("the XVC server " + FServer + " did not answer " + what + ": " + cause);
      Fail("the reply of the XVC server " + FServer + " to " + what + " is short: " + std::to_string(got) + " of " +
           std::to_string(size) + " bytes, then " + cause);
    }
    got += static_cast<std::size_t>(received);
  }
}

std::string TSimXvcConnection::GetInfo() {
  SendAll("getinfo:");
  std::string info;
  char c = 0;
  for (;;) {
    // One byte at a time, so nothing past the newline is consumed.
    ReceiveExactly(&c, 1, "getinfo:");
    if (c == '\n') break;
    info.push_back(c);
    if (info.size() > kLongestInfo) Fail("the XVC server " + FServer + " answers getinfo: with no line end");
  }
  constexpr std::string_view kVersion = "xvcServer_v1.";
  const std::size_t colon = info.rfind(':');
  const std::int64_t length =
      colon == std::string::npos ? 0 : text::ParseInt(info.substr(colon + 1)).value_or(0);
  // rfind with position 0 is a prefix test. "xvcServer_v1.0:32768" gives a length of 32768 and
  // FMaxBits 131072; a length of 3 gives 1 * 8 = 8 bits.
  if (info.rfind(kVersion, 0) != 0 || length < 2)
    Fail("the XVC server " + FServer + " answers getinfo: with '" + info + "', not xvcServer_v1.x:<vector length>");
  FMaxBits = static_cast<std::size_t>(length) / 2 * 8;
  ++FMessages;
  return info;
}

std::uint32_t TSimXvcConnection::SetTck(std::uint32_t periodNs) {
  std::string message = "settck:";
  AppendLittleEndian32(message, periodNs);
  SendAll(message);
  unsigned char reply[4] = {};
  ReceiveExactly(reinterpret_cast<char*>(reply), sizeof reply, "settck:");
  ++FMessages;
  // The reply is decoded little-endian, as the request was encoded.
  return static_cast<std::uint32_t>(reply[0]) | static_cast<std::uint32_t>(reply[1]) << 8 |
         static_cast<std::uint32_t>(reply[2]) << 16 | static_cast<std::uint32_t>(reply[3]) << 24;
}

void TSimXvcConnection::Shift(const TSimBitRun& tms, const TSimBitRun& tdi, std::size_t from, std::size_t count,
                              TSimBitRun* tdo, std::size_t tdoAt) {
  RequireOpen();
  // A zero-bit shift sends nothing and queues nothing.
  if (count == 0) return;
  if (count > FMaxBits) throw EQuillError("a shift of " + std::to_string(count) + " bits is beyond the XVC server's " +
                                          std::to_string(FMaxBits));
  const std::size_t bytes = (count + 7) / 8;
  while (!FOutstanding.empty() && FOutstandingBytes + bytes > kOutstandingReplyBytes) ReceiveOldestReply();
  // FMessage is reused so its capacity carries over between shifts.
  FMessage.clear();
  FMessage += "shift:";
  AppendLittleEndian32(FMessage, static_cast<std::uint32_t>(count));
  AppendVector(FMessage, tms, from, count);
  AppendVector(FMessage, tdi, from, count);
  SendAll(FMessage);
  // Queued only after SendAll returns; a failed send closes the connection and clears the queue.
  FOutstanding.push_back({count, tdo, tdoAt});
  FOutstandingBytes += bytes;
  ++FMessages;
  ++FShiftMessages;
}

void TSimXvcConnection::ReceiveOldestReply() {
  // A copy, since pop_front below destroys the front element.
  const TOutstanding oldest = FOutstanding.front();
  const std::size_t bytes = (oldest.Bits + 7) / 8;
  FReply.resize(bytes);
  const std::string what = "a shift of " + std::to_string(oldest.Bits) + " bits";
  ReceiveExactly(FReply.data(), bytes, what.c_str());
  FOutstanding.pop_front();
  FOutstandingBytes -= bytes;
  if (oldest.Tdo == nullptr) return;
  // Rebuilds 64-bit words from the little-endian reply bytes and hands each to OrBits at TdoAt +
  // i.
  for (std::size_t i = 0; i < oldest.Bits; i += 64) {
    const std::size_t n = std::min<std::size_t>(64, oldest.Bits - i);
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < (n + 7) / 8; ++k)
      word |= std::uint64_t{static_cast<unsigned char>(FReply[i / 8 + k])} << (8 * k);
    oldest.Tdo->OrBits(oldest.TdoAt + i, word, n);
  }
}

void TSimXvcConnection::Drain() {
  while (!FOutstanding.empty()) ReceiveOldestReply();
}
