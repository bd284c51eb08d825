// The driver's download flow on a simulated chain: what it sends, what the user sees (messages,
// log lines, boxes), when it counts as up to date, and the host calls it makes, in order.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

#include "flow/FlowStage_Download.h"
#include "flow/FlowTestTree.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/JTag.h"
#include "host/contract/QuillDriver.h"
#include "host/contract/Workspace.h"
#include "hostsim/SimArtix7Bench.h"
#include "hostsim/SimBitstream.h"
#include "plugin/Device_Artix7_Driver.h"
#include "support/TempFolder.h"
#include "TestClock.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::LoggedCall;

constexpr std::uint32_t kXC7A35TIdCode = 0x0362D093u;

// Fixture for one driver with a simulated chain attached; its members are built in declaration
// order, so Bench, which takes Driver, must stay declared after it.
class TDownloadStageTest : public flow_test::TFlowTest {
 public:
  // Host comes from the base fixture and is therefore ready here, so the bench can log into the
  // workspace's log.
  TDownloadStageTest() : Driver(testing_support::LoadedPlugin().Driver(0)), Bench(Driver, 1, 0, Host.Workspace().LogPtr()) {
    // The bench is attached before the stage is fetched, so the stage is created with a device
    // object present.
    Bench.Attach();
    // The driver hands back the same object on every request for this id, as the first test
    // checks.
    Flow = THostObject(Driver).Call<TComPtr<IDispatch>>(QuillDriverId::FlowStage_Download);
  }

  // A stream for the part (or, with `idCode`, for another one) written as `name`.
  std::string WriteStream(const std::string& name, std::uint32_t idCode = 0x03631093u) {
    TSimBitstreamOptions options;
    options.IdCode = idCode;
    const std::string path = Folder.Path() + name;
    simbitstream::WriteFile(path, simbitstream::Build(options));
    return path;
  }
  void SetBase(const std::string& base) { Stage().Call(ProcessFlowId::SetBasePath, base); }
  THostObject Stage() const { return THostObject(Flow); }
  // Each run hands the stage the fixture's simulated runner; the integer the host call returns is
  // read as a run result.
  TFlowRunResult Run(ProcessFlowId operation = ProcessFlowId::Run) {
    return static_cast<TFlowRunResult>(
        Stage().Call<std::int32_t>(operation, TComPtr<IDispatch>(Runner->AsDispatch())));
  }
  // The state is refreshed before it is read, so each call reflects the part and the files as they
  // are at that moment.
  TProcessFlowState State() {
    Stage().Call(ProcessFlowId::UpdateFlowState);
    return static_cast<TProcessFlowState>(Stage().Call<std::int32_t>(ProcessFlowId::FlowState));
  }
  // Counts every ProgramDevice call in the log since it was last cleared, whether the stage or the
  // test made it.
  std::size_t Programs() const { return Host.Log().Count("QuillDevice", QuillDeviceId::ProgramDevice); }
  // What the user saw and the device calls the stage made, in order.
  Lines Seen() const {
    // Only these device calls are kept; any other QuillDevice call is left out of the sequence.
    static const std::set<DISPID> deviceCalls{
        DispIdOf(QuillDeviceId::ResetDevice), DispIdOf(QuillDeviceId::DeviceState),
        DispIdOf(QuillDeviceId::ProgramDevice), DispIdOf(DeviceInformationId::GetDeviceDescription)};
    Lines lines;
    for (const THostEvent& event : Host.Log().Events()) {
      // Every messages panel, message box and paint event is kept whatever its DISPID, but
      // Workspace events only when they are log lines.
      const bool device = event.Object == "QuillDevice" && deviceCalls.count(event.DispId) != 0;
      const bool log = event.Object == "Workspace" && event.DispId == WorkspaceId::LogLine;
      if (device || log || event.Object == "MessagesManager" || event.Object == "MessageBox" ||
          event.Object == "ProcessPaintMessages")
        lines.push_back(event.Text());
    }
    return lines;
  }
  static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
  // The log text of an info message in the panel, with class ProcessFlowInfo, image index 71 and
  // empty other fields, as the stage posts its progress.
  static std::string ProgressMessage(const std::string& text) {
    return LoggedCall("MessagesManager", MessagesManagerId::AddMessage,
                      "\"ProcessFlowInfo\", " + Quoted(text) + R"(, "", "", "", "", 71, false, "", "")");
  }
  static std::string LogLine(const std::string& text) {
    return LoggedCall("Workspace", WorkspaceId::LogLine, Quoted(text) + ", false, false");
  }

