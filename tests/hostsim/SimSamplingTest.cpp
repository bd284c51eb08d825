// Sampling the pins of the simulated part through its chain device: the values the host writes
// into the plug-in's entity are the levels on the balls at the virtual time of the sample, read
// through a real SAMPLE/PRELOAD shift of the boundary register (the synthetic descriptions give
// the part its cell map).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/Artix7Instruction.h"
#include "host/HostObject.h"
#include "host/contract/BSDL.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/JTag.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/SimArtix7Bench.h"
#include "hostsim/SimBitstream.h"
#include "hostsim/SimJTagDevice.h"
#include "hostsim/SimPinStimulus.h"
#include "hostsim/SimSvfRecorder.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

// Driver kind passed to LoadedPlugin().Driver; the scan tests expect 1156 pins from the entity of
// this kind.
constexpr int kKind1156 = 46;  // XC7A200T FFG1156
// Cell function of an input cell; such cells are also checked one by one against the stimulus.
constexpr std::int32_t kFunctionInput = 1;
// The functions of cells that drive their pin or control a driver, or belong to no pin.
bool Drives(std::int32_t function) { return function >= 3 && function <= 7; }

// One scan pin as ScanPins collects it. Observed is set when any cell's function lies outside 3 to
// 7; only then must the sampled value follow the ball.
struct TScanPin {
  std::string Ball;
  TComPtr<IDispatch> Object;
  std::vector<TComPtr<IDispatch>> InputCells;
  bool Observed = false;  // a cell of the pin reads the ball
};

class SimSampling : public ::testing::Test {
 protected:
  // Skips when the synthetic descriptions were not built; otherwise ARTIX7_BSDL_PATH is
  // overwritten before any bench exists, so the driver's entity takes its cell map from that
  // folder.
  void SetUp() override {
    const std::string synthetic = testing_support::BinDir() + "/synthetic-bsdl";
    if (!std::filesystem::is_directory(synthetic)) GTEST_SKIP() << "no synthetic BSDL files were built";
    setenv("ARTIX7_BSDL_PATH", synthetic.c_str(), 1);
  }
  // The bench is released first, then the variable is unset so later tests in the process see no
  // override.
  void TearDown() override {
    FBench.reset();
    unsetenv("ARTIX7_BSDL_PATH");
  }

  // Replaces any earlier bench with a chain of `length` devices, the part at `position`. The clock
  // lambda reads FNow on each call, so a test moves virtual time by assigning FNow before Sample.
  // Attach must run before the entity is fetched, and FDevice points into the bench's channel, so
  // it is valid only while FBench lives.
  TSimArtix7Bench& Bench(int length, int position) {
    FBench = std::make_unique<TSimArtix7Bench>(testing_support::LoadedPlugin().Driver(kKind1156), length, position);
    FBench->SetClock([this] { return FNow; });
    FBench->Attach();
    FEntity = THostObject(TComPtr<IDispatch>(FBench->Driver())).Call<TComPtr<IDispatch>>(DeviceInformationId::GetBSDLEntity);
    // ADD_FAILURE, not ASSERT, because the function returns a reference.
    if (!FEntity) ADD_FAILURE() << "the driver has no entity";
    FDevice = &FBench->Channel().DeviceAt(static_cast<std::size_t>(position));
    return *FBench;
  }

  void Sample() const {
    // Calls Sample on the chain device with the entity, as the host does; the device writes the
    // captured levels into the entity's pins and cells.
    ASSERT_EQ(testing_support::Invoke(FDevice->AsDispatch(), JTagDeviceId::Sample, {TVariant(FEntity.Get())}).Status, S_OK);
  }

