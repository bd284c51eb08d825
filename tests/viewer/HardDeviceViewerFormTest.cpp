// The hard device viewer: its strip of controls, the commands it sends to the host, its lamps
// and status timer, the project text, the core facts on its panel, mouse buttons to its holder,
// processor registers, and the instrument view the host holds it by.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/contract/Client.h"
#include "host/contract/DeviceViews.h"
#include "host/contract/ExternalForm.h"
#include "host/contract/HostManagers.h"
#include "host/contract/JTag.h"
#include "host/contract/SupportService.h"
#include "host/contract/Workspace.h"
#include "hostsim/SimDeviceRegister.h"
#include "hostsim/SimWorkbenchCore.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"
#include "viewer/HardDevicePinsPanel.h"
#include "viewer/HardDeviceViewerForm.h"
#include "viewer/InstrumentView.h"
#include "viewer/ViewerTestSupport.h"
#include "widgets/ExtCtrls.h"
#include "widgets/InstrumentPanel.h"
#include "widgets/StdCtrls.h"

namespace {

using testing_support::Invoke;
using testing_support::LoggedCall;
using namespace viewer_testing;

// Each fake here writes into the host client's event log, so a test can count what the form asked
// of the driver, the device manager or the client after any step.
class HardDeviceViewer : public testing_support::THostTest {
 protected:
  // The device starts at chain index 0 with no register objects; tests that change the index, the
  // driver's name or its state do so before Open, because the form reads them when it is opened.
  HardDeviceViewer()
      : Driver(MakeObject<TFakeDriver>(Log())),
        Channel(MakeObject<TFakeChannel>(Log())),
        // The form itself asks nothing of the chain device; its pins panel finds no entity.
        JTagDevice(MakeObject<TFakeJTagDevice>(Log(), TComPtr<IDispatch>())),
        Device(MakeObject<TSimQuillDevice>(Log(), AsDispatchPtr(Driver), 0)) {
    // A channel is needed for the core information to find a port; tests replace Channel->Port to
    // pick one, or clear the channel to have none.
    Device->SetJTagChannel(AsDispatchPtr(Channel));
  }

  // The fixtures share one log, so Host.Log() counts across all fakes at once.
  std::shared_ptr<THostEventLog> Log() { return Host.Client().LogPtr(); }

  // The form as the driver makes it: controls set, then shown for the device.
  THardDeviceViewerForm& Open() {
    // Calling Open again, as the looping tests do, builds a new form; the earlier one is destroyed
    // when the pointer is reassigned.
    Form = std::make_unique<THardDeviceViewerForm>(AsDispatchPtr(Device), AsDispatchPtr(JTagDevice));
    // Controls are set before Display, as the driver does it. The lamp test reads the driver state
    // straight after Open without showing the form, so the state is taken during these two calls.
    Form->SetState_Controls();
    Form->Display(AsDispatchPtr(Device));
    return *Form;
  }
  // Throwing rather than returning null makes a misspelt control name fail the test with that name
  // in the message.
  widgets::TControl& Control(const std::string& name) {
    widgets::TControl* control = Form->FindControl(name);
    if (control == nullptr) throw std::runtime_error("no control " + name);
    return *control;
  }
  // Only meaningful for the two lamp check boxes; any other control name is still cast to a check
  // box.
  bool Lit(const char* lamp) { return static_cast<widgets::TCheckBox&>(Control(lamp)).Checked(); }
  // The process commands sent to the host, as "process|parameters".
  std::vector<std::string> ProcessCommands() const {
    std::vector<std::string> sent;
    // Args[0] is the process and Args[1] its parameters, joined by one space, e.g.
    // "FPGAFlow:DeviceAction Target=HardDevice|Action=ResetDevice|Index=1".
    for (const THostEvent& e : Host.Log().Calls("Client", ClientId::RunProcess)) sent.push_back(e.Args[0] + " " + e.Args[1]);
    return sent;
  }

