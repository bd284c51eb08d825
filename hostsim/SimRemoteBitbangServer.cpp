#include "hostsim/SimRemoteBitbangServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/QuillError.h"

namespace {

constexpr int kPollMs = 100;
constexpr std::size_t kReadChunk = std::size_t{1} << 18;

bool SendAll(int fd, const std::string& data) {
  const char* next = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t sent = ::send(fd, next, left, MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent <= 0) return false;
    next += sent;
    left -= static_cast<std::size_t>(sent);
  }
  return true;
}

}  // namespace

// One connection: the reader thread moves whatever arrives into FPending; Run clocks the chain
// from it and answers.
class TSimRemoteBitbangServer::TSession {
 public:
  TSession(TSimRemoteBitbangServer& server, int client) : FServer(server), FClient(client) {
    FReader = std::thread([this] { Read(); });
  }
  // Shutting the connection down ends the reader's wait, whatever the client does.
  ~TSession() {
    {
      std::lock_guard lock(FMutex);
      FClosing = true;
    }
    FDrained.notify_one();
    ::shutdown(FClient, SHUT_RDWR);
    FReader.join();
  }
  TSession(const TSession&) = delete;
  TSession& operator=(const TSession&) = delete;

  // False when the server is stopping.
  bool Run() {
    std::vector<char> work;
    std::string output;
    for (;;) {
      {
        std::unique_lock lock(FMutex);
        FArrived.wait_for(lock, std::chrono::milliseconds(kPollMs),
                          [this] { return !FPending.empty() || FEnded || FServer.FStopping.load(); });
        if (FServer.FStopping.load()) return false;
        if (FPending.empty()) {
          if (FEnded) return true;  // the client went away
          continue;
        }
        work.swap(FPending);
      }
      FDrained.notify_one();
      const bool quit = Execute(work, output);
      work.clear();
      if (!output.empty() && !SendAll(FClient, output)) return !FServer.FStopping.load();
      output.clear();
      if (quit) return true;
    }
  }

 private:
  // A blocking read straight into the chunk: the reader wakes as soon as bytes arrive.
  void Read() {
    std::vector<char> chunk(kReadChunk);
    for (;;) {
      const ssize_t received = ::recv(FClient, chunk.data(), chunk.size(), 0);
      if (received < 0 && errno == EINTR) continue;
      if (received <= 0) break;
      std::unique_lock lock(FMutex);
      FDrained.wait(lock, [this] { return FPending.size() < FServer.FPendingLimit || FClosing; });
      if (FClosing) break;
      FPending.insert(FPending.end(), chunk.data(), chunk.data() + received);
      FArrived.notify_one();
    }
    std::lock_guard lock(FMutex);
    FEnded = true;
    FArrived.notify_one();
  }

  // Carries out the commands in `input`; true at 'Q'.
  bool Execute(const std::vector<char>& input, std::string& output) {
    TSimJTagChain& chain = FServer.FChain;
    std::uint64_t clocks = 0;
    bool quit = false;
    for (const char c : input) {
      if (c >= '0' && c <= '7') {
        const int value = c - '0';
        const bool tck = (value & 4) != 0;
        if (tck && !FTck) {
          chain.Clock((value & 2) != 0, (value & 1) != 0);
          ++clocks;
        }
        FTck = tck;
      } else if (c == 'R') {
        output.push_back(chain.Tdo() ? '1' : '0');
      } else if (c == 't' || c == 'u') {
        chain.TestReset();
      } else if (c == 'Q') {
        quit = true;
        break;
      }
      // 'B', 'b', 'r', 's' and anything else: nothing the chain needs to do.
    }
    FServer.FClocks += clocks;
    return quit;
  }

  TSimRemoteBitbangServer& FServer;
  int FClient;
  std::mutex FMutex;
  std::condition_variable FArrived;
  std::condition_variable FDrained;
  std::vector<char> FPending;
  bool FEnded = false;
  bool FClosing = false;
  bool FTck = false;
  std::thread FReader;
};

TSimRemoteBitbangServer::TSimRemoteBitbangServer(TSimJTagChain& chain, std::uint16_t port, std::size_t pendingLimit)
    : FChain(chain), FPendingLimit(pendingLimit) {
  FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FListener < 0) throw EQuillError(std::string("socket: ") + std::strerror(errno));
  const int yes = 1;
  ::setsockopt(FListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(FListener, 1) != 0) {
    const std::string reason = std::strerror(errno);
    ::close(FListener);
    throw EQuillError("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + reason);
  }
  socklen_t length = sizeof address;
  ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length);
  FPort = ntohs(address.sin_port);
}

TSimRemoteBitbangServer::~TSimRemoteBitbangServer() {
  if (FListener >= 0) ::close(FListener);
}

// A client whose connect() has returned is already in the listen queue, so once finishing a
// poll that finds nobody there means every client has been served.
bool TSimRemoteBitbangServer::WaitForClient() const {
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

void TSimRemoteBitbangServer::Serve(int maxSessions) {
  while (!FStopping.load() && (maxSessions == 0 || FSessions.load() < maxSessions)) {
    if (!WaitForClient()) break;
    const int client = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++FSessions;
    const int yes = 1;
    ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    bool goOn = false;
    try {
      TSession session(*this, client);
      goOn = session.Run();
    } catch (...) {
      ::close(client);
      throw;
    }
    ::close(client);
    if (!goOn) break;
  }
}
