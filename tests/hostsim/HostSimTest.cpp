/*
 * Exercises the simulated host that stands behind the plug-in's host wrappers. Calls made through
 * the wrappers are recorded in the host's event log, and the tests read that log back as lines, as
 * parsed calls or as counts. The same host object also keeps messages, per-server options, vendor
 * tool configuration, attached devices, named modules and a queue of actions that runs only when
 * the host is pumped. Every test uses the fixture's installed Host, so the global wrappers reach
 * it without any setup in the test.
 */
#include "hostsim/HostSim.h"

#include <gtest/gtest.h>

#include "host/HostClient.h"
#include "host/HostManagers.h"
#include "host/HostWorkspace.h"
#include "host/contract/Client.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/HostManagers.h"
#include "host/contract/JTag.h"
#include "host/contract/QuillDriver.h"
#include "host/contract/Workspace.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

using testing_support::LoggedCall;
using testing_support::Invoke;
using testing_support::LoadedPlugin;

class HostSim : public testing_support::THostTest {};

// The first wrapper call logs a Client call before the GUIManager call, because reaching a manager
// goes through the client. Arguments are logged as text, with strings in quotes.
TEST_F(HostSim, TheEventLogRecordsObjectDispIdAndArgumentsInOrder) {
  HostGUIManager().StatusBar_SetState(1, "Ready");
  // LogLine is logged with two trailing false arguments that the caller did not pass.
  HostWorkspace().LogLine("line");
  HostClient().ClientAPI().SetCursor(-11);
  EXPECT_EQ(
      Host.Log().Lines(),
      (std::vector<std::string>{
          LoggedCall("Client", ClientId::GUIManager), LoggedCall("GUIManager", GUIManagerId::StatusBar, "1, \"Ready\""),
          LoggedCall("Workspace", WorkspaceId::LogLine, "\"line\", false, false"),
          LoggedCall("Client", ClientId::ClientAPI), LoggedCall("ClientAPI", ClientAPIId::SetCursor, "-11")}));
  // Calls filters the log by object name and dispatch id, and gives the arguments back split and
  // without their quotes.
  const auto calls = Host.Log().Calls("GUIManager", GUIManagerId::StatusBar);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].Args, (std::vector<std::string>{"1", "Ready"}));
  EXPECT_EQ(Host.Workspace().LogLines(), std::vector<std::string>{"line"});
}

// Messages added inside a BeginUpdate/EndUpdate pair and messages given as a "Key=Value|..."
// parametric string end up in one list, in the order they were added.
TEST_F(HostSim, MessagesArriveFromBothAddForms) {
  const TMessagesManager messages = HostMessagesManager();
  messages.BeginUpdate();
  messages.AddMessage({"ProcessFlowInfo", "Started", "Artix7", "", "", "", 3});
  messages.EndUpdate();
  HostWorkspace().MessagesManager().AddMessageParametric(
      "Class=ProcessFlowError|Text=ERROR:Pack:1|Source=Map|Document=top.ncd|CallBackProcess=WorkspaceManager:View|"
      "ImageIndex=4",
      "");
  const auto& all = Host.Messages().Messages();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Class, "ProcessFlowInfo");
  EXPECT_EQ(all[0].ImageIndex, 3);
  EXPECT_EQ(all[1].Class, "ProcessFlowError");
  EXPECT_EQ(all[1].Text, "ERROR:Pack:1");
  EXPECT_EQ(all[1].Document, "top.ncd");
  EXPECT_EQ(all[1].ImageIndex, 4);
  // The update depth is back to zero once every BeginUpdate has been matched by an EndUpdate.
  EXPECT_EQ(Host.Messages().UpdateDepth(), 0);
}

TEST_F(HostSim, OptionsAreStoredPerServer) {
  const TOptionsManager options = HostOptionsManager();
  // A value that was never written reads back as the caller's default.
  EXPECT_TRUE(options.Reader("QuillManager").ReadBoolean("Pin States Panel", "Auto Install Library", true));
  options.Writer("QuillManager").Write("Pin States Panel", "Auto Install Library", "False");
  options.Writer("Other").Write("Pin States Panel", "Pin Name", "True");
  // Section and key names are matched without regard to case, and each server has its own store,
  // so the write under "Other" is not seen by QuillManager.
  EXPECT_FALSE(options.Reader("QuillManager").ReadBoolean("pin states panel", "auto install library", true));
  EXPECT_FALSE(options.Reader("QuillManager").ReadBoolean("Pin States Panel", "Pin Name", false));
  EXPECT_TRUE(options.Reader("Other").ReadBoolean("Pin States Panel", "Pin Name", false));
}

