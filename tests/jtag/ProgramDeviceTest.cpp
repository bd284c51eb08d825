// ProgramDevice on the simulated chain: what the part receives and whether it configures.
#include <gtest/gtest.h>

#include "JTagFixture.h"
#include "host/contract/JTag.h"
#include "host/contract/QuillDriver.h"

namespace {

using TConfig = TSimArtix7ConfigLogic;

// The fixture's tests each call Attach first, then write a file and program it. The helpers below
// build that file and read back what the channel journal recorded.
class ProgramDevice : public TJTagFixture {
 protected:
  // A small valid stream for the part of kind 0.
  std::vector<std::uint8_t> Stream(TSimBitstreamOptions options = {}) const { return simbitstream::Build(options); }

  // A binary file: some header bytes, then `data`.
  std::vector<std::uint8_t> Binary(const std::vector<std::uint8_t>& data) const {
    // None of these header bytes is 0xFF, so any synchronisation point the routine finds lies in
    // `data`.
    static constexpr std::uint8_t kHeader[] = {0x00, 0x09, 0x0F, 0xF0, 0x61, 0x00, 0x02, 0x41, 0x00};
    // The result is sized for header plus data, so for the 17 data bytes of the block test it
    // holds 9 + 17 = 26 bytes.
    std::vector<std::uint8_t> bytes(std::size(kHeader) + data.size());
    std::copy(std::begin(kHeader), std::end(kHeader), bytes.begin());
    std::copy(data.begin(), data.end(), bytes.begin() + std::size(kHeader));
    return bytes;
  }