  // Walks the entity through its dispatch members, the route the host takes, and keeps each pin's
  // input cells so their values can be checked beside the pin's.
  std::vector<TScanPin> ScanPins() const {
    std::vector<TScanPin> pins;
    const THostObject entity(FEntity);
    const auto count = entity.Call<std::int32_t>(BSDLEntityId::GetPinCount);
    for (std::int32_t i = 0; i < count; ++i) {
      TScanPin pin;
      pin.Object = entity.Call<TComPtr<IDispatch>>(BSDLEntityId::GetPin, i);
      const THostObject object(pin.Object);
      pin.Ball = object.Call<std::string>(ScanPinId::GetPinNumber);
      const auto cells = object.Call<std::int32_t>(ScanPinId::GetBoundaryCellCount);
      for (std::int32_t c = 0; c < cells; ++c) {
        auto cell = object.Call<TComPtr<IDispatch>>(ScanPinId::GetBoundaryCell, c);
        const auto function = THostObject(cell).Call<std::int32_t>(BoundaryCellId::GetCellFunction);
        pin.Observed = pin.Observed || !Drives(function);
        if (function == kFunctionInput) pin.InputCells.push_back(std::move(cell));
      }
      pins.push_back(std::move(pin));
    }
    return pins;
  }

  // Constants, clocks of several periods, counter bits, and balls left to their pull state.
  static TSimPinStimulus ManyBalls(const std::vector<TScanPin>& pins) {
    TSimPinStimulus stimulus;
    for (std::size_t i = 0; i < pins.size(); ++i) {
      // n counts groups of five pins and i % 5 picks the drive kind. Pin 7 gives n = 1, case 2: a
      // counter of period 25 on bit 1. Pin 11 gives n = 2, case 1: a clock of period 40. Clock
      // periods run from 20 to 100.
      const std::size_t n = i / 5;
      switch (i % 5) {
        case 0: stimulus.Set(pins[i].Ball, {TSimPinDrive::eLevel, n % 2 == 0, 0, 0}); break;
        case 1: stimulus.Set(pins[i].Ball, {TSimPinDrive::eClock, false, 20 + 10 * (n % 9), 0}); break;
        case 2: stimulus.Set(pins[i].Ball, {TSimPinDrive::eCounter, false, 25, static_cast<int>(n % 8)}); break;
        case 3: stimulus.Set(pins[i].Ball, {TSimPinDrive::eLevel, n % 3 == 0, 0, 0}); break;
        // Every fifth pin is left undriven, so it reads the pull level.
        default: break;  // the pull state
      }
    }
    return stimulus;
  }

  // Every scan pin's value (and its input cells' values) against the stimulus at FNow; a pin
  // no cell reads takes its output cell's preload, 0 here, and a pin without cells reads 0.
  void ExpectValuesAsDriven(const std::vector<TScanPin>& pins, const TSimPinStimulus& stimulus, bool pulledUp) const {
    int mismatches = 0;
    for (const TScanPin& pin : pins) {
      // An unobserved pin expects 0, and an undriven observed pin expects the pull level: 1 when
      // pulledUp is true.
      const int expected = pin.Observed ? stimulus.ValueAt(pin.Ball, FNow).value_or(pulledUp) : 0;
      const auto value = THostObject(pin.Object).Call<std::int32_t>(ScanPinId::GetCurrentValue);
      // Only the first ten mismatches are reported, to keep the output short; the EXPECT_EQ below
      // still counts them all.
      if (value != expected && ++mismatches <= 10)
        ADD_FAILURE() << "ball " << pin.Ball << " at t=" << FNow << ": " << value << ", driven " << expected;
      for (const auto& cell : pin.InputCells)
        if (THostObject(cell).Call<std::int32_t>(BoundaryCellId::GetCurrentValue) != expected && ++mismatches <= 10)
          ADD_FAILURE() << "input cell of ball " << pin.Ball << " at t=" << FNow;
    }
    EXPECT_EQ(mismatches, 0);
  }

