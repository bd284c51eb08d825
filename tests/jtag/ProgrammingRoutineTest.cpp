// The programming routine with watched host services: busy cursor, progress, start-up paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "JTagFixture.h"
#include "host/contract/JTag.h"
#include "jtag/BitstreamProgrammer.h"

using testing_support::DispIdText;

namespace {

using TConfig = TSimArtix7ConfigLogic;

// Service calls are recorded as text, in call order, so tests can compare the whole sequence.
class TWatchedServices : public jtag::TJTagHostServices {
 public:
  void ShowBusyCursor() override { Events.push_back("cursor"); }
  void RestoreCursor() override { Events.push_back("restore"); }
  void ProgressBegin(const std::string& caption, std::int64_t total) override {
    Events.push_back("begin " + caption + " " + std::to_string(total));
  }
  void ProgressStep() override {
    ++Steps;
    // Shifts is optional, so steps are only counted unless it is set.
    if (Shifts) ShiftsAtStep.push_back(Shifts());
  }
  void ProgressEnd() override { Events.push_back("end after " + std::to_string(Steps)); }
  // The flag query is recorded, and its answer is whatever UpdateIR holds.
  bool FamilyFlag(const std::string& family, const std::string& key, const std::string& section) override {
    Events.push_back("flag " + family + " " + key + " " + section);
    return UpdateIR;
  }
  std::vector<std::string> Events;
  // Steps counts progress steps and feeds the "end after" record.
  int Steps = 0;
  // When set: the number of bit texts shifted so far, noted at every step.
  std::function<std::size_t()> Shifts;
  std::vector<std::size_t> ShiftsAtStep;
  bool UpdateIR = false;
};

class ProgrammingRoutine : public TJTagFixture {
 protected:
  // Calls the programming routine directly with the watched services, instead of going through the
  // driver's dispatch call.
  std::int32_t Program(const std::string& path) { return jtag::ProgramDevice(FBench->Driver(), path, FServices); }
  TWatchedServices FServices;
};

TEST_F(ProgrammingRoutine, CursorAndProgressFrameTheBinaryRoutine) {
  Attach();
  const auto bytes = simbitstream::Build({});
  const std::string path = WriteFile("demo.bit", bytes);
  EXPECT_EQ(Program(path), static_cast<std::int32_t>(bytes.size() * 8));
  const std::string size = std::to_string(bytes.size());
  // The family flag is read before the cursor shows. The progress total and the step count both
  // equal the file size in bytes.
  EXPECT_EQ(FServices.Events, (std::vector<std::string>{"flag Artix7 UseUpdateIROnStart General", "cursor",
                                                        "begin Programming Device Via JTag... " + size,
                                                        "end after " + size, "restore"}));
}

// A step per byte read: the bytes before the synchronisation point before anything is
// shifted, then each byte after the eight-byte block it belongs to has been put together and,
// for a block's last byte, shifted; the last short block is shifted after its steps.
TEST_F(ProgrammingRoutine, EachByteReadIsAStepTakenBetweenTheShiftsWhereItIsRead) {
  Attach();
  FBench->Channel().SetJournalling(true);
  // Counts the ShiftBitString calls journalled so far, so each step notes how many blocks had been
  // shifted.
  FServices.Shifts = [this] {
    const auto& journal = FBench->Channel().Journal();
    return static_cast<std::size_t>(std::count_if(journal.begin(), journal.end(), [](const auto& call) {
      return call.Id == JTagChannelId::ShiftBitString;
    }));
  };
  // Five header bytes, then four 0xFF bytes and 21 counting bytes: 30 bytes, with the
  // synchronisation point at index 5.
  std::vector<std::uint8_t> bytes = {0x00, 0x09, 0x0F, 0xF0, 0x61, 0xFF, 0xFF, 0xFF, 0xFF};
  for (int i = 0; i < 21; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  Program(WriteFile("steps.bit", bytes));
  constexpr std::size_t kStart = 5;
  std::vector<std::size_t> expected;
  // From index 5 on, byte i has been shifted with its block when (i - 5 + 1) / 8 blocks are done.
  // Index 12 gives 1, and the last byte, index 29, gives 3.
  for (std::size_t i = 0; i < bytes.size(); ++i) expected.push_back(i < kStart ? 0 : (i - kStart + 1) / 8);
  EXPECT_EQ(FServices.ShiftsAtStep, expected);
  EXPECT_EQ(FServices.Shifts(), 4u);  // 25 bytes sent: three blocks of eight and one of one
}

TEST_F(ProgrammingRoutine, AFailureEndsTheProgressClosesTheChannelAndRestoresTheCursor) {
  Attach();
  const std::string path = WriteFile("demo.bit", simbitstream::Build({}));
  for (const JTagChannelId failing : {JTagChannelId::ShiftBitString, JTagChannelId::ShiftBits, JTagChannelId::MoveState,
                                      JTagChannelId::ShiftInstruction}) {
    FServices.Events.clear();
    FServices.Steps = 0;
    // The failing call counts are 5 for ShiftBitString, 1 for ShiftInstruction and 2 for the rest.
    FBench->Channel().FailCall(failing, failing == JTagChannelId::ShiftBitString     ? 5
                                        : failing == JTagChannelId::ShiftInstruction ? 1
                                                                                     : 2);
    // Called directly, the routine lets the host failure escape as an exception instead of
    // returning zero.
    EXPECT_THROW(Program(path), EHostCallFailed) << DispIdOf(failing);
    ASSERT_GE(FServices.Events.size(), 3u) << DispIdOf(failing);
    EXPECT_EQ(FServices.Events.back(), "restore") << DispIdOf(failing);
    // The second-to-last event must start with "end after", so progress ends before the cursor is
    // restored.
    EXPECT_EQ(FServices.Events[FServices.Events.size() - 2].rfind("end after", 0), 0u) << DispIdOf(failing);
    EXPECT_FALSE(FBench->Channel().IsOpen()) << DispIdOf(failing);
  }
}

TEST_F(ProgrammingRoutine, TheTextRoutineEndsItsProgressBeforeTheStartup) {
  Attach();
  const auto bytes = simbitstream::Build({});
  const std::string text = simbitstream::ToText(bytes, "7a100tcsg324");
  const std::string path = WriteText("demo.rbt", text);
  FBench->Channel().SetJournalling(true);
  ASSERT_GT(Program(path), 0);
  // The progress total counts every line of the text, header lines included.
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  EXPECT_EQ(FServices.Events[2], "begin Programming Device Via JTag... " + std::to_string(lines));
  // Subtracting 7 leaves out the seven header lines before the data.
  EXPECT_EQ(FServices.Events[3], "end after " + std::to_string(lines - 7));  // one step per data line
  EXPECT_TRUE(FBench->Part().Configured());
}

// The two exits after JSTART: the Artix-7 default clocks in Shift-DR; the Update-IR path
// (older families, or the configuration flag) clocks in Run-Test/Idle. Both start a
// JTAG-clocked part.
class ProgrammingStartup : public ProgrammingRoutine, public ::testing::WithParamInterface<bool> {};

TEST_P(ProgrammingStartup, BothExitsStartAJtagClockedPart) {
  const bool updateIR = GetParam();
  Attach();
  FServices.UpdateIR = updateIR;
  FBench->Channel().SetJournalling(true);
  const std::string path = WriteFile("jtag.bit", simbitstream::Build({.StartupClock = TConfig::eStartupClock_JTAG}));
  ASSERT_GT(Program(path), 0);
  EXPECT_TRUE(FBench->Part().Configured()) << FBench->Part().Config().WhyNotConfigured();

  const auto& journal = FBench->Channel().Journal();
  const auto jstart = std::find_if(journal.begin(), journal.end(), [](const auto& c) {
    // The ShiftInstruction with arguments "12 0" marks the JSTART load, and everything journalled
    // after it is compared.
    return c.Id == JTagChannelId::ShiftInstruction && c.Arguments == "12 0";
  });
  ASSERT_NE(jstart, journal.end());
  std::vector<std::string> after;
  for (auto it = jstart + 1; it != journal.end(); ++it) after.push_back(std::to_string(it->Id) + " " + it->Arguments);
  std::vector<std::string> expected;
  // The Update-IR exit clocks TMS high once and then 14 times low. The other exit moves state,
  // clocks 13 times low, and moves state again.
  if (updateIR) {
    expected = {DispIdText(JTagChannelId::ClockTMS) + " 1", DispIdText(JTagChannelId::ClockTMS) + " 0"};
    expected.insert(expected.end(), 13, DispIdText(JTagChannelId::ClockTMS) + " 0");
  } else {
    expected = {DispIdText(JTagChannelId::MoveState) + " 13 5"};
    expected.insert(expected.end(), 13, DispIdText(JTagChannelId::ClockTMS) + " 0");
    expected.push_back(DispIdText(JTagChannelId::MoveState) + " 5 2");
  }
  // Either path ends with closing the channel.
  expected.push_back(DispIdText(JTagChannelId::Close) + " ");
  EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(Exits, ProgrammingStartup, ::testing::Values(false, true));

TEST(StartupPath, OlderFamiliesTakeTheUpdateIRExit) {
  TWatchedServices services;
  for (const char* family : {"Spartan6", "virtex5", "SPARTAN3ADSP", "Virtex2P"})
    EXPECT_TRUE(jtag::UsesUpdateIROnStart(family, services)) << family;
  EXPECT_TRUE(services.Events.empty());
  // Artix7 asks the flag, and answers true only when the flag is set.
  EXPECT_FALSE(jtag::UsesUpdateIROnStart("Artix7", services));
  services.UpdateIR = true;
  EXPECT_TRUE(jtag::UsesUpdateIROnStart("Artix7", services));
}

}  // namespace