  // Declared first, so the folder outlives the bench and driver that write to and read from it.
  testing_support::TTempFolder Folder;
  TComPtr<IDispatch> Driver;
  TSimArtix7Bench Bench;
  TComPtr<IDispatch> Flow;
};

// Flows are created once per kind and then cached: two requests for the same kind give the same
// pointer.
TEST_F(TDownloadStageTest, TheDriverHandsOutEachFlowOnce) {
  ASSERT_TRUE(Flow);
  EXPECT_EQ(THostObject(Driver).Call<TComPtr<IDispatch>>(QuillDriverId::FlowStage_Download).Get(), Flow.Get());
  const TComPtr<IDispatch> build = THostObject(Driver).Call<TComPtr<IDispatch>>(QuillDriverId::FlowStage_Build);
  ASSERT_TRUE(build);
  EXPECT_EQ(THostObject(Driver).Call<TComPtr<IDispatch>>(QuillDriverId::FlowStage_Build).Get(), build.Get());
  EXPECT_EQ(THostObject(build).Call<std::string>(ProcessFlowId::StageName), "Build");
  EXPECT_TRUE(THostObject(build).Call<bool>(ProcessFlowId::IsCategory));

  SetBase("/work/design/top.edf");
  EXPECT_EQ(Stage().Call<std::string>(ProcessFlowId::StageName), "Download");
  EXPECT_EQ(Stage().Call<std::string>(ProcessFlowId::StageCaption), "Program &FPGA");
  EXPECT_EQ(Stage().Call<std::string>(ProcessFlowId::StageDescription), "Download Bit File to FPGA");
  // The input is the base path's file name with its extension swapped for ".BIT"; here
  // "/work/design/top.edf" gives "top.BIT".
  EXPECT_EQ(Stage().Call<std::string>(ProcessFlowId::InputDescription), "top.BIT");
  EXPECT_EQ(Stage().Call<std::string>(ProcessFlowId::OutputDescription), "");
  EXPECT_TRUE(Stage().Call<bool>(ProcessFlowId::CanRun));
  EXPECT_FALSE(Stage().Call<bool>(ProcessFlowId::IsCategory));
}

// The factory itself, for every kind the host may ask for.
class TExposedDriver : public TDevice_Artix7Driver {
 public:
  using TDevice_Artix7Driver::CreateFlow;
  using TDevice_Artix7Driver::TDevice_Artix7Driver;
};

TEST(DriverFlowFactory, TheBuildAndDownloadKindsYieldTheirFlows) {
  // Drivers ignore the host's reference counting: the test owns this one outright.
  const std::unique_ptr<TExposedDriver> driver(NewUncounted<TExposedDriver>(static_cast<TDeviceKind>(0)));
  // Kinds 0 and 1 are expected to yield the Build and Download flows; 2, 3 and -1 are expected to
  // yield no flow.
  for (const std::int32_t kind : {0, 1, 2, 3, -1}) {
    const TComPtr<IDispatch> flow = driver->CreateFlow(static_cast<TFlowKind>(kind));
    EXPECT_EQ(static_cast<bool>(flow), kind == 0 || kind == 1) << "kind " << kind;
    if (flow) {
      EXPECT_EQ(THostObject(flow).Call<std::string>(ProcessFlowId::StageName), kind == 0 ? "Build" : "Download");
    }
  }
}