TEST_F(HostSim, VendorToolsComeFromTheirConfiguration) {
  testing_support::TTempFolder folder;
  // The configuration has one section per vendor. Tool paths come from "Tool." keys and numbered
  // folders from "FolderN" keys.
  const std::string ini = folder.Write("VendorTools.ini",
                                       "[Xilinx]\nPresent=1\nUpToDate=0\nDescriptor=Xilinx ISE 14.7\nVersionText=14.7\n"
                                       "VersionNumber=140700000\nBinFolder=/opt/Xilinx/bin/\nFolder0=/opt/Xilinx/common/\n"
                                       "Tool.NGDBuild=/opt/Xilinx/bin/ngdbuild\nTool.MAP=/opt/Xilinx/bin/map\n");
  ASSERT_TRUE(Host.VendorTools().LoadConfiguration(ini));
  // A file that cannot be read returns false and leaves the configuration loaded before it in
  // place, which the checks below rely on.
  EXPECT_FALSE(Host.VendorTools().LoadConfiguration(folder.Path() + "missing.ini"));
  const TVendorToolManager tools = HostVendorToolManager();
  // Vendor names, and the tool name after "Tool.", are looked up without regard to case.
  EXPECT_TRUE(tools.IsToolPresent("xilinx"));
  EXPECT_FALSE(tools.IsToolUpToDate("Xilinx"));
  EXPECT_EQ(tools.GetToolDescriptor("Xilinx"), "Xilinx ISE 14.7");
  EXPECT_EQ(tools.GetVersionText("Xilinx"), "14.7");
  EXPECT_EQ(tools.GetVersionNumber("Xilinx"), 140700000);
  EXPECT_EQ(tools.GetToolPath("Xilinx", "ngdbuild"), "/opt/Xilinx/bin/ngdbuild");
  // An unknown tool, like a folder index with no FolderN key, gives an empty string.
  EXPECT_EQ(tools.GetToolPath("Xilinx", "PAR"), "");
  EXPECT_EQ(tools.GetToolBinaryFolder("Xilinx"), "/opt/Xilinx/bin/");
  EXPECT_EQ(tools.GetToolFolder("Xilinx", 0), "/opt/Xilinx/common/");
  EXPECT_EQ(tools.GetToolFolder("Xilinx", 1), "");
  EXPECT_FALSE(tools.IsToolPresent("Altera"));
}

TEST_F(HostSim, TheDeviceObjectServesItsDriverThroughTheDispatchInterface) {
  const TComPtr<IDispatch> driver = LoadedPlugin().Driver(46);
  // The device is attached at JTag index 2, and GetJTagIndex reports that index back below.
  const TComPtr<TSimQuillDevice> device = Host.AttachDevice(driver, 2);
  // Once attached, the driver hands out the simulated device's own dispatch object.
  EXPECT_EQ(Invoke(driver.Get(), QuillDriverId::GetQuillDevice).Value.Raw().pdispVal, device->AsDispatch());
  const auto name = Invoke(device->AsDispatch(), DeviceInformationId::GetDeviceName);  // answered by the driver
  ASSERT_EQ(name.Status, S_OK);
  EXPECT_EQ(BstrToUtf8(name.Value.Raw().bstrVal), "XC7A200T-2LFFG1156E");
  EXPECT_EQ(Invoke(device->AsDispatch(), QuillDeviceId::GetJTagIndex).Value.Raw().lVal, 2);
  // The channel comes back typed as a dispatch even while it is null.
  EXPECT_EQ(Invoke(device->AsDispatch(), QuillDeviceId::GetJTagChannel).Value.Type(), VT_DISPATCH);
  EXPECT_EQ(Invoke(device->AsDispatch(), QuillDeviceId::GetJTagChannel).Value.Raw().pdispVal, nullptr);  // no chain yet
  EXPECT_EQ(Invoke(device->AsDispatch(), QuillDeviceId::DeviceState).Value.Raw().lVal, 0);  // the driver's state
  // The device manager finds the driver by its device name.
  const auto found = HostDeviceManager().DeviceInformation("xc7a200t-2lffg1156e");
  // The device manager returns the very same driver object, and an unknown device name gives a
  // null pointer.
  EXPECT_EQ(found.Get(), driver.Get());
  EXPECT_FALSE(HostDeviceManager().DeviceInformation("XC7A35T"));
}

TEST_F(HostSim, TheLoadedPluginFindsTheHostAndItsRegistry) {
  const TComPtr<IDispatch> driver = LoadedPlugin().Driver(0);
  // The registry item added here points at the test binaries' folder.
  Host.PluginRegistry().Add(testing_support::BinDir());
  const auto description = Invoke(driver.Get(), DeviceInformationId::GetDeviceDescription);
  EXPECT_EQ(BstrToUtf8(description.Value.Raw().bstrVal), "Xilinx Artix7 XC7A100T-1CSG324C");
  // Answering its description makes the driver read the registry item's folder exactly once, as
  // the log count shows.
  EXPECT_EQ(Host.Log().Count("PluginRegistryItem", PluginRegistryItemId::Folder), 1u);
}

TEST_F(HostSim, HostModulesAreAnsweredByName) {
  EXPECT_FALSE(HostClient().Module("SCH"));
  // Any dispatch object can be registered as a module; the options object is used here only so its
  // identity can be compared.
  const TComPtr<IDispatch> module(Host.Options().AsDispatch());
  Host.Client().SetModule("SCH", module);
  // Modules are found by name without regard to case.
  EXPECT_EQ(HostClient().Module("sch"), module);
  EXPECT_FALSE(HostClient().Module("PCB"));
}

TEST_F(HostSim, AnUninstalledHostServesNothing) {
  // After Uninstall there is no current host, and the global client wrapper is no longer assigned.
  Host.Uninstall();
  EXPECT_FALSE(HostClient().Assigned());
  EXPECT_EQ(THostSim::Current(), nullptr);
  {
    // Installing a second host makes it current, and destroying it at the end of the scope leaves
    // no current host again.
    THostSim other;
    other.Install();
    EXPECT_EQ(THostSim::Current(), &other);
  }
  EXPECT_EQ(THostSim::Current(), nullptr);
}

// An action queued during a pump waits for the next pump, and a ProcessMessages call made inside a
// pump does nothing. PumpCount counts only the two outer pumps.
TEST_F(HostSim, ThePumpDoesQueuedActionsOnceAndDoesNotReenter) {
  int outer = 0, inner = 0;
  Host.QueueAction([&] {
    ++outer;
    Host.QueueAction([&] { ++inner; });
    Host.ProcessMessages();  // re-entry is ignored
  });
  Host.ProcessMessages();
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 0);
  Host.ProcessMessages();
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(Host.PumpCount(), 2u);
}
