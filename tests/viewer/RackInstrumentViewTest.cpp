// The rack instrument view passes the host's calls to its form: notifications (as a member and
// from its own notification handler), live-update nets, hiding, and a refresh that updates the
// core information before the display.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/contract/DeviceViews.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"
#include "viewer/InstrumentView.h"
#include "viewer/ViewerTestSupport.h"
#include "widgets/InstrumentPanel.h"

namespace {

using testing_support::Invoke;
using namespace viewer_testing;

// A rack form that writes down what reaches it.
class TProbeRackForm : public TRackInstrumentForm {
 public:
  // The form keeps a reference to the fixture's list. Calls is declared before View, so it is
  // destroyed after the view that owns this form.
  explicit TProbeRackForm(std::vector<std::string>& calls) : TRackInstrumentForm("ProbeRackForm"), FCalls(calls) {
    // ForceDisplayUpdate reads JtagId through GetMainPanel. The tests expect 6 after a device with
    // index 6 is displayed and -1 with no device, so the view must set the panel's id before the
    // display runs.
    Add<widgets::TInstrumentBackground>("Panel_Main").SetHeight(40);
  }
  int GetPreferredHeight() const override { return 40; }
  void SetMouseHandler(TMouseEvent) override {}
  // Records only whether the pointer is null. Both paths in the notification test pass a non-null
  // object, so each adds "notification".
  void ReceiveNotification(TComPtr<IDispatch> notification) override {
    FCalls.push_back(notification ? "notification" : "notification none");
  }
  // Returns updateEnabled unchanged, so the test can see that the view hands back exactly what the
  // form answered.
  bool LiveUpdateNet(TComPtr<IDispatch>, bool updateEnabled) override {
    FCalls.push_back(std::string("live-update ") + (updateEnabled ? "on" : "off"));
    return updateEnabled;
  }
  void Hidden() override { FCalls.push_back("hidden"); }
  // The JTAG id is captured at display time. This is how the refresh test shows that the core
  // facts were updated before the display ran.
  void ForceDisplayUpdate() override {
    FCalls.push_back("display jtag=" + std::to_string(GetMainPanel()->JtagId()));
  }

 private:
  std::vector<std::string>& FCalls;
};

class RackInstrumentView : public testing_support::THostTest {
 protected:
  RackInstrumentView() {
    // Form is a raw observer taken before ownership moves into the view. It stays valid only while
    // View holds the form.
    auto form = std::make_unique<TProbeRackForm>(Calls);
    Form = form.get();
    View = MakeObject<TRackInstrumentView>(std::move(form));
  }
  std::vector<std::string> Calls;
  TProbeRackForm* Form;
  TComPtr<TRackInstrumentView> View;
};

// The first entry comes from the host's notification reaching the view. The second comes from
// invoking ReceiveNotification directly with the view's own dispatch as the notification.
TEST_F(RackInstrumentView, HostNotificationsReachTheFormBothWays) {
  Host.Notify("korvane.zed.quill", 3);
  EXPECT_EQ(Invoke(View->AsDispatch(), InstrumentViewId::ReceiveNotification, {TVariant(View->AsDispatch())}).Status,
            S_OK);
  EXPECT_EQ(Calls, (std::vector<std::string>{"notification", "notification"}));
}

TEST_F(RackInstrumentView, LiveUpdateNetAnswersTheFormsAnswer) {
  const auto net = MakeObject<TPlainObject>(Host.Client().LogPtr(), "Net");
  // Runs true and then false, so the recorded order and each converted VARIANT_BOOL result are
  // both checked.
  for (const bool enabled : {true, false}) {
    const auto result = Invoke(View->AsDispatch(), InstrumentViewId::LiveUpdateNet,
                               {TVariant(net->AsDispatch()), TVariant(enabled)});
    ASSERT_EQ(result.Status, S_OK);
    EXPECT_EQ(result.Value.Raw().boolVal, enabled ? VARIANT_TRUE : VARIANT_FALSE);
  }
  EXPECT_EQ(Calls, (std::vector<std::string>{"live-update on", "live-update off"}));
}

// The device is made with index 6. Refresh must push that into the main panel before
// ForceDisplayUpdate, giving "display jtag=6". Hidden is then passed on as a separate entry.
TEST_F(RackInstrumentView, RefreshUpdatesTheCoreBeforeTheDisplayAndHiddenIsPassedOn) {
  const auto driver = MakeObject<TFakeDriver>(Host.Client().LogPtr());
  const auto device = MakeObject<TSimQuillDevice>(Host.Client().LogPtr(), AsDispatchPtr(driver), 6);
  Form->Display(AsDispatchPtr(device));
  Invoke(View->AsDispatch(), InstrumentViewId::Refresh);
  Invoke(View->AsDispatch(), InstrumentViewId::Hidden);
  EXPECT_EQ(Calls, (std::vector<std::string>{"display jtag=6", "hidden"}));
}

// With no device displayed, the panel keeps its -1 id and the form reports the device offline.
TEST_F(RackInstrumentView, WithoutADeviceRefreshLeavesTheCoreFactsAlone) {
  Invoke(View->AsDispatch(), InstrumentViewId::Refresh);
  EXPECT_EQ(Calls, (std::vector<std::string>{"display jtag=-1"}));
  EXPECT_FALSE(Form->DeviceOnline());
}

}  // namespace
