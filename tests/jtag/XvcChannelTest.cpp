// The plug-in on an XVC cable: the host's chain object speaks XVC to the simulated chain served
// from a thread of the test, and the driver programs, reads and resets the part through it.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "JTagFixture.h"
#include "XvcTestSupport.h"
#include "host/QuillError.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/SimXvcChannel.h"
#include "hostsim/SimXvcServer.h"

namespace {

// The IDCODE and instruction length that Cable passes to TSimXvcChannel for the part.
constexpr std::uint32_t kXc7a100t = 0x03631093u;
constexpr int kArtix7IrLength = 6;


class XvcCable : public TJTagFixture {
 protected:
  // The simulated chain served over XVC, the driver's device object given an XVC channel on it.
  TSimXvcChannel& Cable(int length = 1, int position = 0,
                        std::uint32_t vectorLength = TSimXvcServer::kDefaultVectorLength) {
    // Attach builds the bench, the server then serves that chain on a thread, and the channel
    // connects to the server's own port before the driver's device is given it as its JTAG
    // channel.
    Attach(length, position);
    TSimXvcServer::TOptions options;
    options.VectorLength = vectorLength;
    FServer = std::make_unique<TSimXvcServer>(FBench->Chain(), options);
    FServing = std::thread([this] { FServer->Serve(); });
    FChannel = MakeObject<TSimXvcChannel>(
        std::make_unique<TSimXvcConnection>("127.0.0.1:" + std::to_string(FServer->Port())), kXc7a100t,
        kArtix7IrLength);
    FBench->Device().SetJTagChannel(TComPtr<IDispatch>(FChannel.Get()));
    return *FChannel;
  }
  // The server is stopped and its thread joined first; the observer is then cleared, since a test
  // may have set one that lives on its stack, and the channel is detached and released before the
  // fixture's teardown.
  void TearDown() override {
    if (FServer) {
      FServer->Stop();
      FServing.join();
    }
    if (FBench) {
      FBench->Chain().SetObserver(nullptr);
      FBench->Device().SetJTagChannel({});
    }
    FChannel = {};
    TJTagFixture::TearDown();
  }
  // Writes a generated stream with the given user code and frame count under the one name demo.bit
  // and returns its path.
  std::string DemoBitstream(std::uint32_t userCode, std::uint32_t frames = 4) const {
    return WriteFile("demo.bit", simbitstream::Build({.UserCode = userCode, .FrameCount = frames}));
  }

