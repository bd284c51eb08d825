/*
 * Builds the hard device viewer strip and wires its controls to process commands sent to the host.
 * Each action button sends a command to one of two host processes, with the device's JTAG index
 * plus one, and then refreshes the lamps. The host's timer calls the form's dispatch object, which
 * reaches InvokeForm, then the timer handler, then HandleTimer, and finally UpdateStatusLamps. The
 * pins panel is created in the constructor and registered with the host as a panel view. Project
 * details, notifications, live net updates and hiding are passed on to the pins panel only while
 * FPinStatesPanel is set.
 */
#include "viewer/HardDeviceViewerForm.h"

#include "host/ExternalForm.h"
#include "host/HostClient.h"
#include "host/HostManagers.h"
#include "host/HostWorkspace.h"
#include "host/JTagChannel.h"
#include "host/ReferencedObject.h"
#include "host/TimerHandler.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/QuillDriver.h"
#include "platform/Text.h"
#include "viewer/HardDevicePinsPanel.h"
#include "widgets/ExtCtrls.h"
#include "widgets/InstrumentPanel.h"
#include "widgets/StdCtrls.h"

namespace {

constexpr widgets::TColor kFormColor = 11782062;
constexpr widgets::TColor kHeaderColor = 11510948;
constexpr widgets::TColor kStatusTextColor = 5912624;
constexpr int kMainPanelHeight = 97;

constexpr const char* kGenericDeviceName = "GenericDevice";
constexpr const char* kNoProjectText = "No Compatible Project Configurations Found";
constexpr const char* kDeviceActionProcess = "FPGAFlow:DeviceAction";
constexpr const char* kFlowActionProcess = "FPGAFlow:FlowAction";

// The device states the driver reports.
constexpr std::int32_t kStateInReset = 1;
constexpr std::int32_t kStateProgrammed = 2;

widgets::TFont FontOf(const char* face, int pixelSize, unsigned style, widgets::TColor color) {
  widgets::TFont font;
  font.Face = face;
  font.PixelSize = pixelSize;
  font.Style = style;
  font.Color = color;
  return font;
}

}  // namespace

// The form's private timer handler: the host's timer calls reach the form's HandleTimer.
class THardDeviceViewerForm::TStatusTimerHandler : public TAbstractTimerHandler {
 public:
  // Holds a reference rather than ownership; the form owns this handler through FTimerHandler, so
  // the handler never outlives it.
  explicit TStatusTimerHandler(THardDeviceViewerForm& form) : FForm(form) {}
  void HandleTimer(std::uint32_t timerId) override { FForm.HandleTimer(timerId); }

 private:
  THardDeviceViewerForm& FForm;
};

THardDeviceViewerForm::THardDeviceViewerForm(TComPtr<IDispatch> quillDevice, TComPtr<IDispatch> jtagDevice)
    : TRackInstrumentForm("HardDeviceViewerForm") {
  // The colour constants are raw colour values passed through unchanged.
  SetColor(kFormColor);
  SetClientSize(kClientWidth, kClientHeight);
  CreateControls();
  // FQuillDevice must be copied before CreatePinStatesPanel below moves quillDevice away.
  FQuillDevice = quillDevice;
  // The handler must exist before the timer is registered, because InvokeForm dereferences
  // FTimerHandler on every timer call.
  FTimerHandler.reset(NewUncounted<TStatusTimerHandler>(*this));
  CreatePinStatesPanel(std::move(quillDevice), std::move(jtagDevice));
  // The host calls back through the form's own dispatch object rather than the handler; the
  // returned id is what HandleTimer matches against.
  FStatusUpdateTimerID =
      HostTimerManager().AddHandler(TComPtr<IDispatch>(FormDispatch()), kStatusUpdateInterval, true);
  Label_Status->SetCaption({});
}

THardDeviceViewerForm::~THardDeviceViewerForm() {
  try {
    // The timer goes first so no timer call reaches a form being torn down; an id of 0 means no
    // timer was registered.
    if (FStatusUpdateTimerID != 0) HostTimerManager().RemoveHandler(FStatusUpdateTimerID);
    RemovePinStatesPanel();
  } catch (...) {
    // The host may already be gone; nothing is left to undo then.
  }
}