TEST_F(TDownloadStageTest, SendsTheBitFileOfTheBasePathAndTellsTheUserInOrder) {
  const std::string bit = WriteStream("top.BIT");
  SetBase(Folder.Path() + "top.edf");
  ASSERT_EQ(State(), TProcessFlowState::eFlowState_Missing);  // the part is not configured
  // The log is cleared so that Seen() holds only the run's own events.
  Host.Log().Clear();

  EXPECT_EQ(Run(), TFlowRunResult::eFlowRun_Success);

  const Lines seen = Seen();
  // Twelve events: paint, reset, the first message wrapped in Begin/EndUpdate and echoed to the
  // log, the program call, then the timing message likewise, and a final state query.
  ASSERT_EQ(seen.size(), 12u) << Host.Log().Dump();
  // The first eight events have fixed text; the timing line depends on the clock, so it is checked
  // by shape and then matched against the panel's second message.
  const Lines head(seen.begin(), seen.begin() + 8);
  EXPECT_EQ(head, (Lines{"ProcessPaintMessages.0()", LoggedCall("QuillDevice", QuillDeviceId::ResetDevice),
                         LoggedCall("MessagesManager", MessagesManagerId::BeginUpdate),
                         ProgressMessage("Downloading via JTAG"),
                         LoggedCall("MessagesManager", MessagesManagerId::EndUpdate), LogLine("Downloading via JTAG"),
                         LoggedCall("QuillDevice", QuillDeviceId::ProgramDevice, Quoted(bit)),
                         LoggedCall("MessagesManager", MessagesManagerId::BeginUpdate)}));
  ASSERT_EQ(Host.Messages().Messages().size(), 2u);
  EXPECT_TRUE(flow_test::TimingFigures(Host.Messages().Messages()[1].Text)) << Host.Messages().Messages()[1].Text;
  const std::string timingLine = Host.Messages().Messages()[1].Text;
  EXPECT_EQ(seen[8], ProgressMessage(timingLine));
  EXPECT_EQ(seen[9], LoggedCall("MessagesManager", MessagesManagerId::EndUpdate));
  EXPECT_EQ(seen[10], LogLine(timingLine));
  // After sending, the stage asks the device for its state, which comes last.
  EXPECT_EQ(seen[11], LoggedCall("QuillDevice", QuillDeviceId::DeviceState));
  EXPECT_TRUE(Host.MessageBoxes().empty());
  EXPECT_TRUE(Bench.Part().Config().Done());
  EXPECT_EQ(State(), TProcessFlowState::eFlowState_UpToDate);
  EXPECT_EQ(Stage().Call<std::int32_t>(ProcessFlowId::LastRunResult),
            static_cast<std::int32_t>(TFlowRunResult::eFlowRun_Success));
}

// Up to date means the part is configured and the file last sent is the base path's bit file;
// names are compared without regard to case.
TEST_F(TDownloadStageTest, IsUpToDateWhileThePartHoldsTheFileItLastSent) {
  WriteStream("top.bit");
  WriteStream("other.bit");
  SetBase(Folder.Path() + "top.edf");
  ASSERT_EQ(Run(), TFlowRunResult::eFlowRun_Success);
  ASSERT_EQ(State(), TProcessFlowState::eFlowState_UpToDate);

  // Up to date: run-if-out-of-date sends nothing and succeeds; run always sends.
  EXPECT_EQ(Run(ProcessFlowId::RunIfOutOfDate), TFlowRunResult::eFlowRun_Success);
  // The run-if-out-of-date call did not program, so the count stays at the first run's one.
  EXPECT_EQ(Programs(), 1u);
  EXPECT_EQ(Run(ProcessFlowId::Run), TFlowRunResult::eFlowRun_Success);
  EXPECT_EQ(Programs(), 2u);

  // Another design: the same configured part does not hold its file.
  SetBase(Folder.Path() + "OTHER.EDF");
  EXPECT_EQ(State(), TProcessFlowState::eFlowState_Missing);
  SetBase(Folder.Path() + "TOP.edf");  // the same file, named in another case
  EXPECT_EQ(State(), TProcessFlowState::eFlowState_UpToDate);

  // A part that lost its configuration.
  ASSERT_TRUE(THostObject(Driver).Call<bool>(QuillDriverId::ResetDevice));
  EXPECT_EQ(State(), TProcessFlowState::eFlowState_Missing);
  EXPECT_EQ(Run(ProcessFlowId::RunIfOutOfDate), TFlowRunResult::eFlowRun_Success);
  EXPECT_EQ(Programs(), 3u);
}

// Before the stage has sent anything, it has no file to compare, so a part configured by any other
// route is accepted.
TEST_F(TDownloadStageTest, BeforeAnySendAnyConfiguredPartCountsAsUpToDate) {
  const std::string other = WriteStream("other.bit");
  SetBase(Folder.Path() + "top.edf");
  EXPECT_EQ(State(), TProcessFlowState::eFlowState_Missing);
  // The driver's own ProgramDevice, called with a file that is not the base path's, returns a
  // positive value here.
  ASSERT_GT(THostObject(Driver).Call<std::int32_t>(QuillDriverId::ProgramDevice, other), 0);
  EXPECT_EQ(State(), TProcessFlowState::eFlowState_UpToDate);
}

// The stage looks for "design.BIT" but the file on disk is "design.bit"; the send must use the
// name as it is on disk.
TEST_F(TDownloadStageTest, FindsTheBitFileWhateverTheCaseOnDisk) {
  const std::string onDisk = WriteStream("design.bit");
  SetBase(Folder.Path() + "design.edf");

  EXPECT_EQ(Run(), TFlowRunResult::eFlowRun_Success);
  EXPECT_EQ(Host.Log().Calls("QuillDevice", QuillDeviceId::ProgramDevice).at(0).Args, Lines{onDisk});
  EXPECT_EQ(State(), TProcessFlowState::eFlowState_UpToDate);
}