  TComPtr<TFakeDriver> Driver;
  TComPtr<TFakeChannel> Channel;
  TComPtr<TFakeJTagDevice> JTagDevice;
  TComPtr<TSimQuillDevice> Device;
  // Null until Open; the instrument-view fixture moves it out, so it is null again there.
  std::unique_ptr<THardDeviceViewerForm> Form;
};

// ---- the strip ----

struct TControlCase {
  const char* Name;
  const char* ClassName;
  const char* Caption;
  widgets::TRect Bounds;
};

// Every listed control must sit directly on Panel_Main with its class, caption and bounds given as
// left, top, width and height.
TEST_F(HardDeviceViewer, ControlsSitWhereTheStripPlacesThem) {
  Open();
  const TControlCase cases[] = {
      {"Header_DeviceActions", "TLabel", "DEVICE ACTIONS", {44, 27, 238, 14}},
      {"Header_DeviceStatus", "TLabel", "DEVICE STATUS", {296, 27, 385, 14}},
      {"Button_ResetHardDevice", "TButton", "Reset", {44, 46, 58, 17}},
      {"Button_Download", "TButton", "Download", {104, 46, 58, 17}},
      {"Button_CompileAndDownload", "TButton", "Compile && Download", {165, 46, 117, 17}},
      {"Button_ChooseAndDownload", "TButton", "Choose && Download", {165, 68, 117, 17}},
      {"Button_DeviceInformation", "TButton", "Device Information", {45, 68, 117, 17}},
      {"Panel_Status", "TPanel", "", {296, 46, 385, 17}},
      {"Button_ShowPinsState", "TButton", "JTAG Viewer Panel", {296, 68, 117, 17}},
  };
  for (const TControlCase& c : cases) {
    SCOPED_TRACE(c.Name);
    widgets::TControl& control = Control(c.Name);
    EXPECT_EQ(control.ClassName(), c.ClassName);
    EXPECT_EQ(control.Caption(), c.Caption);
    EXPECT_EQ(control.Bounds(), c.Bounds);
    // The status label is the one control checked apart, since it sits inside Panel_Status rather
    // than on the main panel.
    EXPECT_EQ(control.Parent(), Form->Panel_Main);
  }
  EXPECT_EQ(Form->Label_Status->Parent(), Form->Panel_Status);
  // The caption holds a doubled ampersand; the displayed text shows a single one.
  EXPECT_EQ(widgets::DisplayCaption(Form->Button_CompileAndDownload->Caption()), "Compile & Download");
  // The form is 724 by 129 while its main panel is only 97 tall.
  EXPECT_EQ(Form->ClientWidth(), 724);
  EXPECT_EQ(Form->ClientHeight(), 129);
  EXPECT_EQ(Form->Color(), widgets::TColor{11782062});
  EXPECT_EQ(Form->FormBorderStyle(), widgets::TFormBorderStyle::None);
}

// The preferred height follows the main panel (97), not the form's client height (129).
TEST_F(HardDeviceViewer, MainPanelIsTheDarkInstrumentBackgroundAcrossTheTop) {
  Open();
  widgets::TInstrumentBackground* panel = Form->GetMainPanel();
  ASSERT_EQ(panel, Form->Panel_Main);
  EXPECT_EQ(panel->Name(), "Panel_Main");
  EXPECT_EQ(panel->Title(), "Discrete Device Controller");
  EXPECT_EQ(panel->Style(), widgets::TInstrumentStyle::DarkGray);
  EXPECT_EQ(panel->Bounds(), (widgets::TRect{0, 0, 724, 97}));
  EXPECT_EQ(Form->GetPreferredHeight(), 97);
}

// The lamps sit at left 426, the reset lamp 14 below the programmed one, with their labels 14 to
// the right.
TEST_F(HardDeviceViewer, LampsAndLabelsAreReadOnlyAndLettered) {
  Open();
  EXPECT_TRUE(Form->CheckBox_LEDProgrammed->ReadOnly());
  EXPECT_TRUE(Form->CheckBox_LEDReset->ReadOnly());
  EXPECT_EQ(Form->CheckBox_LEDProgrammed->OnColor(), widgets::colors::Lime);
  EXPECT_EQ((widgets::TPoint{Form->CheckBox_LEDProgrammed->Left(), Form->CheckBox_LEDProgrammed->Top()}),
            (widgets::TPoint{426, 65}));
  EXPECT_EQ((widgets::TPoint{Form->CheckBox_LEDReset->Left(), Form->CheckBox_LEDReset->Top()}),
            (widgets::TPoint{426, 79}));
  EXPECT_EQ((widgets::TPoint{Form->Label_Programmed->Left(), Form->Label_Programmed->Top()}), (widgets::TPoint{440, 67}));
  EXPECT_EQ((widgets::TPoint{Form->Label_Reset->Left(), Form->Label_Reset->Top()}), (widgets::TPoint{440, 80}));
  EXPECT_EQ(Form->Label_Programmed->Caption(), "Programmed");
  EXPECT_EQ(Form->Label_Reset->Caption(), "Reset");
  // A person's tick does not change a lamp.
  Form->Show();
  // After Show the lamp refuses a tick: setting it checked leaves it unchecked.
  Form->CheckBox_LEDReset->SetChecked(true);
  EXPECT_FALSE(Form->CheckBox_LEDReset->Checked());
}

// Colours are given as plain integers, apart from the named white of the lamp labels.
TEST_F(HardDeviceViewer, FontsOfHeadersLampLabelsAndStatus) {
  Open();
  const widgets::TFont header{"Arial Black", 12, 0, 11510948};
  const widgets::TFont lamp{"Arial", 9, widgets::fsBold | widgets::fsItalic, widgets::colors::White};
  const widgets::TFont status{"Arial", 11, 0, 5912624};
  EXPECT_EQ(Form->Header_DeviceActions->Font(), header);
  EXPECT_EQ(Form->Header_DeviceStatus->Font(), header);
  EXPECT_EQ(Form->Label_Programmed->Font(), lamp);
  EXPECT_EQ(Form->Label_Reset->Font(), lamp);
  EXPECT_EQ(Form->Label_Status->Font(), status);
}

// ---- caption and commands ----

TEST_F(HardDeviceViewer, CaptionCountsFromZeroAndCommandsFromOne) {
  // The caption shows the chain index as it is (0), while the command sends that index plus one.
  Open();
  EXPECT_EQ(Form->Caption(), "  JTAG Index: 0");
  Form->Show();
  Form->Button_ResetHardDevice->Click();
  EXPECT_EQ(ProcessCommands(),
            std::vector<std::string>{"FPGAFlow:DeviceAction Target=HardDevice|Action=ResetDevice|Index=1"});
}

struct TCommandCase {
  const char* Button;
  const char* Process;
  const char* Parameters;
};

// With index 3 the caption says 3 and every command carries Index=4.
TEST_F(HardDeviceViewer, EachButtonSendsItsProcessWithTheIndexPlusOne) {
  Device->SetJTagIndex(3);
  Open();
  Form->Show();
  const TCommandCase cases[] = {
      {"Button_ResetHardDevice", "FPGAFlow:DeviceAction", "Target=HardDevice|Action=ResetDevice|Index=4"},
      {"Button_Download", "FPGAFlow:FlowAction", "Action=DownloadExistingHardDeviceFile|Index=4"},
      {"Button_CompileAndDownload", "FPGAFlow:FlowAction", "Action=CompileHardDeviceFileAndDownload|Index=4"},
      {"Button_ChooseAndDownload", "FPGAFlow:DeviceAction", "Target=HardDevice|Action=ChooseAndDownload|Index=4"},
  };
  EXPECT_EQ(Form->Caption(), "  JTAG Index: 3");
  for (const TCommandCase& c : cases) {
    SCOPED_TRACE(c.Button);
    // The log is cleared per button so each case sees only its own command and its own lamp
    // refresh.
    Host.Log().Clear();
    Control(c.Button).Click();
    const std::vector<THostEvent> sent = Host.Log().Calls("Client", ClientId::RunProcess);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Args[0], c.Process);
    EXPECT_EQ(sent[0].Args[1], c.Parameters);
    // The lamps are refreshed after the command.
    EXPECT_EQ(Host.Log().Count("Driver", QuillDriverId::GetDeviceState), 1u);
  }
}