  // The stream carries the part's IDCODE with its top four bits masked off, and its part name. The
  // temporary folder lives until the function returns, so the file exists during ProgramDevice.
  // Returns "" when the part ended up configured, else the reason it did not.
  std::string Program() const {
    testing_support::TTempFolder folder;
    const std::string path = folder.Write("demo.bit", "");
    simbitstream::WriteFile(path, simbitstream::Build({.IdCode = FBench->Part().IdCode() & 0x0FFFFFFFu,
                                                       .PartName = "7a200tffg1156"}));
    const auto result = testing_support::Invoke(FBench->Driver(), QuillDriverId::ProgramDevice, {TVariant(path)});
    EXPECT_EQ(result.Status, S_OK);
    return FBench->Part().Configured() ? "" : FBench->Part().Config().WhyNotConfigured();
  }

  std::unique_ptr<TSimArtix7Bench> FBench;
  TComPtr<IDispatch> FEntity;
  TSimJTagDevice* FDevice = nullptr;
  // Virtual time in milliseconds, read by the bench clock at each sample.
  std::uint64_t FNow = 0;
};

// Runs once with a lone part and once with the part in the middle of three. Each layout builds a
// new bench, so SampleCount starts at zero and must reach 8, one per Sample.
TEST_F(SimSampling, EveryPinReadsItsStimulusAtTheTimeOfTheSample) {
  struct TLayout {
    int Length, Position;
  };
  for (const TLayout layout : {TLayout{1, 0}, TLayout{3, 1}}) {
    SCOPED_TRACE(::testing::Message() << "part at " << layout.Position << " of " << layout.Length);
    Bench(layout.Length, layout.Position);
    const auto pins = ScanPins();
    ASSERT_EQ(pins.size(), 1156u);
    const TSimPinStimulus stimulus = ManyBalls(pins);
    FBench->SetStimulus(stimulus);
    // 24 and 25 straddle the first step of the period-25 counters, and 10 is half of the shortest
    // clock period, 20.
    for (const std::uint64_t t : {0u, 10u, 24u, 25u, 99u, 110u, 1234u, 86399u}) {
      FNow = t;
      Sample();
      ExpectValuesAsDriven(pins, stimulus, true);
    }
    EXPECT_EQ(FDevice->SampleCount(), 8);
  }
}

// Before configuration an undriven ball reads 1; after Program it reads 0. The two driven balls
// must read their level both times.
TEST_F(SimSampling, UndrivenBallsArePulledUpUntilThePartIsConfiguredAndDownAfter) {
  Bench(1, 0);
  const auto pins = ScanPins();
  TSimPinStimulus stimulus;
  stimulus.Set(pins[0].Ball, {TSimPinDrive::eLevel, true, 0, 0});
  stimulus.Set(pins[1].Ball, {TSimPinDrive::eLevel, false, 0, 0});
  FBench->SetStimulus(stimulus);
  Sample();
  ExpectValuesAsDriven(pins, stimulus, true);
  // The next operation loads its own instruction after the sample left SAMPLE in the part.
  EXPECT_EQ(FBench->Part().Instruction(), InstructionCode(TArtix7Instruction::SAMPLE));
  // Programming must succeed although SAMPLE is still loaded in the part.
  ASSERT_EQ(Program(), "");
  Sample();
  ExpectValuesAsDriven(pins, stimulus, false);
}

