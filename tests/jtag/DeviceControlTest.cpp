// ResetDevice, GetDeviceState and ReadUserCode on the simulated chain.
#include <gtest/gtest.h>

#include "JTagFixture.h"
#include "host/Artix7Instruction.h"
#include "host/contract/JTag.h"
#include "host/contract/QuillDriver.h"
#include "jtag/BinaryText.h"

namespace {

// Adds configuring, resetting and user-code reading to the shared JTAG fixture.
class DeviceControl : public TJTagFixture {
 protected:
  // Program returns a positive value on success; both checks are ASSERTs, so a failed
  // configuration ends the test.
  void Configure(std::uint32_t userCode = 0xFFFFFFFFu) {
    const std::string path = WriteFile("demo.bit", simbitstream::Build({.UserCode = userCode}));
    ASSERT_GT(Program(path), 0);
    ASSERT_TRUE(FBench->Part().Configured());
  }
  bool Reset() {
    const auto result = Call(QuillDriverId::ResetDevice);
    EXPECT_EQ(result.Status, S_OK);
    // The result is a VARIANT boolean; any nonzero boolVal counts as true.
    return result.Value.Raw().boolVal != 0;
  }
  std::uint32_t UserCode() {
    const auto result = Call(QuillDriverId::ReadUserCode);
    EXPECT_EQ(result.Status, S_OK);
    // lVal is reinterpreted as unsigned, so codes with the top bit set, such as 0x80000001,
    // compare as written.
    return static_cast<std::uint32_t>(result.Value.Raw().lVal);
  }
};

// IntToBinaryText32 gives 32 characters, most significant bit first; ReverseText flips the order
// and leaves "" empty.
TEST(BinaryText, IntegerToBinaryTextAndReversal) {
  EXPECT_EQ(jtag::IntToBinaryText32(0xE0000000u), "111" + std::string(29, '0'));
  EXPECT_EQ(jtag::IntToBinaryText32(1), std::string(31, '0') + "1");
  EXPECT_EQ(jtag::ReverseText(jtag::IntToBinaryText32(0xE0000000u)), std::string(29, '0') + "111");
  EXPECT_EQ(jtag::ReverseText(""), "");
}

// The captured instruction bits read 0b010001 before configuration and 0b110101 after, the 0x20
// bit being DONE; State reports 1 and then 2.
TEST_F(DeviceControl, StateFollowsDoneInTheCapturedInstructionBits) {
  Attach();
  EXPECT_EQ(FBench->Part().InstructionCapture(), 0b010001u);
  EXPECT_EQ(State(), 1);
  Configure();
  EXPECT_EQ(FBench->Part().InstructionCapture(), 0b110101u);
  EXPECT_EQ(State(), 2);
}

// After Reset the part is unconfigured, JPROGRAM was loaded exactly once, and the user code reads
// all ones again.
TEST_F(DeviceControl, ResetClearsTheConfigurationAndReportsTheStateReadAfterwards) {
  Attach();
  Configure(0x00C0FFEEu);
  EXPECT_EQ(UserCode(), 0x00C0FFEEu);
  EXPECT_TRUE(Reset());
  EXPECT_FALSE(FBench->Part().Configured());
  EXPECT_EQ(FBench->Part().JProgramCount(), 1);
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(UserCode(), 0xFFFFFFFFu);
}

// With JPROGRAM ignored the part stays configured, and Reset returns false: its result follows the
// state read afterwards.
TEST_F(DeviceControl, ResetIsFalseWhenThePartStaysConfigured) {
  Attach();
  Configure();
  FBench->Part().SetIgnoreJProgram(true);
  EXPECT_FALSE(Reset());
  EXPECT_EQ(State(), 2);
}

TEST_F(DeviceControl, ResetLoadsCfgInJProgramJShutdownInThatOrder) {
  Attach();
  // Only the instructions added by Reset are compared, skipping those Attach loaded.
  const std::size_t before = FBench->Part().InstructionHistory().size();
  Reset();
  const auto& history = FBench->Part().InstructionHistory();
  // CFG_IN, JPROGRAM, JSHUTDOWN, then BYPASS for the state read.
  EXPECT_EQ(std::vector<std::uint32_t>(history.begin() + static_cast<std::ptrdiff_t>(before), history.end()),
            (std::vector<std::uint32_t>{InstructionCode(TArtix7Instruction::CFG_IN), InstructionCode(TArtix7Instruction::JPROGRAM),
                                        InstructionCode(TArtix7Instruction::JSHUTDOWN), InstructionCode(TArtix7Instruction::BYPASS)}));
}

// At every position the part receives 32 zero bits of lead-in (its bypassing neighbours
// included), two zero words, then the word 0xE0000000 most significant bit first.
class DeviceControlPosition : public DeviceControl, public ::testing::WithParamInterface<int> {};

// At position p the first ShiftBits sends 32 - p zeros and the p bypassing neighbours make up the
// rest of the 32. For p = 1 the part receives 31 + 64 + 32 + 1 = 128 bits, the first 99 being 96
// zeros and then 111, the top bits of 0xE0000000.
TEST_P(DeviceControlPosition, ResetSendsZerosThenTheResetWord) {
  Attach(3, GetParam());
  FBench->Channel().SetJournalling(true);
  EXPECT_TRUE(Reset());
  // The bits the neighbours in front still hold when the shift ends never reach the part.
  const std::string received = BitsText(FBench->Part().LastCfgInBits());
  EXPECT_EQ(received.substr(0, 99), std::string(96, '0') + "111");
  EXPECT_EQ(received.size(), static_cast<std::size_t>(32 - GetParam() + 64 + 32 + 1));
  const auto& journal = FBench->Channel().Journal();
  const auto leadIn =
      std::find_if(journal.begin(), journal.end(), [](const auto& c) { return c.Id == JTagChannelId::ShiftBits; });
  ASSERT_NE(leadIn, journal.end());
  EXPECT_EQ(leadIn->Arguments, "0 " + std::to_string(32 - GetParam()) + " false");
  // Reset opens and closes the channel twice in all.
  EXPECT_EQ(FBench->Channel().OpenCount(), 2);
  EXPECT_EQ(FBench->Channel().CloseCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Positions, DeviceControlPosition, ::testing::Values(0, 1, 2));

// Each call opens and closes the channel once, and the counts add up across calls.
TEST_F(DeviceControl, StateAndUserCodeOpenAndCloseTheChannelOnce) {
  Attach(2, 1);
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(FBench->Channel().OpenCount(), 1);
  EXPECT_EQ(UserCode(), 0xFFFFFFFFu);
  EXPECT_EQ(FBench->Channel().OpenCount(), 2);
  EXPECT_EQ(FBench->Channel().CloseCount(), 2);
}

// The second argument picks which call of that member fails: SetInstruction 2 is the JPROGRAM one
// because CFG_IN comes first. Every failure must fail the driver call and still leave the channel
// closed.
TEST_F(DeviceControl, AFailingScanFailsTheCallAndClosesTheChannel) {
  Attach();
  FBench->Channel().FailCall(JTagChannelId::ScanData, 1);  // ScanData
  EXPECT_EQ(Call(QuillDriverId::ReadUserCode).Status, static_cast<HRESULT>(0x8000FFFFu));
  EXPECT_FALSE(FBench->Channel().IsOpen());
  FBench->Channel().FailCall(JTagChannelId::ScanInstruction, 1);  // ScanInstruction
  EXPECT_EQ(Call(QuillDriverId::GetDeviceState).Status, static_cast<HRESULT>(0x8000FFFFu));
  EXPECT_FALSE(FBench->Channel().IsOpen());
  FBench->Channel().FailCall(JTagChannelId::SetInstruction, 2);  // the JPROGRAM SetInstruction
  EXPECT_EQ(Call(QuillDriverId::ResetDevice).Status, static_cast<HRESULT>(0x8000FFFFu));
  EXPECT_FALSE(FBench->Channel().IsOpen());
}

// Attach replaces the bench at each position, and each code has the top bit set so signed handling
// would show.
TEST_F(DeviceControl, UserCodeAtEveryChainPosition) {
  for (const int position : {0, 1, 2}) {
    Attach(3, position);
    Configure(0x80000001u + static_cast<std::uint32_t>(position));
    EXPECT_EQ(UserCode(), 0x80000001u + static_cast<std::uint32_t>(position)) << position;
  }
}

}  // namespace