// The name check ignores letter case: all four spellings turn the four action buttons off.
TEST_F(HardDeviceViewer, GenericDeviceInAnyCaseDisablesTheDownloadButtonsAndMapsJTagIds) {
  for (const char* name : {"GenericDevice", "genericdevice", "GENERICDEVICE", "gEnErIcDeViCe"}) {
    SCOPED_TRACE(name);
    // Set before Open so the name is read when the form is built.
    Driver->Name = name;
    Open();
    Form->Show();
    for (const char* button :
         {"Button_ResetHardDevice", "Button_Download", "Button_CompileAndDownload", "Button_ChooseAndDownload"})
      EXPECT_FALSE(Control(button).Enabled()) << button;
    // Device Information stays usable but, for this device, sends the JTAG id mapping command
    // instead of browsing.
    EXPECT_TRUE(Form->Button_DeviceInformation->Enabled());
    Host.Log().Clear();
    Form->Button_DeviceInformation->Click();
    EXPECT_EQ(ProcessCommands(), std::vector<std::string>{
                                     "FPGAFlow:DeviceAction Target=HardDevice|Action=ConfigureJTAGIdMapping|Index=1"});
    // It neither asks the device manager nor refreshes the lamps.
    EXPECT_EQ(Host.Log().Count("DeviceManager"), 0u);
    EXPECT_EQ(Host.Log().Count("Driver", QuillDriverId::GetDeviceState), 0u);  // no lamp refresh
  }
}