  // Journalled ShiftBitString arguments start with the bit text, one character per bit, so the
  // first space falls at its length. The list is empty unless journalling was switched on before
  // programming.
  std::vector<std::size_t> ShiftBitStringLengths() const {
    std::vector<std::size_t> lengths;
    for (const auto& call : FBench->Channel().Journal())
      if (call.Id == JTagChannelId::ShiftBitString) lengths.push_back(call.Arguments.find(' '));
    return lengths;
  }
};

// The returned count is the whole file in bits, header included, so a 1000-byte stream reports
// 8000. State moves from 1 to 2 once the part configures.
TEST_F(ProgramDevice, ConfiguresThePartFromAGeneratedStreamAndReportsTheFileBits) {
  Attach();
  const auto bytes = Stream({.UserCode = 0x12345678u});
  const std::string path = WriteFile("demo.bit", bytes);
  EXPECT_EQ(State(), 1);
  EXPECT_EQ(Program(path), static_cast<std::int32_t>(bytes.size() * 8));
  EXPECT_TRUE(FBench->Part().Configured()) << FBench->Part().Config().WhyNotConfigured();
  EXPECT_EQ(State(), 2);
  const auto userCode = Call(QuillDriverId::ReadUserCode);
  // The variant carries the user code as a signed long, so it is reinterpreted as unsigned before
  // comparing with the value put in the stream.
  EXPECT_EQ(static_cast<std::uint32_t>(userCode.Value.Raw().lVal), 0x12345678u);
  EXPECT_EQ(FBench->Part().Config().CrcChecksPassed(), 2);
  // The generated stream writes four frames, each kFrameWords long, and the part counts every
  // configuration word it received.
  EXPECT_EQ(FBench->Part().Config().FrameWordsWritten(), 4u * simbitstream::kFrameWords);
}

TEST_F(ProgramDevice, TheFirstBitsSentAreTheFourFFBytesThenTheSyncWordMostSignificantBitFirst) {
  Attach();
  // The four 0xFF bytes open the data, so with the bare header the synchronisation point is at the
  // start of `data`.
  const std::vector<std::uint8_t> data = {0xFF, 0xFF, 0xFF, 0xFF, 0xAA, 0x99, 0x55, 0x66, 0x20, 0x00, 0x00, 0x00};
  Program(WriteFile("sync.bit", Binary(data)));
  const auto& bits = FBench->Part().LastCfgInBits();
  // After the 32-bit lead-in the data arrives in file order.
  EXPECT_EQ(BitsText(bits, 0, 32), std::string(32, '0'));
  // ByteBits gives each byte most significant bit first, so this string is the file bytes in the
  // order they must reach the part.
  std::string expected;
  for (const std::uint8_t b : data) expected += ByteBits(b);
  EXPECT_EQ(BitsText(bits, 32, expected.size()), expected);
  EXPECT_EQ(FBench->Part().Config().Synchronisations(), 1);
  // 32 lead-in bits plus the 32 bits of the four 0xFF bytes put the sync word at bit 64.
  EXPECT_EQ(FBench->Part().Config().SyncBitOffset(), 64u);
}

TEST_F(ProgramDevice, WithFiveFFBytesSendingStartsWithTheFirstFourAndTheFifthIsData) {
  Attach();
  // The leading 0x12 lies before the run of 0xFF bytes and is never sent. The run starts one byte
  // later, so its last 0xFF is sent as data.
  const std::vector<std::uint8_t> data = {0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x34};
  Program(WriteFile("five.bit", Binary(data)));
  const auto& bits = FBench->Part().LastCfgInBits();
  // From bit 32 come the fifth 0xFF byte's ones (8 + 32 = 40 with the four before it) and then
  // 0x34, six bytes in all.
  EXPECT_EQ(BitsText(bits, 32, 48), std::string(40, '1') + ByteBits(0x34));
  // Lead-in, six bytes, lead-out, then the one bit of the exit from Shift-DR.
  EXPECT_EQ(FBench->Part().LastCfgInBitCount(), 32u + 48u + 32u + 1u);
}

TEST_F(ProgramDevice, SendsEightByteBlocksAndTheRestInOneLastBlock) {
  Attach();
  FBench->Channel().SetJournalling(true);
  std::vector<std::uint8_t> data = {0xFF, 0xFF, 0xFF, 0xFF};
  // Four 0xFF bytes plus 13 counting bytes make 17 bytes to send.
  for (int i = 0; i < 13; ++i) data.push_back(static_cast<std::uint8_t>(i));
  Program(WriteFile("blocks.bit", Binary(data)));
  // 17 bytes split as 8 + 8 + 1, giving shifts of 64, 64 and 8 bits.
  EXPECT_EQ(ShiftBitStringLengths(), (std::vector<std::size_t>{64, 64, 8}));
  const auto& bits = FBench->Part().LastCfgInBits();
  std::string expected;
  for (const std::uint8_t b : data) expected += ByteBits(b);
  EXPECT_EQ(BitsText(bits, 32, expected.size()), expected);
}

// Both an upper-case .BIT and a mixed-case .Cor name are read as binary, each reporting the full
// byte count times eight.
TEST_F(ProgramDevice, AnUpperCaseBitExtensionIsBinary) {
  Attach();
  const auto bytes = Stream();
  EXPECT_EQ(Program(WriteFile("DEMO.BIT", bytes)), static_cast<std::int32_t>(bytes.size() * 8));
  EXPECT_TRUE(FBench->Part().Configured());
  EXPECT_EQ(Program(WriteFile("demo.Cor", bytes)), static_cast<std::int32_t>(bytes.size() * 8));
}

TEST_F(ProgramDevice, AFileNamedInAnotherLetterCaseThanOnDiskIsFound) {
  Attach();
  const auto bytes = Stream();
  const std::string onDisk = WriteFile("design.bit", bytes);
  // Dropping the ten characters of "design.bit" keeps the folder with its separator, and the same
  // name is appended in other letter case.
  const std::string asNamed = onDisk.substr(0, onDisk.size() - 10) + "Design.BIT";
  EXPECT_EQ(Program(asNamed), static_cast<std::int32_t>(bytes.size() * 8));
  EXPECT_TRUE(FBench->Part().Configured());
}

// Only three 0xFF bytes precede the sync word here, so no synchronisation point is found. An empty
// file fares the same.
TEST_F(ProgramDevice, AFileWithoutSynchronisationPointSendsNothingAndReportsNothing) {
  Attach();
  FBench->Channel().SetJournalling(true);
  EXPECT_EQ(Program(WriteFile("nosync.bit", Binary({0xFF, 0xFF, 0xFF, 0x00, 0xAA, 0x99, 0x55, 0x66}))), 0);
  EXPECT_EQ(Program(WriteFile("empty.bit", {})), 0);
  EXPECT_TRUE(FBench->Channel().Journal().empty());
  // An open count of zero shows the channel was never opened for either file, not merely left
  // unused.
  EXPECT_EQ(FBench->Channel().OpenCount(), 0);
}

TEST_F(ProgramDevice, AMissingFileOrNoChainGivesZeroWithoutChannelActivity) {
  Attach();
  FBench->Channel().SetJournalling(true);
  EXPECT_EQ(Program((FFolder / "absent.bit").string()), 0);
  // An empty path also reports zero.
  EXPECT_EQ(Program(""), 0);
  EXPECT_TRUE(FBench->Channel().Journal().empty());

  // A device object without a chain.
  const std::string path = WriteFile("demo.bit", Stream());
  auto device = MakeObject<TSimQuillDevice>(std::make_shared<THostEventLog>(), TComPtr<IDispatch>(FBench->Driver()), 0);
  // The chainless device replaces the fixture's device on the driver, so the calls below act on
  // it.
  testing_support::Invoke(FBench->Driver(), QuillDriverId::SetQuillDevice, {TVariant(device->AsDispatch())});
  EXPECT_EQ(Program(path), 0);
  EXPECT_EQ(State(), 0);
  // With no chain the user code reads as all ones and the reset reports false.
  EXPECT_EQ(static_cast<std::uint32_t>(Call(QuillDriverId::ReadUserCode).Value.Raw().lVal), 0xFFFFFFFFu);
  EXPECT_FALSE(Call(QuillDriverId::ResetDevice).Value.Raw().boolVal);
  // Passing a null device unsets it again before the test ends.
  testing_support::Invoke(FBench->Driver(), QuillDriverId::SetQuillDevice,
                          {TVariant(static_cast<IDispatch*>(nullptr))});
  EXPECT_EQ(FBench->Channel().OpenCount(), 0);
}

TEST_F(ProgramDevice, AFileThatCannotBeReadFailsTheCallWithoutChannelActivity) {
  Attach();
  FBench->Channel().SetJournalling(true);
  // A folder carrying a .bit name exists but cannot be read as a file, which makes the call fail
  // rather than report zero.
  std::filesystem::create_directories(FFolder / "folder.bit");
  const auto result = Call(QuillDriverId::ProgramDevice, {TVariant((FFolder / "folder.bit").string())});
  EXPECT_EQ(result.Status, static_cast<HRESULT>(0x8000FFFFu));
  EXPECT_TRUE(FBench->Channel().Journal().empty());
}

TEST_F(ProgramDevice, AFailingHostCallAbortsAndLeavesTheChannelClosed) {
  Attach();
  const std::string path = WriteFile("demo.bit", Stream());
  for (const JTagChannelId failing :
       {JTagChannelId::ShiftBitString, JTagChannelId::ResetChain, JTagChannelId::ShiftInstruction}) {
    // The comparison converts to 0 or 1, giving 4 for ShiftBitString and 1 for the other calls.
    FBench->Channel().FailCall(failing, 3 * (failing == JTagChannelId::ShiftBitString) + 1);
    const auto result = Call(QuillDriverId::ProgramDevice, {TVariant(path)});
    EXPECT_EQ(result.Status, static_cast<HRESULT>(0x8000FFFFu)) << DispIdOf(failing);
    EXPECT_FALSE(FBench->Channel().IsOpen()) << DispIdOf(failing);
    // Equal open and close counts show that every open of the channel was closed even though the
    // call failed.
    EXPECT_EQ(FBench->Channel().OpenCount(), FBench->Channel().CloseCount()) << DispIdOf(failing);
    // Cut off in the middle of the frames, the part stays unconfigured.
    if (failing == JTagChannelId::ShiftBitString) {
      EXPECT_FALSE(FBench->Part().Configured());
    }
  }
}

// The lead-in of 32 - Index bits, with the zeros of the bypass registers in front of the part,
// lines the data up on a word at the part whatever its position.
class ProgramDevicePosition : public ProgramDevice, public ::testing::WithParamInterface<int> {};

// Attach(3, position) puts the part at `position` in a chain of three devices.
TEST_P(ProgramDevicePosition, ThePartReceives32ZeroBitsBeforeTheDataAtEveryPosition) {
  const int position = GetParam();
  Attach(3, position);
  FBench->Channel().SetJournalling(true);
  const auto bytes = Stream();
  EXPECT_EQ(Program(WriteFile("demo.bit", bytes)), static_cast<std::int32_t>(bytes.size() * 8));
  EXPECT_TRUE(FBench->Part().Configured()) << FBench->Part().Config().WhyNotConfigured();
  const auto& journal = FBench->Channel().Journal();
  const auto leadIn =
      std::find_if(journal.begin(), journal.end(), [](const auto& c) { return c.Id == JTagChannelId::ShiftBits; });
  ASSERT_NE(leadIn, journal.end());
  // The first ShiftBits call sends 32 - position zero bits, for example "0 31 false" at position
  // 1.
  EXPECT_EQ(leadIn->Arguments, "0 " + std::to_string(32 - position) + " false");
  const auto& bits = FBench->Part().LastCfgInBits();
  // At the part, the 32 zeros are followed by a 1, the first bit of the stream's data.
  EXPECT_EQ(BitsText(bits, 0, 33), std::string(32, '0') + "1");
  EXPECT_EQ(FBench->Part().Config().SyncBitOffset() % 32, 0u);
}

// 0, 1 and 2 cover every position in the three-device chain.
INSTANTIATE_TEST_SUITE_P(Positions, ProgramDevicePosition, ::testing::Values(0, 1, 2));

TEST_F(ProgramDevice, StartupOnTheJtagClockNeedsTheJStartClocks) {
  Attach();
  const auto jtagClocked = Stream({.StartupClock = TConfig::eStartupClock_JTAG});
  // The JTAG-clocked stream reports a positive bit count and configures the part, leaving state 2.
  EXPECT_GT(Program(WriteFile("jtag.bit", jtagClocked)), 0);
  EXPECT_TRUE(FBench->Part().Configured()) << FBench->Part().Config().WhyNotConfigured();
  EXPECT_EQ(FBench->Part().Config().StartupClock(), TConfig::eStartupClock_JTAG);
  EXPECT_EQ(State(), 2);
}

TEST_F(ProgramDevice, ATextFileIsSentLineByLineAndReportsItsBitsLine) {
  Attach();
  const auto bytes = Stream({.UserCode = 0xCAFEF00Du});
  // ToText writes the stream as text lines under a header naming the part.
  const std::string text = simbitstream::ToText(bytes, "7a100tcsg324");
  // The text form's Bits line counts only the bytes from DataOffset on, so Program reports that
  // number, not the file size.
  const std::size_t dataBits = (bytes.size() - simbitstream::DataOffset(bytes)) * 8;
  EXPECT_EQ(Program(WriteText("demo.rbt", text)), static_cast<std::int32_t>(dataBits));
  EXPECT_TRUE(FBench->Part().Configured()) << FBench->Part().Config().WhyNotConfigured();
  EXPECT_EQ(static_cast<std::uint32_t>(Call(QuillDriverId::ReadUserCode).Value.Raw().lVal), 0xCAFEF00Du);
}

TEST_F(ProgramDevice, TheBitsLineCountsOnlyInTheFirstSevenLines) {
  Attach();
  const std::string word = "11111111111111111111111111111111\n";
  // Six header lines, so the next line written is the seventh.
  const std::string header6 = "a\nb\nc\nd\ne\nf\n";
  struct TCase {
    std::string Text;
    std::int32_t Expected;
  };
  // Cases: a Bits line as the seventh line counts; as the eighth it does not; case and trailing
  // spaces are ignored; a zero value is passed over for a later line; a value that is not a whole
  // number gives 0; a file with no data line gives 0.
  const TCase cases[] = {
      {header6 + "Bits:        30606304\n" + word, 30606304},
      {header6 + "x\nBits: 30606304\n" + word, 0},           // eighth line
      {"a\nb\nBITS: 12 \nd\ne\nf\ng\n" + word, 12},          // upper case, trailing spaces
      {"a\nbits:\t0\nbits: 5\nd\ne\nf\ng\n" + word, 5},      // zero does not count
      {"a\nBits: 12x\nc\nd\ne\nf\ng\n" + word, 0},           // not a whole number
      {"a\nBits: 12\nc\nd\ne\nf\n", 0},                       // six lines only
  };
  // Every case writes the same file name, each run overwriting the last.
  for (const auto& c : cases) EXPECT_EQ(Program(WriteText("case.rbt", c.Text)), c.Expected) << c.Text;
}

TEST_F(ProgramDevice, ATextDataLineIsSentAsItsFirst32CharactersOnly) {
  Attach();
  FBench->Channel().SetJournalling(true);
  const std::string word = "10000000000000000000000000000011";
  // The text after the 32 digits on the data line is ignored.
  Program(WriteText("one.rbt", "a\nb\nc\nd\ne\nf\nBits: 32\n" + word + " trailing text\n"));
  const auto& bits = FBench->Part().LastCfgInBits();
  EXPECT_EQ(BitsText(bits, 32, 32), word);
  // One shift of exactly 32 bits shows the trailing text was not sent.
  EXPECT_EQ(ShiftBitStringLengths(), (std::vector<std::size_t>{32}));
}

TEST_F(ProgramDevice, ATextFileWithoutDataLinesOrWithBadDigitsSendsNothing) {
  Attach();
  FBench->Channel().SetJournalling(true);
  // A header with a Bits line but no data line reports zero.
  EXPECT_EQ(Program(WriteText("nodata.rbt", "a\nb\nc\nd\ne\nf\nBits: 32\n")), 0);
  const auto bad =
      Call(QuillDriverId::ProgramDevice, {TVariant(WriteText("bad.rbt", "a\nb\nc\nd\ne\nf\nBits: 32\n1111\n10x1\n"))});
  EXPECT_EQ(bad.Status, static_cast<HRESULT>(0x8000FFFFu));
  EXPECT_TRUE(FBench->Channel().Journal().empty());
}

TEST_F(ProgramDevice, AStreamForAnotherPartLeavesThePartUnconfiguredAndSaysWhy) {
  Attach(1, 0, 46);  // an XC7A200T
  // The bits are still sent and reported, although the part refuses them.
  EXPECT_GT(Program(WriteFile("a100t.bit", Stream())), 0);
  EXPECT_FALSE(FBench->Part().Configured());
  EXPECT_NE(FBench->Part().Config().WhyNotConfigured().find("IDCODE mismatch"), std::string::npos);
  // State stays at 1 because the part did not configure.
  EXPECT_EQ(State(), 1);
}

TEST_F(ProgramDevice, AFlippedFrameByteFailsTheCrcCheck) {
  Attach();
  auto bytes = Stream();
  // XOR with 0x04 flips one bit of a frame data byte, so the part's CRC check fails.
  bytes[simbitstream::FirstFrameDataOffset(bytes) + 10] ^= 0x04;
  Program(WriteFile("flipped.bit", bytes));
  EXPECT_FALSE(FBench->Part().Configured());
  EXPECT_NE(FBench->Part().Config().WhyNotConfigured().find("CRC check failed"), std::string::npos);
  EXPECT_EQ(State(), 1);
}

}  // namespace
