// The chain shifts runs of bits a word at a time inside Shift-DR and Shift-IR. A random mix of
// scans through the chain object drives one chain; every edge it saw is replayed TCK by TCK on
// a twin chain, and the two must agree edge for edge and end with the same part state.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "host/Artix7Instruction.h"
#include "host/contract/JTag.h"
#include "hostsim/SimArtix7.h"
#include "hostsim/SimBitstream.h"
#include "hostsim/SimJTagChannel.h"
#include "support/TestSupport.h"

namespace {

// One recorded TCK edge: the TAP states before and after it and the TMS, TDI and TDO levels, which
// is enough to replay it with Clock and check each result.
struct TEdge {
  TapState Before, After;
  bool Tms, Tdi, Tdo;
};

// Set as the fast chain's observer; OnClock appends every edge in order, so Edges.size() must end
// equal to that chain's TCK count.
class TEdgeLog : public TSimChainObserver {
 public:
  void OnClock(TapState before, TapState after, bool tms, bool tdi, bool tdo) override {
    Edges.push_back({before, after, tms, tdi, tdo});
  }
  std::vector<TEdge> Edges;
};

struct TChainUnderTest {
  // Held by shared_ptr so it can be handed to the channel; Part points at a device the chain owns
  // and is valid only while Chain lives.
  std::shared_ptr<TSimJTagChain> Chain = std::make_shared<TSimJTagChain>();
  TSimArtix7* Part = nullptr;
};

// Builds `length` devices with the part at `position` and a TSimBypassDevice(8) everywhere else,
// e.g. (3, 1) gives bypass, part, bypass; a position outside the range leaves Part null.
TChainUnderTest MakeChain(int length, int position) {
  TChainUnderTest made;
  for (int p = 0; p < length; ++p) {
    if (p == position) made.Part = &made.Chain->Add(std::make_unique<TSimArtix7>(0x03631093u, 900));
    else made.Chain->Add(std::make_unique<TSimBypassDevice>(8));
  }
  return made;
}

// Drives a chain object with random scans and a configuration stream cut at random places.
class TRandomTraffic {
 public:
  TRandomTraffic(TSimJTagChannel& channel, int position, unsigned seed)
      : FChannel(channel), FPosition(position), FRandom(seed) {}

  // The order is open, reset to Run-Test/Idle, the random operations, the configuration, then one
  // more operation so that scans after configuring are compared too.
  void Run(int operations) {
    FChannel.Open();
    FChannel.GotoState(eTap_RunTestIdle);
    for (int i = 0; i < operations; ++i) OneOperation();
    SendConfiguration();
    OneOperation();
    FChannel.Close();
  }

 private:
  // A fresh distribution over the closed range [low, high] on each call, all drawn from one seeded
  // engine, so a seed fixes the whole traffic.
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }

  // Every instruction but JPROGRAM, and one the part does not decode (it selects BYPASS).
  std::int32_t AnyInstruction() {
    using I = TArtix7Instruction;
    // JPROGRAM is left out so that no random operation, including the one after SendConfiguration,
    // can undo the configuration the test asserts.
    static constexpr I kKnown[] = {I::SAMPLE, I::CFG_OUT, I::CFG_IN,    I::USERCODE, I::IDCODE,
                                   I::JSTART, I::JSHUTDOWN, I::EXTEST, I::BYPASS};
    // Uniform is inclusive, so pick can equal the table size; that tenth case returns the raw code
    // 0x02 instead of a table entry.
    const int pick = Uniform(0, static_cast<int>(std::size(kKnown)));
    return pick == static_cast<int>(std::size(kKnown)) ? 0x02 : InstructionArgument(kKnown[pick]);
  }

  std::string BitText(int length) {
    std::string text(static_cast<std::size_t>(length), '0');
    for (char& c : text) c = Uniform(0, 1) != 0 ? '1' : '0';
    return text;
  }

  // Half the texts arrive as the host sends them, an OLE string through Invoke.
  void ShiftBitString(const std::string& text, bool exitShift) {
    // A coin flip between the direct call and the dispatch path; a failed ASSERT_EQ returns from
    // this helper only, but still fails the test.
    if (Uniform(0, 1) == 0) return FChannel.ShiftBitString(text, exitShift);
    ASSERT_EQ(
        testing_support::Invoke(&FChannel, JTagChannelId::ShiftBitString, {TVariant(text), TVariant(exitShift)}).Status,
        S_OK);
  }

