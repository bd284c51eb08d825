/*
 * Serves TCP clients one at a time on an IPv4 listener. Serve polls for a connection, accepts it
 * and builds a TSimSocketSession, whose reader thread copies incoming bytes into FPending under
 * FMutex; the serve callback pulls them with Take and answers with Send on the same descriptor.
 * FArrived wakes a taker when bytes or end of stream arrive, and FDrained wakes the reader when
 * the buffer empties or the session closes. Stop and Finish only set atomics, which the timed
 * waits pick up.
 */
#include "hostsim/SimSocketServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "host/QuillError.h"

namespace {

// Waits recheck the stop and finish flags this often, because setting them notifies nobody.
constexpr int kPollMs = 100;
// Each recv reads up to 262144 bytes.
constexpr std::size_t kReadChunk = std::size_t{1} << 18;

}  // namespace

TSimSocketSession::TSimSocketSession(const TSimSocketServer& server, int client) : FServer(server), FClient(client) {
  FReader = std::thread([this] { Read(); });
}

TSimSocketSession::~TSimSocketSession() {
  {
    // Setting FClosing under the lock and waking FDrained frees a reader held at the pending
    // limit; the shutdown below frees one blocked in recv.
    std::lock_guard lock(FMutex);
    FClosing = true;
  }
  FDrained.notify_one();
  ::shutdown(FClient, SHUT_RDWR);
  // Serve closes the descriptor only after this join, so the reader is gone before the descriptor
  // can close or be reused.
  FReader.join();
}

// A blocking read straight into the chunk: the reader wakes as soon as bytes arrive.
void TSimSocketSession::Read() {
  std::vector<char> chunk(kReadChunk);
  for (;;) {
    const ssize_t received = ::recv(FClient, chunk.data(), chunk.size(), 0);
    if (received < 0 && errno == EINTR) continue;
    if (received <= 0) break;
    // Acknowledge at once: a client that writes a message in pieces without TCP_NODELAY
    // (openFPGALoader's XVC cable) holds each piece back until the one before is acknowledged.
    const int yes = 1;
    ::setsockopt(FClient, IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof yes);
    std::unique_lock lock(FMutex);
    // The limit is checked before appending, so the buffer can exceed it by up to one chunk: with
    // a limit of 1000 and 900 bytes pending, a 262144-byte read still goes in.
    FDrained.wait(lock, [this] { return FPending.size() < FServer.PendingLimit() || FClosing; });
    if (FClosing) break;
    FPending.insert(FPending.end(), chunk.data(), chunk.data() + received);
    FArrived.notify_one();
  }
  std::lock_guard lock(FMutex);
  FEnded = true;
  FArrived.notify_one();
}

TSimSocketSession::TTake TSimSocketSession::Take(std::vector<char>& input) {
  for (;;) {
    std::unique_lock lock(FMutex);
    // The wait is bounded so that a Stop is seen within 100 ms.
    FArrived.wait_for(lock, std::chrono::milliseconds(kPollMs),
                      [this] { return !FPending.empty() || FEnded || FServer.Stopping(); });
    // Stopping takes precedence over pending bytes, which stay untaken.
    if (FServer.Stopping()) return TTake::eStopping;
    if (FPending.empty()) {
      if (FEnded) return TTake::eClientGone;
      continue;
    }
    // When the caller's buffer is empty, swapping hands over the bytes without copying.
    if (input.empty()) input.swap(FPending);
    else input.insert(input.end(), FPending.begin(), FPending.end());
    FPending.clear();
    lock.unlock();
    // The buffer is now empty, so a reader held at the limit may go on.
    FDrained.notify_one();
    return TTake::eBytes;
  }
}

bool TSimSocketSession::Send(const char* data, std::size_t size) {
  while (size > 0) {
    // MSG_NOSIGNAL makes a closed peer give an error return instead of SIGPIPE.
    const ssize_t sent = ::send(FClient, data, size, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

TSimSocketServer::TSimSocketServer(const std::string& address, std::uint16_t port, std::size_t pendingLimit)
    : FAddress(address), FPendingLimit(pendingLimit) {
  sockaddr_in bound{};
  bound.sin_family = AF_INET;
  bound.sin_port = htons(port);
  if (::inet_pton(AF_INET, address.c_str(), &bound.sin_addr) != 1)
    throw EQuillError("not an IPv4 address to listen on: '" + address + "'");
  FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FListener < 0) throw EQuillError(std::string("socket: ") + std::strerror(errno));
  const int yes = 1;
  ::setsockopt(FListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  // The constructor closes the listener itself because a throwing constructor never runs the
  // destructor. The backlog of 1 matches serving one client at a time.
  if (::bind(FListener, reinterpret_cast<sockaddr*>(&bound), sizeof bound) != 0 || ::listen(FListener, 1) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(FListener);
    throw EQuillError("cannot listen on " + address + ":" + std::to_string(port) + ": " + reason);
  }
  // With port 0 the kernel picks the port, so it is read back here for Port().
  socklen_t length = sizeof bound;
  ::getsockname(FListener, reinterpret_cast<sockaddr*>(&bound), &length);
  FPort = ntohs(bound.sin_port);
}

TSimSocketServer::~TSimSocketServer() {
  if (FListener >= 0) ::close(FListener);
}

// A client whose connect() has returned is already in the listen queue, so once finishing a
// poll that finds nobody there means every client has been served.
bool TSimSocketServer::WaitForClient() const {
  while (!FStopping.load()) {
    const bool finishing = FFinishing.load();
    pollfd entry{FListener, POLLIN, 0};
    const int ready = ::poll(&entry, 1, finishing ? 0 : kPollMs);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (finishing) return false;
  }
  return false;
}

void TSimSocketServer::Serve(int maxSessions, const std::function<bool(TSimSocketSession&)>& serve) {
  // FSessions counts accepted connections: with maxSessions 2, the loop ends once the second
  // session's callback returns.
  while (!FStopping.load() && (maxSessions == 0 || FSessions.load() < maxSessions)) {
    if (!WaitForClient()) break;
    const int client = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++FSessions;
    const int yes = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    bool goOn = false;
    try {
      // The session, and with it its reader thread, ends before the descriptor is closed, on the
      // normal path and the exception path alike.
      TSimSocketSession session(*this, client);
      goOn = serve(session);
    } catch (...) {
      ::close(client);
      throw;
    }
    ::close(client);
    if (!goOn) break;
  }
}
