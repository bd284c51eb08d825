// The pins panel on the simulated chain: the 1156-pin part of kind 46 sampled through a real
// SAMPLE/PRELOAD shift while Live Update runs on the host's timer, one ball on a 200 ms clock
// and one held at 1. The panel's values and change lists follow the stimulus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PinsPanelFixture.h"
#include "host/contract/DeviceInformation.h"
#include "hostsim/SimArtix7Bench.h"
#include "hostsim/SimJTagDevice.h"
#include "hostsim/SimPinStimulus.h"
#include "support/TestSupport.h"

using namespace pins_panel_testing;
using Strings = std::vector<std::string>;

namespace {

constexpr int kKind1156 = 46;

class PinsPanelOnTheChain : public testing_support::THostTest {
 protected:
  void SetUp() override {
    const std::string synthetic = testing_support::BinDir() + "/synthetic-bsdl";
    if (!std::filesystem::is_directory(synthetic)) GTEST_SKIP() << "no synthetic BSDL files were built";
    setenv("ARTIX7_BSDL_PATH", synthetic.c_str(), 1);
    Bench = std::make_unique<TSimArtix7Bench>(testing_support::LoadedPlugin().Driver(kKind1156), 1, 0,
                                              Host.Client().LogPtr());
    Bench->SetClock([this] { return Host.Now(); });
    Bench->Attach();
  }
  void TearDown() override {
    Panel.reset();
    Bench.reset();
    unsetenv("ARTIX7_BSDL_PATH");
  }

  void MakePanel() {
    TComPtr<IDispatch> quill(Bench->Device().AsDispatch());
    TComPtr<IDispatch> jtag(Bench->Channel().DeviceAt(0).AsDispatch());
    Panel = std::make_unique<THardDevicePinsPanel>(quill, jtag);
    Panel->SetCrossProbing(std::make_unique<TRecordingCrossProbing>(Record));
    Panel->SetState_Controls();
    Panel->Show();
  }
  std::string Value(const std::string& ball) const {
    const TScanPinLink* link = Panel->ScanPinLinks_ByDesignator_Full().Find(ball);
    return link != nullptr && link->TreeNode != nullptr ? link->TreeNode->Value(TPinList::colValue) : "<no row>";
  }

  std::unique_ptr<TSimArtix7Bench> Bench;
  TCrossProbingRecord Record;
  std::unique_ptr<THardDevicePinsPanel> Panel;
};

TEST_F(PinsPanelOnTheChain, LiveUpdateFollowsAClockBallAndAHeldBall) {
  MakePanel();
  ASSERT_EQ(Panel->ScanPinLinks_UnSorted().size(), 1156u);
  ASSERT_EQ(Panel->PinList->TopLevelCount(), 1156);
  // Two user-I/O balls of the part, read from its entity (whose numbers are the balls).
  std::vector<std::string> ios;
  for (const auto& link : Panel->ScanPinLinks_UnSorted())
    if (link->DevicePin().Assigned() && link->DevicePin().Call<bool>(DevicePinId::GetIsIOPin) &&
        !link->DevicePin().Call<bool>(DevicePinId::GetIsSpecialPin))
      ios.push_back(link->PinNumber_Full());
  ASSERT_GE(ios.size(), 2u);
  const std::string clockBall = ios[0], heldBall = ios[1];
  TSimPinStimulus stimulus;
  stimulus.AddText(clockBall + " clock 200\n" + heldBall + " 1\n", "test");
  Bench->SetStimulus(stimulus);

  RunFormCommand(*Panel, "CheckBox_ScanPins check on");
  std::vector<Strings> changed;  // per period: the two balls among the pins that changed
  for (int period = 1; period <= 20; ++period) {
    Host.AdvanceTime(THardDevicePinsPanel::kSamplingInterval);
    const std::uint64_t t = Host.Now();
    const std::string clockValue = *stimulus.ValueAt(clockBall, t) ? "1" : "0";
    EXPECT_EQ(Value(clockBall), clockValue) << "t=" << t;
    EXPECT_EQ(Value(heldBall), "1") << "t=" << t;
    ASSERT_EQ(Record.Updates.size(), static_cast<std::size_t>(period)) << "t=" << t;  // the clock ball changes
    const auto& pass = Record.Updates.back();
    Strings ours;
    for (const std::string& ball : pass.WentLow)
      if (ball == clockBall || ball == heldBall) ours.push_back(ball + "=0");
    for (const std::string& ball : pass.WentHigh)
      if (ball == clockBall || ball == heldBall) ours.push_back(ball + "=1");
    changed.push_back(ours);
  }
  EXPECT_EQ(static_cast<int>(Bench->Channel().DeviceAt(0).SampleCount()), 20);
  // The first pass reports every pin; the held ball goes high there and never again, the clock
  // ball (low for the first half of each 200 ms period) changes at every 100 ms sample.
  EXPECT_EQ(changed[0], (Strings{clockBall + "=1", heldBall + "=1"}));
  for (std::size_t i = 1; i < changed.size(); ++i)
    EXPECT_EQ(changed[i], Strings{clockBall + "=" + (i % 2 == 0 ? "1" : "0")}) << "period " << i + 1;
  // After the first pass only the clock ball changes.
  for (std::size_t i = 1; i < Record.Updates.size(); ++i)
    EXPECT_EQ(Record.Updates[i].WentLow.size() + Record.Updates[i].WentHigh.size(), 1u) << "period " << i + 1;
}

TEST_F(PinsPanelOnTheChain, EveryRowShowsWhatTheEntityHolds) {
  MakePanel();
  RunFormCommand(*Panel, "Button_Update click");
  int compared = 0;
  for (const auto& link : Panel->ScanPinLinks_UnSorted()) {
    ASSERT_NE(link->TreeNode, nullptr);
    EXPECT_EQ(link->TreeNode->Value(TPinList::colValue),
              std::to_string(link->ScanPin().Call<std::int32_t>(ScanPinId::GetCurrentValue)))
        << link->PinNumber_Full();
    ++compared;
  }
  EXPECT_EQ(compared, 1156);
  // Unconfigured, the undriven I/O balls read their pull-up.
  EXPECT_NE(Panel->PinsAtOne(), "");
}

}  // namespace
