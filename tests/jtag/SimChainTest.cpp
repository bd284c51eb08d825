// The simulated chain itself: TAP paths, bypassing neighbours, scans at every position.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "JTagFixture.h"
#include "host/Artix7Instruction.h"
#include "host/HostObject.h"
#include "host/contract/BSDL.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/JTag.h"
#include "hostsim/SimSvfRecorder.h"

namespace {

TEST(SimTap, ShortestTmsPathsBetweenStates) {
  struct TCase {
    TapState From, To;
    const char* Tms;
  };
  // Each TMS string lists one character per TCK along the shortest path, and a state to itself
  // gives the empty string.
  const TCase cases[] = {
      {eTap_TestLogicReset, eTap_RunTestIdle, "0"}, {eTap_RunTestIdle, eTap_ShiftDR, "100"},
      {eTap_RunTestIdle, eTap_ShiftIR, "1100"},     {eTap_Exit1DR, eTap_RunTestIdle, "10"},
      {eTap_Exit1IR, eTap_ShiftDR, "1100"},         {eTap_ShiftDR, eTap_RunTestIdle, "110"},
      {eTap_RunTestIdle, eTap_RunTestIdle, ""},     {eTap_PauseDR, eTap_ShiftDR, "10"},
  };
  for (const auto& c : cases) EXPECT_EQ(TSimTap::PathTms(c.From, c.To), c.Tms) << c.From << "->" << c.To;
  // Five TMS ones reach Test-Logic-Reset from anywhere.
  for (int s = eTap_TestLogicReset; s <= eTap_UpdateIR; ++s) {
    TapState state = static_cast<TapState>(s);
    for (int i = 0; i < 5; ++i) state = TSimTap::Next(state, true);
    EXPECT_EQ(state, eTap_TestLogicReset) << s;
  }
}

class SimChain : public TJTagFixture {};

TEST_F(SimChain, ScansReachThePartAtEveryPositionThroughBypassingNeighbours) {
  // The part is put first through last of four devices; position is both where Attach places it
  // and the index the channel addresses.
  for (const int position : {0, 1, 2, 3}) {
    auto& bench = Attach(4, position);
    TSimJTagChannel& channel = bench.Channel();
    channel.Open();
    channel.SetInstruction(InstructionArgument(TArtix7Instruction::IDCODE), position);
    // Reading 32 bits at the part's position returns its IDCODE through the bypassing neighbours,
    // and the cast compares it unsigned.
    EXPECT_EQ(static_cast<std::uint32_t>(channel.ScanData(0, 32, position)), 0x13631093u) << position;
    // ScanInstruction returns what the part's instruction register captured as BYPASS went in, and
    // the expected capture is the same at every position.
    EXPECT_EQ(channel.ScanInstruction(InstructionArgument(TArtix7Instruction::BYPASS), position), 0b010001) << position;
    EXPECT_EQ(bench.Part().Instruction(), InstructionCode(TArtix7Instruction::BYPASS));
    // After a BYPASS scan every device, the part included, holds its own bypass code.
    for (std::size_t p = 0; p < bench.Chain().Size(); ++p)
      EXPECT_EQ(bench.Chain().Device(p).Instruction(), bench.Chain().Device(p).BypassInstruction());
    channel.Close();
  }
}

TEST_F(SimChain, EveryBypassingDeviceDelaysTheDataByOneBit) {
  auto& bench = Attach(3, 2);
  TSimJTagChannel& channel = bench.Channel();
  channel.Open();
  // Position 2 is the last of three devices; the other two are given BYPASS by the same call.
  channel.SetInstruction(InstructionArgument(TArtix7Instruction::CFG_IN), 2);  // the others BYPASS
  channel.MoveState(eTap_RunTestIdle, eTap_ShiftDR);
  channel.ShiftBitString("1011", false);
  // Four bits shifted: the two zeros the neighbours held, then the first two of 1,1,0,1.
  EXPECT_EQ(BitsText(bench.Part().LastCfgInBits()), "0011");
  channel.Close();
}

TEST_F(SimChain, MembersCalledInTheWrongStateOrWithBadBitsFail) {
  auto& bench = Attach();
  // Calls go through the dispatch path so that failures come back as an HRESULT status to compare.
  const auto call = [&](TDispId id, std::vector<TVariant> args) {
    return testing_support::Invoke(&bench.Channel(), id, std::move(args)).Status;
  };
  // The first call comes before Open and fails for that reason alone; the later failures happen on
  // an open channel.
  EXPECT_EQ(call(JTagChannelId::SetInstruction, {TVariant(5), TVariant(0)}),
            static_cast<HRESULT>(0x8000FFFFu));  // not open
  EXPECT_EQ(call(JTagChannelId::Open, {}), S_OK);
  EXPECT_EQ(call(JTagChannelId::MoveState, {TVariant(6), TVariant(2)}),
            static_cast<HRESULT>(0x8000FFFFu));  // TAP not in Exit1-DR
  EXPECT_EQ(call(JTagChannelId::ShiftBits, {TVariant(0), TVariant(8), TVariant(false)}),
            static_cast<HRESULT>(0x8000FFFFu));
  EXPECT_EQ(call(JTagChannelId::GotoState, {TVariant(5)}), S_OK);
  // The text holds a '2', which is not a bit.
  EXPECT_EQ(call(JTagChannelId::ShiftBitString, {TVariant("0120"), TVariant(false)}),
            static_cast<HRESULT>(0x8000FFFFu));
  // The default Attach has no device at index 1.
  EXPECT_EQ(call(JTagChannelId::SetInstruction, {TVariant(5), TVariant(1)}),
            static_cast<HRESULT>(0x8000FFFFu));  // no device 1
  EXPECT_EQ(call(JTagChannelId::Close, {}), S_OK);
}

}  // namespace

