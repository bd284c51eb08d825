// TSimSocketServer: the TCP side the simulated chain's servers share (remote_bitbang, XVC). It
// listens on one address, serves one client at a time and reads each client eagerly: a reader
// thread drains the connection into the session's own buffer as fast as bytes arrive, so a
// client may write far ahead of the chain. The buffer is bounded: a client that keeps writing
// faster than the chain runs meets ordinary TCP flow control once it is full.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TSimSocketServer;

// One accepted connection.
class TSimSocketSession {
 public:
  enum class TTake { eBytes, eClientGone, eStopping };

  TSimSocketSession(const TSimSocketServer& server, int client);
  // Shutting the connection down ends the reader's wait, whatever the client does.
  ~TSimSocketSession();
  TSimSocketSession(const TSimSocketSession&) = delete;
  TSimSocketSession& operator=(const TSimSocketSession&) = delete;

  // Waits until the client has sent something and appends all of it to `input`; eClientGone
  // once the client has closed its side and everything it sent has been taken.
  TTake Take(std::vector<char>& input);
  // Sends all of `data` in one go; false when the connection is gone.
  bool Send(const char* data, std::size_t size);

 private:
  void Read();

  const TSimSocketServer& FServer;
  int FClient;
  std::mutex FMutex;
  std::condition_variable FArrived;
  std::condition_variable FDrained;
  std::vector<char> FPending;
  bool FEnded = false;
  bool FClosing = false;
  std::thread FReader;
};

class TSimSocketServer {
 public:
  // Far more than any client writes ahead in practice (a whole SVF replay of a full-size part
  // over remote_bitbang is about 100 MB of commands), yet a bound on what a client can make the
  // server hold.
  static constexpr std::size_t kDefaultPendingLimit = std::size_t{256} << 20;
  static constexpr const char* kLoopback = "127.0.0.1";

  // Listens on `address`:`port` (an IPv4 address; port 0: a free port, see Port()); stops
  // reading a client once `pendingLimit` bytes it sent wait to be taken.
  TSimSocketServer(const std::string& address, std::uint16_t port, std::size_t pendingLimit = kDefaultPendingLimit);
  ~TSimSocketServer();
  TSimSocketServer(const TSimSocketServer&) = delete;
  TSimSocketServer& operator=(const TSimSocketServer&) = delete;

  std::uint16_t Port() const { return FPort; }
  const std::string& Address() const { return FAddress; }
  // Accepts clients one after the other and hands each to `serve`, until Stop(), Finish() with
  // nobody waiting, `maxSessions` sessions (when not 0), or `serve` returning false.
  void Serve(int maxSessions, const std::function<bool(TSimSocketSession&)>& serve);
  // Ends serving at once, leaving whatever a client sent unprocessed. Safe from another
  // thread or a signal handler.
  void Stop() { FStopping.store(true); }
  // Ends serving once every client that has connected is served to its end: for a caller
  // whose client has exited, everything it sent is processed. Safe from another thread.
  void Finish() { FFinishing.store(true); }
  bool Stopping() const { return FStopping.load(); }
  int Sessions() const { return FSessions.load(); }
  std::size_t PendingLimit() const { return FPendingLimit; }

 private:
  // True when a client waits to be accepted; false once stopping, or finishing with none.
  bool WaitForClient() const;

  int FListener = -1;
  std::string FAddress;
  std::uint16_t FPort = 0;
  std::size_t FPendingLimit;
  std::atomic<bool> FStopping{false};
  std::atomic<bool> FFinishing{false};
  std::atomic<int> FSessions{0};
};