void THardDeviceViewerForm::CreateControls() {
  using namespace widgets;
  // The main panel is docked to the top at 97 pixels, and GetPreferredHeight reports that height
  // to the host.
  Panel_Main = &Add<TInstrumentBackground>("Panel_Main");
  Panel_Main->SetAlign(TAlign::Top);
  Panel_Main->SetHeight(kMainPanelHeight);
  Panel_Main->SetStyle(TInstrumentStyle::DarkGray);
  Panel_Main->SetTitle("Discrete Device Controller");
  // Copies the form's own handler, installed by TRackInstrumentForm to forward clicks to the
  // holder window, so clicks on the panel behave the same; SetMouseHandler replaces it later.
  Panel_Main->OnMouseDown = OnMouseDown;

  const TFont headerFont = FontOf("Arial Black", 12, 0, kHeaderColor);
  const auto addHeader = [&](const char* name, const char* caption, int left, int width) {
    auto& header = Panel_Main->Add<TLabel>(name);
    header.SetAutoSize(false);
    header.SetFont(headerFont);
    header.SetCaption(caption);
    // Both headers share a top of 27 and a height of 14; only the left edge and width differ.
    header.SetBounds(left, 27, width, 14);
    return &header;
  };
  Header_DeviceActions = addHeader("Header_DeviceActions", "DEVICE ACTIONS", 44, 238);
  Header_DeviceStatus = addHeader("Header_DeviceStatus", "DEVICE STATUS", 296, 385);

  // Captured by reference and incremented per button, so tab order follows creation order: Reset
  // 0, Download 1, Compile 2, Device Information 3, Choose 4, pins panel 5.
  int tabOrder = 0;
  const auto addButton = [&](const char* name, const char* caption, TRect bounds, void (THardDeviceViewerForm::*click)()) {
    auto& button = Panel_Main->Add<TButton>(name);
    button.SetCaption(caption);
    button.SetBounds(bounds);
    button.SetTabOrder(tabOrder++);
    button.SetTabStop(true);
    // Captures the member function pointer so each button calls its own handler on this form.
    button.OnClick = [this, click](TControl&) { (this->*click)(); };
    return &button;
  };
  Button_ResetHardDevice = addButton("Button_ResetHardDevice", "Reset", {44, 46, 58, 17},
                                     &THardDeviceViewerForm::Button_ResetHardDeviceClick);
  Button_Download =
      addButton("Button_Download", "Download", {104, 46, 58, 17}, &THardDeviceViewerForm::Button_DownloadClick);
  Button_CompileAndDownload = addButton("Button_CompileAndDownload", "Compile && Download", {165, 46, 117, 17},
                                        &THardDeviceViewerForm::Button_CompileAndDownloadClick);
  Button_DeviceInformation = addButton("Button_DeviceInformation", "Device Information", {45, 68, 117, 17},
                                       &THardDeviceViewerForm::Button_DeviceInformationClick);
  Button_ChooseAndDownload = addButton("Button_ChooseAndDownload", "Choose && Download", {165, 68, 117, 17},
                                       &THardDeviceViewerForm::Button_ChooseAndDownloadClick);

  Panel_Status = &Panel_Main->Add<TPanel>("Panel_Status");
  Panel_Status->SetBounds(296, 46, 385, 17);
  Panel_Status->SetBevelOuter(TBevel::Lowered);
  Panel_Status->SetShowCaption(false);
  Label_Status = &Panel_Status->Add<TLabel>("Label_Status");
  Label_Status->SetAutoSize(false);
  Label_Status->SetAlign(TAlign::Client);
  Label_Status->SetLayout(TVertAlign::Center);
  Label_Status->SetFont(FontOf("Arial", 11, 0, kStatusTextColor));

  Button_ShowPinsState = addButton("Button_ShowPinsState", "JTAG Viewer Panel", {296, 68, 117, 17},
                                   &THardDeviceViewerForm::Button_ShowPinsStateClick);

  const TFont lampFont = FontOf("Arial", 9, fsBold | fsItalic, colors::White);
  // The label is returned through the reference parameter so the caller's member field is filled
  // along with the lamp.
  const auto addLamp = [&](const char* lampName, const char* labelName, const char* caption, int top, int labelTop,
                           TColor onColor, TLabel*& label) {
    auto& lamp = Panel_Main->Add<TLampCheckBox>(lampName);
    lamp.SetBounds(426, top, 12, 12);
    lamp.SetOnColor(onColor);
    // Read-only because the lamps only show device state; UpdateStatusLamps sets them.
    lamp.SetReadOnly(true);
    label = &Panel_Main->Add<TLabel>(labelName);
    label->SetFont(lampFont);
    label->SetCaption(caption);
    label->SetLeft(440);
    label->SetTop(labelTop);
    return &lamp;
  };
  CheckBox_LEDProgrammed =
      addLamp("CheckBox_LEDProgrammed", "Label_Programmed", "Programmed", 65, 67, colors::Lime, Label_Programmed);
  CheckBox_LEDReset = addLamp("CheckBox_LEDReset", "Label_Reset", "Reset", 79, 80, colors::Red, Label_Reset);
  // The reset lamp gets a dim red when off, so it remains visible next to its label.
  CheckBox_LEDReset->SetOffColor(Rgb(64, 0, 0));
}