// With the fake driver's default name, all five buttons stay enabled and Device Information
// browses the device in the device manager with "Mode=Browse", sending no process command.
TEST_F(HardDeviceViewer, ANamedDeviceKeepsItsButtonsAndBrowsesItsInformation) {
  Open();
  Form->Show();
  for (const char* button : {"Button_ResetHardDevice", "Button_Download", "Button_CompileAndDownload",
                             "Button_ChooseAndDownload", "Button_DeviceInformation"})
    EXPECT_TRUE(Control(button).Enabled()) << button;
  Host.Log().Clear();
  Form->Button_DeviceInformation->Click();
  EXPECT_TRUE(ProcessCommands().empty());
  EXPECT_EQ(Host.Log().Lines({"DeviceManager"}),
            std::vector<std::string>{LoggedCall("DeviceManager", DeviceManagerId::BrowseDevice,
                                                "\"XC7A100T\", \"Mode=Browse\"")});
}

// ---- lamps ----

struct TLampCase {
  std::int32_t State;
  bool Programmed;
  bool Reset;
};

// State 1 lights only the reset lamp, 2 only the programmed lamp, and 0 and 3 neither.
TEST_F(HardDeviceViewer, LampsShowTheDeviceStateOfTheDriver) {
  const TLampCase cases[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, false, false}};
  for (const TLampCase& c : cases) {
    SCOPED_TRACE(c.State);
    Driver->State = c.State;
    Open();
    EXPECT_EQ(Lit("CheckBox_LEDProgrammed"), c.Programmed);
    EXPECT_EQ(Lit("CheckBox_LEDReset"), c.Reset);
  }
}

// The timer is running with a 1000 ms interval as soon as the form is opened, with no Show.
TEST_F(HardDeviceViewer, TheStatusTimerFollowsTheDeviceEverySecond) {
  Driver->State = 1;
  Open();
  const std::uint32_t id = Form->StatusUpdateTimerID();
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Host.Timers().TimerEnabled(id));
  EXPECT_EQ(Host.Timers().TimerInterval(id), 1000);
  EXPECT_TRUE(Lit("CheckBox_LEDReset"));
  Driver->State = 2;  // programmed behind the instrument's back
  // At 999 ms the lamps still show the old state; the refresh comes at exactly 1000.
  Host.AdvanceTime(999);
  EXPECT_TRUE(Lit("CheckBox_LEDReset"));
  EXPECT_FALSE(Lit("CheckBox_LEDProgrammed"));
  Host.AdvanceTime(1);
  EXPECT_FALSE(Lit("CheckBox_LEDReset"));
  EXPECT_TRUE(Lit("CheckBox_LEDProgrammed"));
}

