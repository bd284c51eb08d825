/*
 * Checks the free functions and wrappers that reach the simulated host installed by THostTest:
 * entry points, the client and manager wrappers, message boxes, the busy cursor and the key state.
 * Each test reads back what the host saw through Host.Log() or the simulated objects' own records,
 * so the expected log lines are the contract with the host. Turning the client or a module off
 * shows what the wrappers return when their object is missing.
 */
#include <gtest/gtest.h>

#include "host/BusyCursor.h"
#include "host/HostClient.h"
#include "host/HostEntryPoints.h"
#include "host/HostWorkspace.h"
#include "host/KeyState.h"
#include "host/MessageBoxes.h"
#include "host/contract/Client.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"

using testing_support::LoggedCall;

class HostServices : public testing_support::THostTest {};

TEST_F(HostServices, EntryPointsReachTheInstalledHost) {
  EXPECT_EQ(HostClientObject().Get(), Host.ClientObject().Get());
  EXPECT_EQ(HostWorkspaceObject().Get(), Host.WorkspaceObject().Get());
  EXPECT_EQ(HostDeviceManagerObject().Get(), Host.DeviceManagerObject().Get());
  EXPECT_EQ(HostQuillWorkspaceObject().Get(), Host.QuillWorkspaceObject().Get());
  EXPECT_EQ(HostJTagPortCount(), 0);
  EXPECT_FALSE(HostJTagPort(0));
  // The workbench is reached only after its module is loaded.
  EXPECT_EQ(Host.Log().Lines({"Client"}).back(), LoggedCall("Client", ClientId::LoadModule, "\"FPGAFlow\""));
  // Once the module can no longer be loaded, both the workbench object and the vendor tool manager
  // come back empty.
  Host.Client().SetModuleUnavailable("FPGAFlow");
  EXPECT_FALSE(HostQuillWorkspaceObject());
  EXPECT_FALSE(HostVendorToolManager().Assigned());
}

TEST_F(HostServices, WrappersOfMissingObjectsAreNoOps) {
  // With no client every wrapper below answers an empty, zero or false value and calls nothing,
  // which the empty log at the end confirms.
  Host.SetClientAvailable(false);
  const TClient client = HostClient();
  EXPECT_FALSE(client.Assigned());
  EXPECT_EQ(client.MainWindowHandle(), 0);
  EXPECT_FALSE(client.LoadModule("FPGAFlow"));
  std::string parameters = "Action=ResetDevice";
  client.RunProcess("FPGAFlow:DeviceAction", parameters);
  EXPECT_EQ(client.ClientAPI().ClientFolder(), "");
  EXPECT_FALSE(HostGUIManager().Assigned());
  HostGUIManager().StatusBar_SetState(1, "x");
  EXPECT_EQ(HostTimerManager().AddHandler({}, 100, true), 0u);
  EXPECT_FALSE(HostQuillWorkspaceObject());
  EXPECT_EQ(HostVendorToolManager().GetToolPath("Xilinx", "NGDBuild"), "");
  EXPECT_TRUE(Host.Log().Events().empty());
}

TEST_F(HostServices, AFailingHostCallRaises) {
  const THostObject client(HostClientObject());
  EXPECT_THROW(client.Call(TDispId(99999)), EHostCallFailed);
  EXPECT_THROW(client.Call<std::string>(ClientId::DocumentKind), EHostCallFailed);  // argument missing
}

TEST_F(HostServices, RunProcessPassesItsParametersInAndOut) {
  std::string parameters = "Action=ResetDevice";
  HostClient().RunProcess("FPGAFlow:DeviceAction", parameters);
  ASSERT_EQ(Host.Client().ProcessRequests().size(), 1u);
  EXPECT_EQ(Host.Client().ProcessRequests()[0].Process, "FPGAFlow:DeviceAction");
  EXPECT_EQ(Host.Client().ProcessRequests()[0].Parameters, "Action=ResetDevice");
  // The simulated client leaves the text unchanged, so the caller's string still holds what it
  // sent.
  EXPECT_EQ(parameters, "Action=ResetDevice");
}

TEST_F(HostServices, MessageBoxesAreShownWithTheirDefaultCaptions) {
  EXPECT_EQ(ShowWarning("w"), platform::kMessageBoxResult_OK);
  // An empty caption falls back to the default one, as does the warning's omitted caption.
  ShowInformation("i", "");
  ShowError("e", "Own caption");
  const auto& boxes = Host.MessageBoxes();
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].Kind, platform::eMessageBox_Warning);
  EXPECT_EQ(boxes[0].Caption, "Warning");
  EXPECT_EQ(boxes[1].Caption, "Information");
  EXPECT_EQ(boxes[2].Kind, platform::eMessageBox_Error);
  EXPECT_EQ(boxes[2].Caption, "Own caption");
  EXPECT_EQ(boxes[2].Text, "e");
}

TEST_F(HostServices, BusyCursorIsRestoredEvenWhenAnErrorLeaves) {
  try {
    // The hourglass stays pushed only while busy lives; unwinding through the throw pops it and
    // logs RestoreCursor.
    TBusyCursor busy;
    EXPECT_EQ(Host.ClientAPI().CursorStack(), std::vector<std::int32_t>{kCursor_HourGlass});
    throw std::runtime_error("failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(Host.ClientAPI().CursorStack().empty());
  EXPECT_EQ(Host.Log().Lines({"ClientAPI"}),
            (std::vector<std::string>{LoggedCall("ClientAPI", ClientAPIId::SetCursor, "-11"),
                                      LoggedCall("ClientAPI", ClientAPIId::RestoreCursor)}));
}

TEST_F(HostServices, KeyStateComesFromTheDesktop) {
  // Keys start up; only keys set down through the simulated desktop report true.
  EXPECT_FALSE(CtrlDown());
  Host.SetKeyDown(platform::eKey_Control, true);
  Host.SetKeyDown(platform::eKey_Alt, true);
  EXPECT_TRUE(CtrlDown());
  EXPECT_FALSE(ShiftDown());
  EXPECT_TRUE(AltDown());
}