namespace {

// Reads the whole file into a string; a file that cannot be opened gives an empty string, and the
// find checks below then fail.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SimChain, TheSvfRecordingHoldsWholeChainScans) {
  auto& bench = Attach(3, 1);
  const auto bytes = simbitstream::Build({});
  const std::string svf = (FFolder / "program.svf").string();
  {
    TSimSvfRecorder recorder(bench.Chain(), svf);
    ASSERT_GT(Program(WriteFile("demo.bit", bytes)), 0);
  }
  const std::string text = ReadText(svf);
  // Instructions of all three devices, the first shifted in the lowest bits: BYPASS (8 bits)
  // for the device at TDO, the part's CFG_IN (6), BYPASS (8).
  EXPECT_NE(text.find("STATE RESET;\nSTATE IDLE;\nSIR 22 TDI (3FC5FF);\n"), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find("SIR 22 TDI (3FCCFF);\nSDR 14 TDI (0000);\n"), std::string::npos);  // JSTART, 13 + 1 clocks
  // The data scan: lead-in (31), the bytes from the synchronisation point, lead-out (32),
  // the exit bit, and one bit each for the bypass registers on the way.
  const std::size_t sent = bytes.size() - simbitstream::DataOffset(bytes);
  // e.g. a stream with 100 bytes after DataOffset gives "SDR 864 TDI (", that is 31 + 800 + 32 +
  // 1.
  EXPECT_NE(text.find("SDR " + std::to_string(31 + sent * 8 + 32 + 1) + " TDI ("), std::string::npos);
}

}  // namespace

namespace {

// The number of TCKs a 1 takes to cross the part's data register under `instruction`.
int DataRegisterLength(TSimArtix7Bench& bench, TArtix7Instruction instruction) {
  // Addresses position 0 and leaves the channel closed and the TAP in Run-Test/Idle, so it can be
  // called once per instruction.
  TSimJTagChannel& channel = bench.Channel();
  channel.Open();
  channel.SetInstruction(InstructionArgument(instruction), 0);
  channel.MoveState(eTap_RunTestIdle, eTap_ShiftDR);
  channel.ShiftBits(0, 4000, false);  // flush whatever the register held
  int length = -1;
  // After 4000 zeros the register holds only zeros; a single 1 goes in on the first clock, and the
  // index of the clock whose TDO is 1 is the length, e.g. 1 for BYPASS; -1 means no 1 came out
  // within 4000 clocks.
  for (int i = 0; i < 4000 && length < 0; ++i)
    if (bench.Chain().Clock(false, i == 0)) length = i;
  channel.GotoState(eTap_RunTestIdle);
  channel.Close();
  return length;
}

TEST_F(SimChain, TheBoundaryRegisterHasTheLengthOfThePartsDescription) {
  const std::string synthetic = testing_support::BinDir() + "/synthetic-bsdl";
  // The test is skipped when the synthetic BSDL folder was not built.
  if (!std::filesystem::is_directory(synthetic)) GTEST_SKIP() << "no synthetic BSDL files were built";
  // The variable is set only around Attach and the entity lookup, then removed so later tests do
  // not see it.
  setenv("ARTIX7_BSDL_PATH", synthetic.c_str(), 1);
  auto& bench = Attach();
  const auto entity = THostObject(bench.Driver()).Call<TComPtr<IDispatch>>(DeviceInformationId::GetBSDLEntity);
  unsetenv("ARTIX7_BSDL_PATH");
  ASSERT_TRUE(entity);
  const int described = THostObject(entity).Call<std::int32_t>(BSDLEntityId::GetBoundaryLength);
  EXPECT_EQ(bench.Part().BoundaryLength(), described);
  // Both boundary instructions must give the described length, while IDCODE and BYPASS give their
  // fixed 32 and 1.
  EXPECT_EQ(DataRegisterLength(bench, TArtix7Instruction::SAMPLE), described);
  EXPECT_EQ(DataRegisterLength(bench, TArtix7Instruction::EXTEST), described);
  EXPECT_EQ(DataRegisterLength(bench, TArtix7Instruction::IDCODE), 32);
  EXPECT_EQ(DataRegisterLength(bench, TArtix7Instruction::BYPASS), 1);
}

}  // namespace