// Output and control cells capture what was preloaded; the sample shifts it back in, so the
// preload is still in the update stage afterwards.
TEST_F(SimSampling, APreloadSurvivesASampleAndIsReadBack) {
  auto& bench = Bench(3, 1);
  const std::size_t length = static_cast<std::size_t>(bench.Part().BoundaryLength());
  std::vector<bool> pattern(length);
  // An irregular pattern: i = 0 gives 1, i = 1 gives 0, and i = 5 gives (35 + 1) % 5 = 1.
  for (std::size_t i = 0; i < length; ++i) pattern[i] = (i * 7 + i / 3) % 5 < 2;
  std::string text(length, '0');  // the last character enters first and travels furthest
  for (std::size_t i = 0; i < length; ++i) text[length - 1 - i] = pattern[i] ? '1' : '0';
  TSimJTagChannel& channel = bench.Channel();
  channel.Open();
  channel.SetInstruction(InstructionArgument(TArtix7Instruction::SAMPLE), 1);
  channel.GotoState(eTap_ShiftDR);
  channel.ShiftBitStringRead(text, 1);
  // Leaving Shift-DR through Update-DR latches the shifted bits; the ASSERT confirms each bit
  // reached its own index before the sample.
  channel.GotoState(eTap_RunTestIdle);
  ASSERT_EQ(bench.Part().BoundaryUpdate(), pattern);

  // Only cells that capture their update stage are checked: their sampled bit must equal the
  // preload, and the update stage must still hold it after the sample.
  Sample();
  const auto& cells = bench.Part().Pins()->Cells();
  int driving = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (cells[i].Capture != TSimArtix7Pins::eCapture_Update) continue;
    ++driving;
    EXPECT_EQ(FDevice->Sampled()[i], pattern[i]) << "cell " << i;
    EXPECT_EQ(bench.Part().BoundaryUpdate()[i], pattern[i]) << "cell " << i;
  }
  // More than 1000 such cells, so the loop checked enough cells to count.
  EXPECT_GT(driving, 1000);
  EXPECT_EQ(channel.StreamBits(), 0u);
}

TEST_F(SimSampling, EveryCellGetsItsCapturedBitAndTheShiftIsRecorded) {
  auto& bench = Bench(2, 1);
  testing_support::TTempFolder folder;
  const std::string svf = folder.Path() + "sample.svf";
  {
    TSimSvfRecorder recorder(bench.Chain(), svf);
    Sample();
  }
  const THostObject entity(FEntity);
  const auto count = entity.Call<std::int32_t>(BSDLEntityId::GetBoundaryCellCount);
  for (std::int32_t i = 0; i < count; ++i) {
    const THostObject cell(entity.Call<TComPtr<IDispatch>>(BSDLEntityId::GetBoundaryCell, i));
    const auto number = cell.Call<std::int32_t>(BoundaryCellId::GetCellNumber);
    // Each entity cell is matched to the sampled bit at its own cell number; at() fails the test
    // on a number past the end.
    const bool sampled = FDevice->Sampled().at(static_cast<std::size_t>(number));
    EXPECT_EQ(cell.Call<std::int32_t>(BoundaryCellId::GetCurrentValue), sampled ? 1 : 0) << "cell " << number;
  }
  std::ifstream in(svf);
  const std::string recorded((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The data path is the part's boundary length plus one bit, and the recorded SDR must be twice
  // that long.
  const std::size_t path = static_cast<std::size_t>(bench.Part().BoundaryLength()) + 1;
  EXPECT_NE(recorded.find("SIR 14 "), std::string::npos) << recorded.substr(0, 400);
  EXPECT_NE(recorded.find("SDR " + std::to_string(2 * path) + " "), std::string::npos) << recorded.substr(0, 400);
  EXPECT_EQ(bench.Chain().State(), eTap_RunTestIdle);
}

// A sample leaves SAMPLE loaded; programming the last part of three afterwards must still
// configure it, and state 2 is the configured state.
TEST_F(SimSampling, ProgrammingAfterASampleConfiguresThePart) {
  Bench(3, 2);
  Sample();
  EXPECT_EQ(Program(), "");
  EXPECT_EQ(THostObject(TComPtr<IDispatch>(FBench->Driver())).Call<std::int32_t>(QuillDriverId::GetDeviceState), 2);
}

TEST_F(SimSampling, ASampleWithoutAnEntityFails) {
  Bench(1, 0);
  const TVariant none(static_cast<IDispatch*>(nullptr));
  // A null entity must give a failing status.
  EXPECT_NE(testing_support::Invoke(FDevice->AsDispatch(), JTagDeviceId::Sample, {none}).Status, S_OK);
}

}  // namespace
