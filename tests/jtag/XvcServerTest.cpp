// The XVC server with a plain socket client: the three messages, however the bytes arrive, and
// the messages it cannot take.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "XvcTestSupport.h"
#include "hostsim/SimArtix7.h"
#include "hostsim/SimXvcServer.h"

namespace {

using xvctest::LittleEndian32;
using xvctest::ShiftMessage;
using xvctest::VectorBits;

constexpr std::uint32_t kXc7a100t = 0x03631093u;

std::string LsbFirst(std::uint32_t value) {
  std::string bits;
  for (int i = 0; i < 32; ++i) bits.push_back(((value >> i) & 1u) != 0 ? '1' : '0');
  return bits;
}

// From Test-Logic-Reset into Shift-DR (TMS 0 1 0 0), then the 32 bits of IDCODE, leaving on the last.
const std::string kIdCodeTms = "0100" + std::string(31, '0') + "1";
const std::string kIdCodeTdi(36, '0');

class XvcServer : public ::testing::Test {
 protected:
  void Serve(std::uint32_t vectorLength = TSimXvcServer::kDefaultVectorLength) {
    FPart = &FChain.Add(std::make_unique<TSimArtix7>(kXc7a100t));
    TSimXvcServer::TOptions options;
    options.VectorLength = vectorLength;
    FServer = std::make_unique<TSimXvcServer>(FChain, options);
    FServing = std::thread([this] { FServer->Serve(); });
  }
  void TearDown() override {
    if (!FServer) return;
    FServer->Stop();
    FServing.join();
  }

  TSimJTagChain FChain;
  TSimArtix7* FPart = nullptr;
  std::unique_ptr<TSimXvcServer> FServer;
  std::thread FServing;
};

TEST_F(XvcServer, GetInfoReportsTheVectorLengthAndSetTckThePeriodKept) {
  Serve(4096);
  TXvcTestClient client(FServer->Port());
  client.Send("getinfo:");
  EXPECT_EQ(client.Receive(20), "xvcServer_v1.0:4096\n");
  client.Send("settck:" + LittleEndian32(250));
  EXPECT_EQ(client.Receive(4), LittleEndian32(250));
  client.Send("settck:" + LittleEndian32(0));  // no period: the one kept stays
  EXPECT_EQ(client.Receive(4), LittleEndian32(250));
  EXPECT_EQ(FServer->PeriodNs(), 250u);
}

// The messages as one block, byte by byte, in uneven pieces: the answers are the same.
class XvcServerPieces : public XvcServer, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(XvcServerPieces, AShiftReadsThePartsIdcodeHoweverTheBytesArrive) {
  Serve();
  TXvcTestClient client(FServer->Port());
  const std::string messages = "getinfo:" + ShiftMessage(kIdCodeTms, kIdCodeTdi);
  const std::size_t piece = GetParam() == 0 ? messages.size() : GetParam();
  for (std::size_t at = 0; at < messages.size(); at += piece) client.Send(messages.substr(at, piece));
  EXPECT_EQ(client.Receive(21), "xvcServer_v1.0:32768\n");
  EXPECT_EQ(VectorBits(client.Receive(5), 36).substr(4), LsbFirst(FPart->IdCode()));
  EXPECT_EQ(FChain.State(), eTap_Exit1DR);
  EXPECT_EQ(FServer->Shifts(), 1u);
  EXPECT_EQ(FServer->Clocks(), 36u);
}

INSTANTIATE_TEST_SUITE_P(Pieces, XvcServerPieces, ::testing::Values(0, 1, 3, 7));

// A long run in Shift-DR goes through the chain at once; the bits out are the bits in, one
// BYPASS register later.
TEST_F(XvcServer, ALongShiftThroughBypassComesBackOneBitLater) {
  Serve();
  TXvcTestClient client(FServer->Port());
  // Reset, then load BYPASS (all ones) and go to Shift-DR.
  const std::string toShiftIr = "11111" "0" "1100";  // Test-Logic-Reset -> Run-Test/Idle -> ... -> Shift-IR
  const std::string instruction = "11111" "1";
  const std::string toShiftDr = "1100";  // Exit1-IR -> Update-IR -> Select-DR -> Capture-DR -> Shift-DR
  const std::string prefixTms = toShiftIr + std::string(5, '0') + "1" + toShiftDr;
  const std::string prefixTdi = std::string(toShiftIr.size(), '0') + instruction + std::string(toShiftDr.size(), '0');
  std::string data;
  for (int i = 0; i < 5000; ++i) data.push_back((i * 7919) % 3 == 0 ? '1' : '0');
  const std::string tms = prefixTms + std::string(data.size(), '0');
  client.Send(ShiftMessage(tms, prefixTdi + data));
  const std::string out = VectorBits(client.Receive((tms.size() + 7) / 8), tms.size());
  EXPECT_EQ(out.substr(prefixTms.size() + 1), data.substr(0, data.size() - 1));
  EXPECT_EQ(FPart->Instruction(), 0x3Fu);
}

TEST_F(XvcServer, AShiftBeyondTheVectorLengthEndsTheSession) {
  Serve(8);  // 4 bytes of TMS and 4 of TDI: 32 bits a shift
  TXvcTestClient client(FServer->Port());
  client.Send(ShiftMessage(std::string(32, '1'), std::string(32, '0')));
  EXPECT_EQ(client.Receive(4).size(), 4u);
  client.Send(ShiftMessage(std::string(33, '1'), std::string(33, '0')));
  EXPECT_TRUE(client.ServerClosed());
  EXPECT_NE(FServer->LastError().find("33 bits is beyond the vector length of 8 bytes"), std::string::npos)
      << FServer->LastError();
}

TEST_F(XvcServer, AnUnknownMessageEndsTheSession) {
  Serve();
  TXvcTestClient client(FServer->Port());
  client.Send("mrd:\x01\x02\x03\x04");
  EXPECT_TRUE(client.ServerClosed());
  EXPECT_NE(FServer->LastError().find("not an XVC 1.0 message"), std::string::npos) << FServer->LastError();
}

}  // namespace