// With the device object detached, the run fails before it posts, logs or paints anything.
TEST_F(TDownloadStageTest, WithoutADeviceObjectFailsSilently) {
  WriteStream("top.bit");
  SetBase(Folder.Path() + "top.edf");
  Bench.Detach();
  Host.Log().Clear();

  EXPECT_EQ(Run(), TFlowRunResult::eFlowRun_Failure);
  EXPECT_EQ(Seen(), Lines{});
}

// The runs that fail: what the user is told, and whether anything reached the chain.
struct TFailureCase {
  const char* Name;
  std::function<void(TDownloadStageTest&)> Prepare;
  // The messages panel as "CLASS|TEXT" and the boxes as "CAPTION|TEXT"; {folder} stands for
  // the test folder, {description} for the device's description.
  Lines Messages;
  Lines Boxes;
  // When true, the failure comes after the stream went onto the chain: the two progress messages
  // are checked instead of `Messages`, and clocks must have been shifted.
  bool SendsOnChain;
};

class TDownloadFailureTest : public TDownloadStageTest, public ::testing::WithParamInterface<TFailureCase> {
 protected:
  // Only the first occurrence of each placeholder is replaced; 8 and 13 are the lengths of
  // "{folder}" and "{description}".
  Lines Expanded(const Lines& lines) const {
    Lines out;
    for (std::string line : lines) {
      if (const auto at = line.find("{folder}"); at != std::string::npos) line.replace(at, 8, Folder.Path());
      if (const auto at = line.find("{description}"); at != std::string::npos)
        line.replace(at, 13, THostObject(Driver).Call<std::string>(DeviceInformationId::GetDeviceDescription));
      out.push_back(line);
    }
    return out;
  }
};

TEST_P(TDownloadFailureTest, TellsTheUserAndFails) {
  const TFailureCase& c = GetParam();
  SetBase(Folder.Path() + "top.edf");
  c.Prepare(*this);
  Host.Log().Clear();
  // The clock count is read after Prepare, so only the run itself can move it.
  const std::uint64_t tcks = Bench.Chain().TckCount();

  EXPECT_EQ(Run(), TFlowRunResult::eFlowRun_Failure);

  Lines messages;
  for (const TSimPanelMessage& m : Host.Messages().Messages()) messages.push_back(m.Class + "|" + m.Text);
  if (c.SendsOnChain) {
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "ProcessFlowInfo|Downloading via JTAG");
    EXPECT_EQ(messages[1].rfind("ProcessFlowInfo|Downloading via JTAG Completed in ", 0), 0u) << messages[1];
    EXPECT_GT(Bench.Chain().TckCount(), tcks);
  } else {
    EXPECT_EQ(messages, Expanded(c.Messages));
    EXPECT_EQ(Bench.Chain().TckCount(), tcks);
    // Nothing reached the chain, so no ProgramDevice call may appear either.
    EXPECT_EQ(Programs(), 0u);
  }
  Lines boxes;
  for (const TSimMessageBox& box : Host.MessageBoxes()) {
    EXPECT_EQ(box.Kind, platform::eMessageBox_Error);
    boxes.push_back(box.Caption + "|" + box.Text);
  }
  EXPECT_EQ(boxes, Expanded(c.Boxes));
  // Every failure leaves the stage out of date.
  EXPECT_EQ(State(), TProcessFlowState::eFlowState_Missing);
}

// MissingFile writes no stream; ResetRefused fails before sending; the last two send a stream the
// part rejects, one for another part and one with a flipped frame bit.
INSTANTIATE_TEST_SUITE_P(
    Runs, TDownloadFailureTest,
    ::testing::Values(
        TFailureCase{"MissingFile", [](TDownloadStageTest&) {},
                     {"ProcessFlowInfo|Download file is missing. Current filename is : {folder}top.BIT"},
                     {},
                     false},
        TFailureCase{"ResetRefused",
                     [](TDownloadStageTest& t) {
                       t.WriteStream("top.bit");
                       t.Bench.Device().SetResetRefused(true);
                     },
                     {},
                     {"Error|Unable To Reset Device:{description}\r\rIt may be necessary to Power-Down the Device"},
                     false},
        TFailureCase{"StreamForAnotherPart",
                     [](TDownloadStageTest& t) { t.WriteStream("top.bit", kXC7A35TIdCode); },
                     {},
                     {"Error|Failed To Program Device:{description}"},
                     true},
        TFailureCase{"CorruptedStream",
                     [](TDownloadStageTest& t) {
                       TSimBitstreamOptions options;
                       std::vector<std::uint8_t> bytes = simbitstream::Build(options);
                       // One bit of the frame data, nine bytes past its first byte, is flipped
                       // with mask 0x40.
                       bytes[simbitstream::FirstFrameDataOffset(bytes) + 9] ^= 0x40;  // the CRC no longer holds
                       simbitstream::WriteFile(t.Folder.Path() + "top.bit", bytes);
                     },
                     {},
                     {"Error|Failed To Program Device:{description}"},
                     true}),
    [](const ::testing::TestParamInfo<TFailureCase>& info) { return std::string(info.param.Name); });

