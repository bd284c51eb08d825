// The plug-in's driver makes the hard device viewer when the host asks for it: on the simulated
// chain, through its dispatch interface, with the view the host holds it by.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/contract/Client.h"
#include "host/contract/DeviceViews.h"
#include "host/contract/QuillDriver.h"
#include "host/contract/SupportService.h"
#include "hostsim/SimArtix7Bench.h"
#include "plugin/Device_Artix7_Driver.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"
#include "viewer/ViewerTestSupport.h"

namespace {

using testing_support::Invoke;
using namespace viewer_testing;

// The part on the simulated chain, its chain device described by the synthetic BSDL files.
class RackViewerOfTheDriver : public testing_support::THostTest {
 protected:
  // Bench is built from the driver's dispatch. Members are initialised in declaration order, so
  // Driver being declared before Bench is what makes it ready here.
  RackViewerOfTheDriver()
      : Driver(CreateArtix7Driver(0)), Bench(TComPtr<IDispatch>(Driver->AsDispatch()), 1, 0, Host.Client().LogPtr()) {}
  // When the synthetic BSDL directory is missing, the test is skipped before the bench attaches.
  // Otherwise ARTIX7_BSDL_PATH is set, with overwrite, before Attach, so the driver sees it from
  // the start.
  void SetUp() override {
    const std::string synthetic = testing_support::BinDir() + "/synthetic-bsdl";
    if (!std::filesystem::is_directory(synthetic)) GTEST_SKIP() << "no synthetic BSDL files were built";
    setenv("ARTIX7_BSDL_PATH", synthetic.c_str(), 1);
    Bench.Attach();
  }
  // Resources are released while the bench is still attached. Only then is it detached, and the
  // variable is cleared so no later test inherits it.
  void TearDown() override {
    Invoke(Driver->AsDispatch(), QuillDriverId::ReleaseResources);
    Bench.Detach();
    unsetenv("ARTIX7_BSDL_PATH");
  }

  // Returns null while the driver holds no rack viewer. The first test and the closing tests rely
  // on this.
  TComPtr<IDispatch> View() {
    return VariantToDispatch(Invoke(Driver->AsDispatch(), QuillDriverId::GetRackViewer).Value.Raw());
  }
  // Yields null once the viewer's window has gone, which the closing tests check.
  const TSimWindow* RackWindow() const { return Host.TopWindow("  JTAG Index: "); }

  TDevice_Artix7Driver* Driver;
  TSimArtix7Bench Bench;
};

// Before CreateRackViewer there is no viewer. After it, the viewer answers
// SupportsService("InstrumentView") with true and shows its window with the index in the caption.
TEST_F(RackViewerOfTheDriver, MakesTheViewerOnceShownWithTheDevicesStateAndIndex) {
  EXPECT_FALSE(View());
  ASSERT_EQ(Invoke(Driver->AsDispatch(), QuillDriverId::CreateRackViewer).Status, S_OK);
  const TComPtr<IDispatch> view = View();
  ASSERT_TRUE(view);
  EXPECT_EQ(Invoke(view.Get(), SupportServiceId::SupportsService, {TVariant("InstrumentView")}).Value.Raw().boolVal,
            VARIANT_TRUE);
  const TSimWindow* window = RackWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Caption, "  JTAG Index: 0");
  // A fresh part is unconfigured: the driver reports it in reset.
  const std::string state = Host.ActOnWindow(window->Handle, "state");
  EXPECT_NE(state.find("CheckBox_LEDReset read-only checked=1"), std::string::npos) << state;
  EXPECT_NE(state.find("CheckBox_LEDProgrammed read-only checked=0"), std::string::npos) << state;

  // A second CreateRackViewer must keep the same dispatch pointer rather than build a new viewer.
  Invoke(Driver->AsDispatch(), QuillDriverId::CreateRackViewer);
  EXPECT_EQ(View().Get(), view.Get());  // a viewer exists: nothing new
}

// The reset button makes exactly one RunProcess call on the client. Its first argument is the flow
// name and its second is a pipe-separated list of Target, Action and Index.
TEST_F(RackViewerOfTheDriver, AClickSendsTheDeviceActionOfItsIndex) {
  Invoke(Driver->AsDispatch(), QuillDriverId::CreateRackViewer);
  ASSERT_NE(RackWindow(), nullptr);
  Host.ActOnWindow(RackWindow()->Handle, "Button_ResetHardDevice click");
  const auto sent = Host.Log().Calls("Client", ClientId::RunProcess);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Args[0], "FPGAFlow:DeviceAction");
  EXPECT_EQ(sent[0].Args[1], "Target=HardDevice|Action=ResetDevice|Index=1");
}

// ReleaseResources clears the held viewer, closes its window and empties the client's list of
// panel views.
TEST_F(RackViewerOfTheDriver, ReleasingTheResourcesClosesTheViewer) {
  Invoke(Driver->AsDispatch(), QuillDriverId::CreateRackViewer);
  ASSERT_NE(RackWindow(), nullptr);
  EXPECT_EQ(Invoke(Driver->AsDispatch(), QuillDriverId::ReleaseResources).Status, S_OK);
  EXPECT_FALSE(View());
  EXPECT_EQ(RackWindow(), nullptr);
  EXPECT_TRUE(Host.Client().PanelViews().empty());
}

// The timer count is taken before the device is removed. A lower count afterwards shows that the
// form's status timer was torn down along with the viewer.
TEST_F(RackViewerOfTheDriver, TakingTheDeviceAwayClosesTheViewer) {
  Invoke(Driver->AsDispatch(), QuillDriverId::CreateRackViewer);
  ASSERT_NE(RackWindow(), nullptr);
  const std::size_t timers = Host.Timers().TimerCount();
  Invoke(Driver->AsDispatch(), QuillDriverId::SetQuillDevice, {TVariant(static_cast<IDispatch*>(nullptr))});
  EXPECT_FALSE(View());
  EXPECT_EQ(RackWindow(), nullptr);
  EXPECT_LT(Host.Timers().TimerCount(), timers);  // the status timer went with the form
}

// The wrapping channel answers GetDevice with a chain device whose BSDL entity is null. Every
// other member is forwarded to the bench's real channel through Inner.
TEST_F(RackViewerOfTheDriver, ADeviceWithoutBoundaryScanDataGetsNoViewer) {
  // The host's chain shows a device it has no description of.
  const auto channel = MakeObject<TFakeChannel>(Host.Client().LogPtr(), TComPtr<IDispatch>(&Bench.Channel()));
  channel->Device = AsDispatchPtr(MakeObject<TFakeJTagDevice>(Host.Client().LogPtr(), TComPtr<IDispatch>()));
  Bench.Device().SetJTagChannel(AsDispatchPtr(channel));
  // The call still reports S_OK. The failure shows only as the missing viewer and one message box
  // naming the device.
  EXPECT_EQ(Invoke(Driver->AsDispatch(), QuillDriverId::CreateRackViewer).Status, S_OK);
  EXPECT_FALSE(View());
  ASSERT_EQ(Host.MessageBoxes().size(), 1u);
  EXPECT_EQ(Host.MessageBoxes()[0].Text, "Failed To find Boundary Scan data for Device\r\rDevice:  XC7A100T");
}

}  // namespace