// A timer call with another id is ignored, so the lamps keep showing state 0.
TEST_F(HardDeviceViewer, OnlyItsOwnTimerIdRefreshesTheLamps) {
  Open();
  Driver->State = 2;
  Form->HandleTimer(Form->StatusUpdateTimerID() + 1);
  EXPECT_FALSE(Lit("CheckBox_LEDProgrammed"));
  // The host calls the form's own dispatch object back.
  EXPECT_EQ(Invoke(Form->FormDispatch(), TimerHandlerId::HandleTimer, {TVariant(Form->StatusUpdateTimerID())}).Status,
            S_OK);
  EXPECT_TRUE(Lit("CheckBox_LEDProgrammed"));
  // That dispatch object does not take Show: it answers E_NOTIMPL.
  EXPECT_EQ(Invoke(Form->FormDispatch(), ExternalFormId::Show).Status, E_NOTIMPL);
}

// Opening registers one panel view for the pins panel and sizes it once by name, preferred width
// and preferred height.
TEST_F(HardDeviceViewer, ClosingRemovesTheTimerAndThePinsPanelView) {
  Open();
  const std::uint32_t id = Form->StatusUpdateTimerID();
  ASSERT_EQ(Host.Client().PanelViews().size(), 1u);
  const THardDevicePinsPanel& panel = *Form->PinStatesPanel();
  const std::vector<THostEvent> sized = Host.Log().Calls("GUIManager", GUIManagerId::SetPanelSize);
  ASSERT_EQ(sized.size(), 1u);
  EXPECT_EQ(sized[0].Args, (std::vector<std::string>{panel.PanelName(), std::to_string(panel.GetPreferredWidth()),
                                                      std::to_string(panel.GetPreferredHeight())}));
  // Destroying the form removes its timer and its panel view; the view is looked up once with
  // FindPanelView to do it.
  Form.reset();
  EXPECT_FALSE(Host.Timers().HasTimer(id));
  EXPECT_TRUE(Host.Client().PanelViews().empty());
  EXPECT_EQ(Host.Log().Count("Client", ClientId::FindPanelView), 1u);
}

// ---- project, pins panel ----

TEST_F(HardDeviceViewer, ProjectDetailsShowInTheStatusLine) {
  // Before any project details the status line is empty.
  Open();
  EXPECT_EQ(Form->Label_Status->Caption(), "");
  // Only when both texts are empty does the "not found" text show.
  Form->SetProjectDetails("", "");
  EXPECT_EQ(Form->Label_Status->Caption(), "No Compatible Project Configurations Found");
  // The path is passed through the host's display text, then joined to the target with " / ".
  Form->SetProjectDetails("/work/board/board.PrjFpg", "Artix7 Board");
  // The host's display form of the path (the simulated host answers the path itself).
  EXPECT_EQ(Host.Log().Count("ClientAPI", ClientAPIId::ProjectDisplayText), 1u);
  EXPECT_EQ(Form->Label_Status->Caption(), "/work/board/board.PrjFpg / Artix7 Board");
  // An empty path with a target still uses the join, leaving " / only a target".
  Form->SetProjectDetails("", "only a target");
  EXPECT_EQ(Form->Label_Status->Caption(), " / only a target");
}

// Clicking the pins button shows the pins panel; Hidden hides it again.
TEST_F(HardDeviceViewer, ThePinsButtonShowsThePanelAndHiddenHidesIt) {
  Open();
  Form->Show();
  const std::string panelName = Form->PinStatesPanel()->PanelName();
  Form->Button_ShowPinsState->Click();
  EXPECT_TRUE(Host.GUIManager().PanelVisible(panelName));
  Form->Hidden();
  EXPECT_FALSE(Host.GUIManager().PanelVisible(panelName));
}

// ---- core information ----

TEST_F(HardDeviceViewer, CoreInformationNamesTheIndexPortAndCore) {
  // JtagId on the panel is the index itself (2), not index plus one as in commands.
  Device->SetJTagIndex(2);
  const auto portA = MakeObject<TPlainObject>(Log(), "Port");
  const auto portB = MakeObject<TPlainObject>(Log(), "Port");
  Host.AddJTagPort(AsDispatchPtr(portA));
  Host.AddJTagPort(AsDispatchPtr(portB));
  // The port index is the channel's port's position among the host's ports: the second one gives
  // 1.
  Channel->Port = AsDispatchPtr(portB);
  Open();
  Form->UpdateCoreInformation();
  EXPECT_EQ(Form->Panel_Main->JtagId(), 2);
  EXPECT_EQ(Form->Panel_Main->PortId(), 1);
  // With no core from the workbench, the core name is the device's name in parentheses.
  EXPECT_EQ(Form->Panel_Main->CoreName(), "(XC7A100T )");

  // Once the workbench has a core for the device, its name and project file take its place.
  Host.Workbench().SetCoreOf(Device->AsDispatch(),
                             AsDispatchPtr(MakeObject<TSimWorkbenchCore>(Log(), "Counter", "counter.PrjFpg")));
  Form->UpdateCoreInformation();
  EXPECT_EQ(Form->Panel_Main->CoreName(), "Counter (counter.PrjFpg)");
}

