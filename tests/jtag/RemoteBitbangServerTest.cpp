// The remote_bitbang server with a plain socket client: what a client sent before it left
// reaches the chain, however far the server was behind.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "hostsim/SimRemoteBitbangServer.h"

namespace {

// Connects to the server, sends `commands` and closes the connection without waiting.
void SendAndLeave(std::uint16_t port, const std::string& commands) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (std::size_t sent = 0; sent < commands.size();) {
    const ssize_t written = ::send(fd, commands.data() + sent, commands.size() - sent, MSG_NOSIGNAL);
    ASSERT_GT(written, 0);
    sent += static_cast<std::size_t>(written);
  }
  ::close(fd);
}

// The server's own buffer bounded at its default, and at a few bytes: a client far ahead of the
// chain then waits in TCP flow control, and still nothing it sent is lost.
class RemoteBitbangServer : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RemoteBitbangServer, FinishServesEverythingAClientSentBeforeItLeft) {
  TSimJTagChain chain;
  chain.Add(std::make_unique<TSimBypassDevice>(8));
  TSimRemoteBitbangServer server(chain, 0, GetParam());
  std::thread serving([&] { server.Serve(); });
  constexpr std::size_t kClocks = std::size_t{1} << 20;
  std::string commands;
  for (std::size_t i = 0; i < kClocks; ++i) commands += "04";  // TCK low, then high: one edge, TMS low
  SendAndLeave(server.Port(), commands);
  server.Finish();
  serving.join();
  EXPECT_EQ(server.Sessions(), 1);
  EXPECT_EQ(server.Clocks(), kClocks);
  EXPECT_EQ(chain.TckCount(), kClocks);
  EXPECT_EQ(chain.State(), eTap_RunTestIdle);
}

INSTANTIATE_TEST_SUITE_P(PendingLimits, RemoteBitbangServer,
                         ::testing::Values(TSimRemoteBitbangServer::kDefaultPendingLimit, std::size_t{16}));

TEST(RemoteBitbangServerIdle, FinishWithoutAClientEndsServing) {
  TSimJTagChain chain;
  TSimRemoteBitbangServer server(chain, 0);
  std::thread serving([&] { server.Serve(); });
  server.Finish();
  serving.join();
  EXPECT_EQ(server.Sessions(), 0);
}

}  // namespace