void THardDeviceViewerForm::CreatePinStatesPanel(TComPtr<IDispatch> quillDevice, TComPtr<IDispatch> jtagDevice) {
  auto panel = std::make_unique<THardDevicePinsPanel>(std::move(quillDevice), std::move(jtagDevice));
  // The raw pointer is kept before ownership moves into the view; the view owns the panel from
  // here on.
  FPinStatesPanel = panel.get();
  // The name is copied before the move, since the panel cannot be reached through `panel`
  // afterwards.
  const std::string name = panel->PanelName();
  FPinStatesPanelView = TComPtr<IDispatch>(MakeObject<TServerPanelView>(name, std::move(panel))->AsDispatch());
  HostClient().AddPanelView(FPinStatesPanelView);
  // The view has taken the panel's border away: its size is the one the host gets.
  HostGUIManager().SetPanelSize(name, FPinStatesPanel->GetPreferredWidth(), FPinStatesPanel->GetPreferredHeight());
}

void THardDeviceViewerForm::RemovePinStatesPanel() {
  // The null check makes removal safe to repeat, for example from the destructor after an earlier
  // removal.
  if (FPinStatesPanel == nullptr) return;
  const std::string name = FPinStatesPanel->PanelName();
  // Cleared first, so the forwarding methods stop reaching the panel while the host removes its
  // view.
  FPinStatesPanel = nullptr;
  const TClient client = HostClient();
  // The view is looked up by name in the host rather than through FPinStatesPanelView, and is
  // removed only if the host still has it.
  if (const TComPtr<IDispatch> view = client.FindPanelView(name)) client.RemovePanelView(view);
  FPinStatesPanelView = {};
}

HRESULT THardDeviceViewerForm::InvokeForm(DISPID id, DISPPARAMS* params, VARIANT* result) {
  // Every call on the form's dispatch object is passed on as a method call to the timer handler's
  // Invoke, which leads to HandleTimer.
  return FTimerHandler->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, params, result, nullptr, nullptr);
}

void THardDeviceViewerForm::HandleTimer(std::uint32_t timerId) {
  // Ids of other timers are ignored.
  if (timerId == FStatusUpdateTimerID) UpdateStatusLamps();
}

void THardDeviceViewerForm::Display(TComPtr<IDispatch> device) {
  TRackInstrumentForm::Display(std::move(device));
  // The caption is set only when a device is present; for example, JTAG index 3 gives "  JTAG
  // Index: 3".
  if (FQuillDevice) SetCaption("  JTAG Index: " + std::to_string(TQuillDevice(FQuillDevice).GetJTagIndex()));
}

std::string THardDeviceViewerForm::DeviceName() const {
  return FQuillDevice ? THostObject(FQuillDevice).Call<std::string>(DeviceInformationId::GetDeviceName)
                      : std::string();
}

bool THardDeviceViewerForm::IsGenericDevice() const { return text::EqualsNoCase(DeviceName(), kGenericDeviceName); }

// For example, JTAG index 0 sends Index=1.
std::int32_t THardDeviceViewerForm::CommandIndex() const { return TQuillDevice(FQuillDevice).GetJTagIndex() + 1; }

void THardDeviceViewerForm::SendProcessCommand(const std::string& process, const std::string& parameters) {
  std::string sent = parameters;
  HostClient().RunProcess(process, sent);
}