  // Goes through Run-Test/Idle first because MoveState is given its start state and fails when the
  // TAP is elsewhere.
  void EnterShiftDR() {
    FChannel.GotoState(eTap_RunTestIdle);
    FChannel.MoveState(eTap_RunTestIdle, eTap_ShiftDR);
  }

  // When no piece left Shift-DR, one TMS-high clock moves the TAP to Exit1-DR before GotoState
  // brings it back to Run-Test/Idle.
  void LeaveShift(bool exited) {
    if (!exited) FChannel.ClockTMS(1);
    FChannel.GotoState(eTap_RunTestIdle);
  }

  void OneOperation() {
    // Six cases with equal chance: set an instruction, a data scan, an instruction scan, a
    // Shift-DR stream, a read-back shift and loose TMS clocks.
    switch (Uniform(0, 5)) {
      case 0: FChannel.SetInstruction(AnyInstruction(), FPosition); break;
      case 1: FChannel.ScanData(static_cast<std::int32_t>(FRandom()), Uniform(1, 40), FPosition); break;
      case 2: FChannel.ScanInstruction(AnyInstruction(), FPosition); break;
      case 3: {  // a stream of texts and words, left through the last bit or an extra clock
        EnterShiftDR();
        bool exited = false;
        // Each piece leaves Shift-DR with a chance of 1 in 5, and the loop stops once one has, so
        // no later piece is shifted from Exit1-DR.
        for (int pieces = Uniform(1, 6); pieces > 0 && !exited; --pieces) {
          exited = Uniform(0, 4) == 0;
          if (Uniform(0, 1) != 0) ShiftBitString(BitText(Uniform(1, 300)), exited);
          else FChannel.ShiftBits(static_cast<std::int32_t>(FRandom()), Uniform(1, 100), exited);
        }
        LeaveShift(exited);
        break;
      }
      case 4:
        EnterShiftDR();
        FChannel.ShiftBitStringRead(BitText(Uniform(1, 120)), FPosition);
        FChannel.GotoState(eTap_RunTestIdle);
        break;
      case 5:
        // TMS is high one clock in four, so the TAP wanders off the scan paths before GotoState
        // returns it to Run-Test/Idle.
        for (int clocks = Uniform(1, 20); clocks > 0; --clocks) FChannel.ClockTMS(Uniform(0, 3) == 0);
        FChannel.GotoState(eTap_RunTestIdle);
        break;
    }
  }

  // A whole stream through CFG_IN after a random lead-in, in pieces of random length, each
  // byte most significant bit first.
  void SendConfiguration() {
    // A generated stream with six frames and a set user code; only the bytes from DataOffset on
    // are turned into '0'/'1' text, each byte most significant bit first.
    const auto file = simbitstream::Build({.UserCode = 0x5EED0002u, .FrameCount = 6});
    std::string arrival;
    for (std::size_t i = simbitstream::DataOffset(file); i < file.size(); ++i)
      for (int bit = 7; bit >= 0; --bit) arrival.push_back(((file[i] >> bit) & 1) != 0 ? '1' : '0');
    // JPROGRAM goes in only here, once per run, followed by CFG_IN to select the configuration
    // register for the scans below.
    FChannel.SetInstruction(InstructionArgument(TArtix7Instruction::JPROGRAM), FPosition);
    FChannel.SetInstruction(InstructionArgument(TArtix7Instruction::CFG_IN), FPosition);
    EnterShiftDR();
    // Zero to 70 leading zeros put the stream at a random bit offset, which the two chains must
    // agree on through SyncBitOffset.
    FChannel.ShiftBits(0, Uniform(0, 70), false);
    for (std::size_t at = 0; at < arrival.size();) {
      // A random length of 1 to 200 cut to what remains, e.g. 50 characters left and a draw of 120
      // give a piece of 50.
      const std::size_t piece = std::min<std::size_t>(static_cast<std::size_t>(Uniform(1, 200)), arrival.size() - at);
      // The last character enters first.
      const auto from = arrival.rbegin() + static_cast<std::ptrdiff_t>(arrival.size() - at - piece);
      ShiftBitString(std::string(from, from + static_cast<std::ptrdiff_t>(piece)), false);
      at += piece;
    }
    // 32 zero bits after the stream, the last of them leaving Shift-DR.
    FChannel.ShiftBits(0, 32, true);
    FChannel.GotoState(eTap_RunTestIdle);
  }