// A port the host does not list gives -1, and so does a device with no channel.
TEST_F(HardDeviceViewer, APortThatIsNotTheHostsOrNoChannelGivesNoPortIndex) {
  const auto port = MakeObject<TPlainObject>(Log(), "Port");
  Host.AddJTagPort(AsDispatchPtr(MakeObject<TPlainObject>(Log(), "Port")));
  Channel->Port = AsDispatchPtr(port);
  Open();
  Form->UpdateCoreInformation();
  EXPECT_EQ(Form->Panel_Main->PortId(), -1);
  Device->SetJTagChannel({});
  // Setting 0 first shows that the update writes -1 itself rather than leaving the old value.
  Form->Panel_Main->SetPortId(0);
  Form->UpdateCoreInformation();
  EXPECT_EQ(Form->Panel_Main->PortId(), -1);
}

// ---- mouse ----

struct TMouseCase {
  widgets::TMouseButton Button;
  // 0 marks a button for which nothing reaches the holder.
  std::uint32_t Message;  // 0: nothing sent
};

// Left and right buttons each send one message to the holder, middle sends none, from the form and
// from its main panel alike.
TEST_F(HardDeviceViewer, MouseButtonsGoToTheHoldersWindowWithXAndY) {
  const auto holder = MakeObject<TFakeHolder>(Log());
  Open();
  Form->SetParentWindow(AsDispatchPtr(holder));
  Form->Show();
  const TMouseCase cases[] = {
      {widgets::TMouseButton::Left, 513}, {widgets::TMouseButton::Right, 516}, {widgets::TMouseButton::Middle, 0}};
  for (const TMouseCase& c : cases) {
    for (widgets::TControl* target : {static_cast<widgets::TControl*>(Form.get()), static_cast<widgets::TControl*>(Form->Panel_Main)}) {
      SCOPED_TRACE(target->Name());
      holder->Received.clear();
      // The x value (37) arrives as WParam and the y value (81) as LParam.
      target->MouseDown(c.Button, 0, 37, 81);
      if (c.Message == 0) {
        EXPECT_TRUE(holder->Received.empty());
        continue;
      }
      ASSERT_EQ(holder->Received.size(), 1u);
      EXPECT_EQ(holder->Received[0].Message, c.Message);
      EXPECT_EQ(holder->Received[0].WParam, 37u);
      EXPECT_EQ(holder->Received[0].LParam, 81);
    }
  }
}

// With no holder set, a press sends nothing and throws nothing.
TEST_F(HardDeviceViewer, WithoutAHolderAMouseButtonSendsNothing) {
  Open();
  Form->Show();
  EXPECT_NO_THROW(Form->Panel_Main->MouseDown(widgets::TMouseButton::Left, 0, 1, 2));
}

// ---- processor registers ----

TEST_F(HardDeviceViewer, ProcessorRegistersAreReadAndWrittenThroughTheDevice) {
  const auto reg = MakeObject<TSimDeviceRegister>(Log());
  reg->SetValue(0x1234u);
  Device->SetRegisterObject(5, AsDispatchPtr(reg));
  Open();
  EXPECT_EQ(Form->ReadProcessorRegister(5), 0x1234u);
  // A register number the device has no object for reads as 0.
  EXPECT_EQ(Form->ReadProcessorRegister(6), 0u);  // no such register
  Form->WriteProcessorRegister(5, 0xCAFEu);
  EXPECT_EQ(reg->Value(), 0xCAFEu);
  EXPECT_FALSE(Form->DeviceBusy);
  // While the flag is set a read returns 0 without touching the register; the log shows no
  // register call.
  Form->DeviceBusy = true;  // a read while the device is busy is not made
  Host.Log().Clear();
  EXPECT_EQ(Form->ReadProcessorRegister(5), 0u);
  EXPECT_EQ(Host.Log().Count("DeviceRegister"), 0u);
}