// A failed send does not replace the file recorded as last sent.
TEST_F(TDownloadStageTest, AFailedSendKeepsTheFileLastSent) {
  WriteStream("top.bit");
  SetBase(Folder.Path() + "top.edf");
  ASSERT_EQ(Run(), TFlowRunResult::eFlowRun_Success);
  SetBase(Folder.Path() + "gone.edf");
  // "gone.bit" does not exist, so this run fails before anything is sent.
  ASSERT_EQ(Run(), TFlowRunResult::eFlowRun_Failure);

  SetBase(Folder.Path() + "top.edf");
  EXPECT_EQ(State(), TProcessFlowState::eFlowState_UpToDate);
}

// Ticks are milliseconds, as the rows show: 1500 ticks print as 1.50 seconds.
struct TTimingCase {
  std::uint64_t Ticks;
  std::int32_t Bits;
  const char* Line;
};

// Checks the line built from a tick count and a bit count alone, without any bench.
class TDownloadTimingTest : public ::testing::TestWithParam<TTimingCase> {};

TEST_P(TDownloadTimingTest, SecondsAndRateWithTwoDecimals) {
  EXPECT_EQ(DownloadTimingLine(GetParam().Ticks, GetParam().Bits), GetParam().Line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TDownloadTimingTest,
    ::testing::Values(
        TTimingCase{40, 15984, "Downloading via JTAG Completed in 0.04 Seconds at 399.60 K Bits/Sec"},
        TTimingCase{1500, 3000000, "Downloading via JTAG Completed in 1.50 Seconds at 2000.00 K Bits/Sec"},
        TTimingCase{12345, 30606304, "Downloading via JTAG Completed in 12.35 Seconds at 2479.25 K Bits/Sec"},
        // Shorter than one tick: rated over one tick.
        TTimingCase{0, 16000, "Downloading via JTAG Completed in 0.00 Seconds at 16000.00 K Bits/Sec"},
        TTimingCase{7, 0, "Downloading via JTAG Completed in 0.01 Seconds at 0.00 K Bits/Sec"}));

TEST_F(TDownloadStageTest, TheTimingLineMeasuresTheTransferOnTheTickCounter) {
  WriteStream("top.bit");
  SetBase(Folder.Path() + "top.edf");
  // Two seconds pass once the stream is on its way (the state checks before it shift a few
  // bits too).
  bool advanced = false;
  // The bit count before the run, so the listener measures only the bits this run shifts.
  const std::uint64_t before = Bench.Channel().StreamBits();
  Bench.Channel().SetStreamListener([&advanced, before](std::uint64_t bits) {
    // More than 1000 new bits means the stream itself is under way; `advanced` keeps the clock
    // from being moved twice.
    if (!advanced && bits - before > 1000) {
      testing_support::AdvanceTestClock(2000);
      advanced = true;
    }
  });

  ASSERT_EQ(Run(), TFlowRunResult::eFlowRun_Success);
  // The listener captures locals by reference, so it is removed before they go out of scope.
  Bench.Channel().SetStreamListener({});

  const std::string line = Host.Messages().Messages().at(1).Text;
  const auto figures = flow_test::TimingFigures(line);
  ASSERT_TRUE(figures) << line;
  const auto [seconds, rate] = *figures;
  EXPECT_GE(seconds, 2.0);
  // The expected number of bits is the byte size of a stream built with default options, times
  // eight.
  const double bits = static_cast<double>(simbitstream::Build(TSimBitstreamOptions{}).size() * 8);
  // The rate comes from the exact time, the seconds shown are rounded to two decimals.
  EXPECT_GE(rate, bits / (seconds + 0.005) / 1000.0 - 0.005);
  EXPECT_LE(rate, bits / (seconds - 0.005) / 1000.0 + 0.005);
}

}  // namespace