  TSimJTagChannel& FChannel;
  int FPosition;
  std::mt19937 FRandom;
};

// The fast path and the TCK-by-TCK replay must leave the same instruction, instruction history and
// capture, CFG_IN bits, JPROGRAM count and every configuration counter.
void ExpectSamePart(const TSimArtix7& fast, const TSimArtix7& stepped) {
  EXPECT_EQ(fast.Instruction(), stepped.Instruction());
  EXPECT_EQ(fast.InstructionHistory(), stepped.InstructionHistory());
  EXPECT_EQ(fast.InstructionCapture(), stepped.InstructionCapture());
  EXPECT_EQ(fast.LastCfgInBits(), stepped.LastCfgInBits());
  EXPECT_EQ(fast.LastCfgInBitCount(), stepped.LastCfgInBitCount());
  EXPECT_EQ(fast.JProgramCount(), stepped.JProgramCount());
  const TSimArtix7ConfigLogic& a = fast.Config();
  const TSimArtix7ConfigLogic& b = stepped.Config();
  EXPECT_EQ(a.Done(), b.Done());
  EXPECT_EQ(a.Error(), b.Error());
  EXPECT_EQ(a.BitsReceived(), b.BitsReceived());
  EXPECT_EQ(a.SyncBitOffset(), b.SyncBitOffset());
  EXPECT_EQ(a.Synchronisations(), b.Synchronisations());
  EXPECT_EQ(a.FrameWordsWritten(), b.FrameWordsWritten());
  EXPECT_EQ(a.CrcChecksPassed(), b.CrcChecksPassed());
  EXPECT_EQ(a.UserCode(), b.UserCode());
}

TEST(SimChainShiftRun, RandomScansGiveTheSameEdgesAsTheChainClockedTckByTck) {
  struct TLayout {
    int Length, Position;
  };
  // The part alone, in the middle of three, and first and last of four; each layout runs three
  // seeds, and SCOPED_TRACE names the pair in any failure.
  for (const TLayout layout : {TLayout{1, 0}, TLayout{3, 1}, TLayout{4, 0}, TLayout{4, 3}}) {
    for (const unsigned seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("chain " + std::to_string(layout.Length) + ":" + std::to_string(layout.Position) + ", seed " +
                   std::to_string(seed));
      TChainUnderTest fast = MakeChain(layout.Length, layout.Position);
      TEdgeLog log;
      fast.Chain->SetObserver(&log);
      auto channel = MakeObject<TSimJTagChannel>(fast.Chain);
      TRandomTraffic(*channel, layout.Position, seed).Run(200);
      ASSERT_TRUE(fast.Part->Configured()) << fast.Part->Config().WhyNotConfigured();

      // A second chain of the same layout that no channel drives, so Clock is the only thing that
      // moves it.
      TChainUnderTest stepped = MakeChain(layout.Length, layout.Position);
      for (std::size_t i = 0; i < log.Edges.size(); ++i) {
        const TEdge& edge = log.Edges[i];
        // Each edge is checked three ways: the replay starts in the recorded state, gives the
        // recorded TDO and lands in the recorded state; ASSERT stops at the first divergence
        // instead of reporting every later edge.
        ASSERT_EQ(stepped.Chain->State(), edge.Before) << "edge " << i;
        ASSERT_EQ(stepped.Chain->Clock(edge.Tms, edge.Tdi), edge.Tdo) << "edge " << i;
        ASSERT_EQ(stepped.Chain->State(), edge.After) << "edge " << i;
      }
      EXPECT_EQ(fast.Chain->TckCount(), stepped.Chain->TckCount());
      // Ties the log to the TCK count, so bits that a word-at-a-time run moved without telling the
      // observer would show up here.
      EXPECT_EQ(fast.Chain->TckCount(), log.Edges.size());
      ExpectSamePart(*fast.Part, *stepped.Part);
      // The bypass neighbours are compared by instruction as well, since ExpectSamePart looks only
      // at the part.
      for (std::size_t p = 0; p < fast.Chain->Size(); ++p)
        EXPECT_EQ(fast.Chain->Device(p).Instruction(), stepped.Chain->Device(p).Instruction()) << p;
    }
  }
}

}  // namespace