void THardDeviceViewerForm::UpdateStatusLamps() {
  if (!FQuillDevice) return;
  const THostObject driver(TQuillDevice(FQuillDevice).GetDriver());
  // With no driver the state is 0, so both lamps go off. State 1 lights only the reset lamp and
  // state 2 only the programmed lamp; any other value leaves both off.
  const std::int32_t state = driver.Assigned() ? driver.Call<std::int32_t>(QuillDriverId::GetDeviceState) : 0;
  CheckBox_LEDReset->AssignChecked(state == kStateInReset);
  CheckBox_LEDProgrammed->AssignChecked(state == kStateProgrammed);
}

void THardDeviceViewerForm::SetState_Controls() {
  UpdateStatusLamps();
  // The generic device, compared case-insensitively, disables the four download and reset buttons.
  // Device Information and the pins panel button stay enabled.
  const bool downloadable = !IsGenericDevice();
  for (widgets::TButton* button :
       {Button_Download, Button_ResetHardDevice, Button_CompileAndDownload, Button_ChooseAndDownload})
    button->SetEnabled(downloadable);
  if (FPinStatesPanel != nullptr) FPinStatesPanel->SetState_Controls();
}

void THardDeviceViewerForm::Button_ResetHardDeviceClick() {
  SendProcessCommand(kDeviceActionProcess,
                     "Target=HardDevice|Action=ResetDevice|Index=" + std::to_string(CommandIndex()));
  UpdateStatusLamps();
}

void THardDeviceViewerForm::Button_DownloadClick() {
  SendProcessCommand(kFlowActionProcess,
                     "Action=DownloadExistingHardDeviceFile|Index=" + std::to_string(CommandIndex()));
  UpdateStatusLamps();
}

void THardDeviceViewerForm::Button_CompileAndDownloadClick() {
  SendProcessCommand(kFlowActionProcess,
                     "Action=CompileHardDeviceFileAndDownload|Index=" + std::to_string(CommandIndex()));
  UpdateStatusLamps();
}

void THardDeviceViewerForm::Button_ChooseAndDownloadClick() {
  SendProcessCommand(kDeviceActionProcess,
                     "Target=HardDevice|Action=ChooseAndDownload|Index=" + std::to_string(CommandIndex()));
  UpdateStatusLamps();
}

void THardDeviceViewerForm::Button_DeviceInformationClick() {
  const std::string name = DeviceName();
  // A generic device has no browsable entry, so the button asks the host to configure the JTAG id
  // mapping instead.
  if (text::EqualsNoCase(name, kGenericDeviceName)) {
    SendProcessCommand(kDeviceActionProcess,
                       "Target=HardDevice|Action=ConfigureJTAGIdMapping|Index=" + std::to_string(CommandIndex()));
    return;
  }
  // Any other device opens in the host's device browser under its name.
  HostDeviceManager().BrowseDevice(name, "Mode=Browse");
}

void THardDeviceViewerForm::Button_ShowPinsStateClick() {
  if (FPinStatesPanel != nullptr) HostGUIManager().ShowPanel(FPinStatesPanel->PanelName(), true);
}

void THardDeviceViewerForm::Hidden() {
  if (FPinStatesPanel != nullptr) HostGUIManager().ShowPanel(FPinStatesPanel->PanelName(), false);
}

void THardDeviceViewerForm::SetProjectDetails(const std::string& projectPath, const std::string& target) {
  // Either value being non-empty shows "<project display text> / <target>"; only both empty shows
  // the no-project text.
  if (!projectPath.empty() || !target.empty())
    Label_Status->SetCaption(HostClient().ClientAPI().ProjectDisplayText(projectPath) + " / " + target);
  else
    Label_Status->SetCaption(kNoProjectText);
  if (FPinStatesPanel != nullptr) FPinStatesPanel->SetProjectDetails(projectPath, target);
}

void THardDeviceViewerForm::ReceiveNotification(TComPtr<IDispatch> notification) {
  if (FPinStatesPanel != nullptr) FPinStatesPanel->ReceiveNotification(std::move(notification));
}

bool THardDeviceViewerForm::LiveUpdateNet(TComPtr<IDispatch> net, bool updateEnabled) {
  // Returns false when there is no pins panel.
  return FPinStatesPanel != nullptr && FPinStatesPanel->LiveUpdateNet(std::move(net), updateEnabled);
}

int THardDeviceViewerForm::GetPreferredHeight() const { return Panel_Main->Height(); }

void THardDeviceViewerForm::SetMouseHandler(TMouseEvent event) { Panel_Main->OnMouseDown = std::move(event); }