  std::unique_ptr<TSimXvcServer> FServer;
  std::thread FServing;
  TComPtr<TSimXvcChannel> FChannel;
};

struct TLayout {
  int Length;
  int Position;
};

class XvcCableLayouts : public XvcCable, public ::testing::WithParamInterface<TLayout> {};

TEST_P(XvcCableLayouts, TheScanFindsThePartAndEveryInstructionLength) {
  const auto [length, position] = GetParam();
  const TSimXvcChannel& cable = Cable(length, position);
  EXPECT_EQ(cable.PartPosition(), position);
  for (int p = 0; p < length; ++p) {
    // Devices other than the part report IDCODE 0 and the instruction length the bench gives every
    // other device.
    EXPECT_EQ(cable.IdCodes()[static_cast<std::size_t>(p)], p == position ? FBench->Part().IdCode() : 0u) << p;
    EXPECT_EQ(cable.IrLengths()[static_cast<std::size_t>(p)],
              p == position ? kArtix7IrLength : TSimArtix7Bench::kOtherIrLength) << p;
  }
  EXPECT_EQ(FBench->Part().Instruction(), 0x3Fu);  // the scan leaves BYPASS, never anything else
}

TEST_P(XvcCableLayouts, TheDriverProgramsReadsAndResetsThePartOverTheCable) {
  const auto [length, position] = GetParam();
  Cable(length, position);
  EXPECT_EQ(State(), 1);
  EXPECT_GT(Program(DemoBitstream(0xC0FFEE01u)), 0);
  EXPECT_TRUE(FBench->Part().Configured()) << FBench->Part().Config().WhyNotConfigured();
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(static_cast<std::uint32_t>(Call(QuillDriverId::ReadUserCode).Value.Raw().lVal), 0xC0FFEE01u);
  // Compared with VARIANT_FALSE because a true VARIANT_BOOL is -1, not 1.
  EXPECT_TRUE(Call(QuillDriverId::ResetDevice).Value.Raw().boolVal != VARIANT_FALSE);
  EXPECT_FALSE(FBench->Part().Configured());
  EXPECT_EQ(State(), 1);
}

// Names each case from its layout, e.g. Chain3Position1 for {3, 1}.
INSTANTIATE_TEST_SUITE_P(Layouts, XvcCableLayouts, ::testing::Values(TLayout{1, 0}, TLayout{3, 1}, TLayout{3, 2}),
                         [](const auto& info) {
                           return "Chain" + std::to_string(info.param.Length) + "Position" +
                                  std::to_string(info.param.Position);
                         });

// Configuring reads nothing back, so after the chain reset, which goes out on its own before
// the plug-in's wait, every message but the last is full.
TEST_F(XvcCable, ProgrammingSendsAsFewShiftsAsTheVectorLengthAllows) {
  constexpr std::uint32_t kVectorLength = 256;
  // A shift message holds vectorLength bytes, half TMS and half TDI, so 256 bytes give 128 * 8 =
  // 1024 bits a message.
  constexpr std::uint64_t kBitsPerShift = kVectorLength / 2 * 8;
  constexpr std::uint64_t kResetClocks = 5;
  Cable(1, 0, kVectorLength);
  const std::uint64_t shifts = FServer->Shifts();
  const std::uint64_t clocks = FServer->Clocks();
  EXPECT_GT(Program(DemoBitstream(1)), 0);
  // Removes the five reset clocks, sent in their own message, and rounds up, e.g. 5000 more clocks
  // give ceil(5000 / 1024) = 5 messages, 6 shifts in all.
  const std::uint64_t fullOrLast = (FServer->Clocks() - clocks - kResetClocks + kBitsPerShift - 1) / kBitsPerShift;
  EXPECT_EQ(FServer->Shifts() - shifts, 1 + fullOrLast);
  // The channel's own count of shift messages must equal the server's, so nothing was merged or
  // split on the way.
  EXPECT_EQ(FChannel->Connection().ShiftMessages(), FServer->Shifts());
  // A state read is one message.
  EXPECT_EQ(State(), 2);
  EXPECT_EQ(FServer->Shifts() - shifts, 1 + fullOrLast + 1);
}

TEST_F(XvcCable, TheChainResetIsOnTheCableWhenResetChainReturns) {
  TSimXvcChannel& cable = Cable();
  cable.Open();
  const std::uint64_t sent = cable.Connection().ShiftMessages();
  cable.ResetChain();
  // ResetChain alone adds exactly one message, so the reset is sent before it returns instead of
  // being held.
  EXPECT_EQ(cable.Connection().ShiftMessages(), sent + 1);
  cable.Close();
}

TEST_F(XvcCable, AServerGoneMidProgramFailsTheCallAndEveryLaterOne) {
  TSimXvcChannel& cable = Cable(1, 0, 256);
  // The observer stops the server partway through a stream of about 320 kbit, well past the count
  // of 20000.
  TStopServerAfter stop(*FServer, 20000);
  FBench->Chain().SetObserver(&stop);
  const auto result = Call(QuillDriverId::ProgramDevice, {TVariant(DemoBitstream(1, 100))});  // 320 kbit
  EXPECT_NE(result.Status, S_OK);
  EXPECT_NE(cable.Failure().find("XVC server 127.0.0.1:"), std::string::npos) << cable.Failure();
  EXPECT_FALSE(cable.Connection().IsOpen());
  EXPECT_FALSE(FBench->Part().Configured());
  // After the failure the channel stays closed: a later state call fails and Open throws.
  EXPECT_NE(Call(QuillDriverId::GetDeviceState).Status, S_OK);
  EXPECT_THROW(cable.Open(), EQuillError);
}

// A server that answers getinfo: and settck:, then only part of the first shift's reply.
TEST(XvcConnection, AShortReplyIsAClearFailureAndClosesTheConnection) {
  // Bound to loopback with port 0, so the system picks a free port, read back through getsockname.
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  socklen_t length = sizeof address;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  std::thread server([listener] {
    const int client = ::accept(listener, nullptr, nullptr);
    char request[64];
    // Reads exactly `size` bytes into request, or returns early when the client closes, so the
    // thread does not wait forever.
    auto receive = [client, &request](std::size_t size) {
      for (std::size_t got = 0; got < size;) {
        const ssize_t n = ::recv(client, request + got, size - got, 0);
        if (n <= 0) return;
        got += static_cast<std::size_t>(n);
      }
    };
    // The scripted exchange reads 8 bytes of "getinfo:", then 11 of "settck:" with a 4-byte
    // period, then 14 of "shift:" with a 4-byte length and 2 bytes each of TMS and TDI for 16
    // bits, and answers that shift with 1 of its 2 bytes.
    receive(8);
    ::send(client, "xvcServer_v1.0:64\n", 18, MSG_NOSIGNAL);
    receive(11);
    ::send(client, "\x64\0\0\0", 4, MSG_NOSIGNAL);
    receive(6 + 4 + 2 * 2);
    ::send(client, "\x01", 1, MSG_NOSIGNAL);  // one byte of two
    ::close(client);
  });
  TSimXvcConnection connection("127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  EXPECT_EQ(connection.ServerInfo(), "xvcServer_v1.0:64");
  // A vector of 64 bytes gives 64 / 2 * 8 = 256 bits a shift.
  EXPECT_EQ(connection.MaxBitsPerShift(), 256u);
  // The settck reply is the little-endian 0x64, which is 100 ns.
  EXPECT_EQ(connection.PeriodNs(), 100u);
  TSimBitRun tms;
  tms.Assign(16);
  try {
    // The shift may be queued and its reply read only by Drain, so either call may throw; reaching
    // ADD_FAILURE means neither did.
    connection.Shift(tms, tms, 0, 16);
    connection.Drain();
    ADD_FAILURE() << "a short reply was taken";
  } catch (const EQuillError& e) {
    EXPECT_STREQ(e.what(), ("the reply of the XVC server 127.0.0.1:" + std::to_string(ntohs(address.sin_port)) +
                            " to a shift of 16 bits is short: 1 of 2 bytes, then the server closed the connection")
                               .c_str());
  }
  EXPECT_FALSE(connection.IsOpen());
  server.join();
  ::close(listener);
}

}  // namespace