// A register that notes whether the instrument said it was busy while it was read or written.
class TBusyWatchingRegister : public TSimObject {
 public:
  // Holds a reference to the form's busy flag, so it sees the flag's value at the moment of each
  // call; the form must outlive it.
  TBusyWatchingRegister(std::shared_ptr<THostEventLog> log, const bool& busy)
      : TSimObject(std::move(log), "DeviceRegister"), FBusy(busy) {}
  std::vector<bool> BusyWhenCalled;

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TBusyWatchingRegister> table{
        {DeviceRegisterId::Read, Op<&TBusyWatchingRegister::Read>},
        {DeviceRegisterId::Write, Op<&TBusyWatchingRegister::Write>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  std::uint32_t Read() {
    BusyWhenCalled.push_back(FBusy);
    // A fixed value lets the test see that the read result comes back through the form.
    return 7;
  }
  void Write(std::uint32_t) { BusyWhenCalled.push_back(FBusy); }
  const bool& FBusy;
};

TEST_F(HardDeviceViewer, TheDeviceIsBusyWhileARegisterIsReadOrWritten) {
  Open();
  const auto reg = MakeObject<TBusyWatchingRegister>(Log(), Form->DeviceBusy);
  Device->SetRegisterObject(0, AsDispatchPtr(reg));
  EXPECT_EQ(Form->ReadProcessorRegister(0), 7u);
  Form->WriteProcessorRegister(0, 1);
  // Both the read and the write ran with the flag set, and the flag is cleared after each.
  EXPECT_EQ(reg->BusyWhenCalled, (std::vector<bool>{true, true}));
  EXPECT_FALSE(Form->DeviceBusy);
}

// ---- the instrument view ----

class InstrumentView : public HardDeviceViewer {
 protected:
  // Ownership of the form moves into the view, so Form is null afterwards and tests reach the form
  // through Raw, which stays valid while View holds it.
  void SetUp() override {
    Open();
    Raw = Form.get();
    View = MakeObject<TRackInstrumentView>(std::move(Form));
  }
  THardDeviceViewerForm* Raw = nullptr;
  TComPtr<TRackInstrumentView> View;
};

// The service name matches regardless of letter case, and the view also claims the external form
// service; any other name answers false.
TEST_F(InstrumentView, AnswersItsServiceNameBesideTheExternalForms) {
  for (const char* name : {"InstrumentView", "instrumentview", "ExternalForm"}) {
    const auto result = Invoke(View->AsDispatch(), SupportServiceId::SupportsService, {TVariant(name)});
    EXPECT_EQ(result.Status, S_OK);
    EXPECT_EQ(result.Value.Raw().boolVal, VARIANT_TRUE) << name;
  }
  const auto other = Invoke(View->AsDispatch(), SupportServiceId::SupportsService, {TVariant("ServerView")});
  EXPECT_EQ(other.Value.Raw().boolVal, VARIANT_FALSE);
}

TEST_F(InstrumentView, ClientBoundsAreTheStripWidthAndThePanelHeight) {
  VARIANT cells[4];
  std::int32_t values[4] = {-1, -1, -1, -1};
  for (int i = 0; i < 4; ++i) {
    // Arguments are stored last-first, so values[0] receives the first out-argument.
    cells[3 - i].vt = VT_BYREF | VT_I4;  // last-first
    cells[3 - i].plVal = reinterpret_cast<LONG*>(&values[i]);
  }
  DISPPARAMS params{cells, nullptr, 4, 0};
  ASSERT_EQ(View->Invoke(DispIdOf(InstrumentViewId::GetClientBounds), IID_NULL, 0, DISPATCH_METHOD, &params, nullptr,
                         nullptr, nullptr),
            S_OK);
  // The bounds are the strip width (724) and the main panel height (97), not the form's 129.
  EXPECT_EQ((std::vector<std::int32_t>{values[0], values[1], values[2], values[3]}),
            (std::vector<std::int32_t>{0, 0, 724, 97}));
  EXPECT_EQ(Invoke(View->AsDispatch(), InstrumentViewId::SetBounds,
                   {TVariant(std::int32_t{10}), TVariant(std::int32_t{20}), TVariant(std::int32_t{724}),
                    TVariant(std::int32_t{97})})
                .Status,
            S_OK);
  // SetBounds moves and sizes the form itself.
  EXPECT_EQ(Raw->Bounds(), (widgets::TRect{10, 20, 724, 97}));
}

TEST_F(InstrumentView, ProjectDetailsAreKeptAndHandedToTheForm) {
  // Empty texts reach the form exactly as SetProjectDetails does directly.
  EXPECT_EQ(Invoke(View->AsDispatch(), InstrumentViewId::SetProjectDetails, {TVariant(""), TVariant("")}).Status, S_OK);
  EXPECT_EQ(Raw->Label_Status->Caption(), "No Compatible Project Configurations Found");
  Invoke(View->AsDispatch(), InstrumentViewId::SetProjectDetails, {TVariant("/p/board.PrjFpg"), TVariant("Main")});
  // Both out-arguments start as "old" to show they are overwritten.
  TVariant path(std::string("old"));
  TVariant target(std::string("old"));
  VARIANT cells[2];
  // Because of last-first order, cells[1] is the first argument, the path.
  cells[1].vt = VT_BYREF | VT_VARIANT;
  cells[1].pvarVal = path.Ptr();
  cells[0].vt = VT_BYREF | VT_VARIANT;
  cells[0].pvarVal = target.Ptr();
  DISPPARAMS params{cells, nullptr, 2, 0};
  ASSERT_EQ(View->Invoke(DispIdOf(InstrumentViewId::GetProjectDetails), IID_NULL, 0, DISPATCH_METHOD, &params,
                         nullptr, nullptr, nullptr),
            S_OK);
  EXPECT_EQ(VariantToString(path.Raw()), "/p/board.PrjFpg");
  EXPECT_EQ(VariantToString(target.Raw()), "Main");
}

// Refresh reruns the core information update, picking up an index changed after opening.
TEST_F(InstrumentView, RefreshUpdatesTheCoreInformation) {
  Device->SetJTagIndex(4);
  EXPECT_EQ(Invoke(View->AsDispatch(), InstrumentViewId::Refresh).Status, S_OK);
  EXPECT_EQ(Raw->Panel_Main->JtagId(), 4);
  EXPECT_EQ(Raw->Panel_Main->CoreName(), "(XC7A100T )");
}

// The holder given to the view becomes the form's parent window holder, and Hidden through the
// view hides the pins panel.
TEST_F(InstrumentView, TheHolderReachesTheFormAndHiddenHidesThePinsPanel) {
  const auto holder = MakeObject<TFakeHolder>(Log());
  EXPECT_EQ(Invoke(View->AsDispatch(), ExternalFormId::SetParentWindow, {TVariant(holder->AsDispatch())}).Status, S_OK);
  EXPECT_EQ(Raw->ParentWindowHolder().Dispatch(), holder->AsDispatch());
  const std::string panelName = Raw->PinStatesPanel()->PanelName();
  Raw->Button_ShowPinsState->Click();
  EXPECT_EQ(Invoke(View->AsDispatch(), InstrumentViewId::Hidden).Status, S_OK);
  EXPECT_FALSE(Host.GUIManager().PanelVisible(panelName));
  // LiveUpdateNet answers false.
  EXPECT_EQ(Invoke(View->AsDispatch(), InstrumentViewId::LiveUpdateNet, {TVariant(holder->AsDispatch()), TVariant(true)})
                .Value.Raw()
                .boolVal,
            VARIANT_FALSE);
}

// Registration happens once when the view is made; releasing the view unregisters once.
TEST_F(InstrumentView, ItsNotificationHandlerIsRegisteredForItsLifetime) {
  EXPECT_EQ(Host.Log().Count("Client", ClientId::RegisterNotificationHandler), 1u);
  View = {};
  EXPECT_EQ(Host.Log().Count("Client", ClientId::UnregisterNotificationHandler), 1u);
}

}  // namespace
