/*
 * Builds and drives the panel that shows a JTAG device's boundary-scan pins. The constructor lays
 * out the controls, reads settings, starts the sampling timer and builds one TScanPinLink per BSDL
 * pin, indexed by full and by numeric pin number. Rebuild links them to the design through
 * FCrossProbing, and SetState_Controls refills the list from them. Each SamplePins pass reads
 * every pin, updates the enabled rows and hands the pins that changed since the last pass to
 * FCrossProbing. List rows point at links and cell wrappers through raw Data pointers, so the list
 * is cleared before those objects are dropped, and FRebuildRequired holds sampling off until the
 * links are rebuilt.
 */
#include "viewer/HardDevicePinsPanel.h"

#include <cstdlib>
#include <unordered_map>

#include "bsdl/BSDLEntity.h"
#include "bsdl/BSDLFileSource.h"
#include "host/HostClient.h"
#include "host/HostManagers.h"
#include "host/HostWorkspace.h"
#include "host/contract/BSDL.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "host/contract/JTag.h"
#include "host/contract/Servers.h"
#include "host/contract/Workspace.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "viewer/DesignCrossProbing.h"
#include "viewer/PinStateImages.h"
#include "viewer/PinStateNames.h"
#include "widgets/ExtCtrls.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"

using namespace widgets;
using namespace pin_state_names;

namespace {

// Options server, section and key under which ReadSettings and WriteSettings keep the library
// check box and the check of each column entry.
constexpr const char* kSettingsServer = "QuillManager";
constexpr const char* kSettingsSection = "Pin States Panel";
constexpr const char* kInstallLibraryKey = "Auto Install Library";
constexpr const char* kGenericFamily = "Generic";
// Fallback kept in FDevicePinDefaultIOStandard when the device's family has no
// kDefaultIOStandardProperty.
constexpr const char* kNoIOStandard = "LVTTL 3.3V";
constexpr const char* kDefaultIOStandardProperty = "WM_DefaultIOStandard";
// Notification kinds, compared case-insensitively in ReceiveNotification. Document notifications
// go to the cross-probing, and the other kind carries the codes below.
constexpr const char* kNotificationQuill = "korvane.zed.quill";
constexpr const char* kNotificationDocument = "korvane.zed.document";
constexpr std::int32_t kQuillNotification_Rebuild = 3;
constexpr std::int32_t kQuillNotification_DeviceChanged = 6;
// Text put in a cell row's Enable Live Update column. Because it is neither "True" nor "False",
// those rows are never greyed, never show sampled values and are never listed as enabled.
constexpr const char* kLiveUpdateNone = "None";

// The outer frame and the strips around the list.
constexpr int kBorder = 6;
// CreateDetailsArea also uses this height to place the details panel just below the top strip.
constexpr int kTopStripHeight = 59;
constexpr int kBottomStripHeight = 26;
constexpr int kPreviewWidth = 321;

// Builds the Verdana font used for the list's band text and header text.
TFont VerdanaFont(int pixels, unsigned style, TColor color) { return TFont{"Verdana", pixels, style, color}; }

// A caption without its accelerator marks: the settings key of a menu entry.
std::string WithoutAmpersands(std::string_view caption) {
  // For example, "Enable &All" gives "Enable All", so the settings key does not depend on the
  // accelerator.
  std::string key;
  for (const char c : caption)
    if (c != '&') key += c;
  return key;
}

// The sampling pass's list of pins at 1 begins with a comma; the preview lists do not.
void AppendToCommaList(std::string& list, const std::string& item) {
  // For example, appending "3" and then "7" to an empty list gives ",3,7".
  list += ',';
  list += item;
}
void AppendToList(std::string& list, const std::string& item) {
  // For example, appending "3" and then "7" to an empty list gives "3,7"; the first item gets no
  // separator.
  if (!list.empty()) list += ',';
  list += item;
}

}  // namespace

// ---- Creation ----

const std::vector<THardDevicePinsPanel::TColumnEntry>& THardDevicePinsPanel::ColumnEntries() {
  // Each entry holds a caption, a list column, the designed check state and whether the entry
  // needs an FPGA project. CreatePopupMenu makes one menu item per entry in this order, so
  // FColumnEntryItems[i] belongs to entries[i]. ApplyColumnVisibility and UpdateMenuVisibility
  // rely on that pairing. The last three entries need a project.
  static const std::vector<TColumnEntry> entries{
      {"Pin Name", TPinList::colPinName, true, false},
      {"Pin Direction", TPinList::colPinDirection, true, false},
      {"Pin Type", TPinList::colPinType, true, false},
      {"IO Bank #", TPinList::colIOBank, false, false},
      {"VREF Pin", TPinList::colVREFPin, false, false},
      {"IO Pin", TPinList::colIOPin, false, false},
      {"Clock Pin", TPinList::colClockPin, false, false},
      {"Config Pin", TPinList::colConfigPin, false, false},
      {"Enable Live Update", TPinList::colEnableLiveUpdate, true, false},
      {"Pin Number", TPinList::colPinNumber, true, false},
      {"Port Name", TPinList::colPortName, true, false},
      {"Port Direction", TPinList::colPortDirection, true, false},
      {"IO Standard", TPinList::colIOStandard, false, true},
      {"Slew Rate", TPinList::colSlewRate, false, true},
      {"Drive Strength", TPinList::colDriveStrength, false, true},
  };
  return entries;
}

THardDevicePinsPanel::THardDevicePinsPanel(TComPtr<IDispatch> quillDevice, TComPtr<IDispatch> jtagDevice)
    : TServerPanelForm("HardDevicePinsPanel"),
      FCrossProbing(std::make_unique<TCrossProbing>()),
      FQuillDevice(std::move(quillDevice)),
      FJTagDevice(std::move(jtagDevice)) {
  SetCaption("Hard Device Pin States");
  SetClientSize(kDesignedClientWidth, kDesignedClientHeight);
  CreateControls();
  FCrossProbing = std::make_unique<TDesignCrossProbing>(*this);
  FDispatch = TPinsPanelDispatch::Create([this](std::uint32_t id) { TimerEvent(id); },
                                         [this](const std::string& pins) { PreviewPinsSelected(pins, true); },
                                         [this](const std::string& pins) { PreviewPinsSelected(pins, false); });
  // The previews are built on the two collapsible sections and read the panel's state through
  // PreviewSource's callbacks. They are attached to the cross-probing so it can drive both.
  FPreviews = std::make_unique<TPartPreviews>(*CollapseSection_SchematicSymbol, *CollapseSection_PCBFootprint,
                                              PreviewSource());
  FCrossProbing->AttachPreviews(FPreviews.get());
  // Settings are read after the popup menu exists because they set the checks of its column items.
  // ApplyColumnVisibility then shows the columns those items allow.
  ReadSettings();
  ApplyColumnVisibility();

  SetPanelName("HardDeviceViewer_PinPanels_" + std::to_string(Handle()));
  // The panel's address, made non-negative, gives each panel its own component name.
  FComponentName = "TJTagDeviceFrame" + std::to_string(std::llabs(static_cast<long long>(reinterpret_cast<std::intptr_t>(this))));

  // Without a JTAG device the entity stays unassigned, and BuildScanPinLinks, SetState_Controls
  // and SamplePins then do nothing.
  FBSDLEntity = THostObject(FJTagDevice.CallIfAssigned<TComPtr<IDispatch>>(JTagDeviceId::GetBSDLEntity));
  PinList->SetBandCaption(0, "From JTAG Device: " + FJTagDevice.CallIfAssigned<std::string>(JTagDeviceId::GetDeviceName));

  // TimerEvent, the destructor and LiveUpdateClicked all treat a timer ID of 0 as "no timer".
  FScanPinTimerID = HostTimerManager().AddHandler(TComPtr<IDispatch>(PanelDispatch()), kSamplingInterval, false);
  BuildScanPinLinks();
  SetWidth(kPreferredWidth);
  UpdateMenuVisibility();

  // The family's default I/O standard replaces this fallback only when the device information, the
  // family manager, the family and its property are all present.
  FDevicePinDefaultIOStandard = kNoIOStandard;
  const THostObject information(FJTagDevice.CallIfAssigned<TComPtr<IDispatch>>(JTagDeviceId::GetDeviceInformation));
  const THostObject families(HostDeviceManager().FamilyManager());
  if (information.Assigned() && families.Assigned()) {
    const THostObject family(families.Call<TComPtr<IDispatch>>(
        FamilyManagerId::FindFamily, information.Call<std::string>(DeviceInformationId::GetFamilyName)));
    if (family.Assigned() && family.Call<bool>(DeviceFamilyId::HasProperty, std::string(kDefaultIOStandardProperty)))
      FDevicePinDefaultIOStandard =
          family.Call<std::string>(DeviceFamilyId::PropertyValue, std::string(kDefaultIOStandardProperty));
  }
}

THardDevicePinsPanel::~THardDevicePinsPanel() {
  // Writing settings and removing the timer can fail while the host shuts down. The exception is
  // swallowed so the destructor does not throw.
  try {
    WriteSettings();
    if (FScanPinTimerID != 0) HostTimerManager().RemoveHandler(FScanPinTimerID);
  } catch (...) {
    // The host may already be gone; nothing is left to undo then.
  }
  // Clearing the list runs outside the try, so it happens even when the host calls failed. Rows
  // hold raw pointers into the links and cell wrappers, which are destroyed with the members
  // afterwards.
  PinList->Clear();
}

void THardDevicePinsPanel::CreateControls() {
  auto& frame = Add<TPanel>("Panel_Frame");
  frame.SetBevelOuter(TBevel::None);
  frame.SetShowCaption(false);
  frame.SetAlign(TAlign::Client);
  auto& inner = frame.Add<TPanel>("Panel_Inner");
  inner.SetBevelOuter(TBevel::None);
  inner.SetShowCaption(false);
  // The inner panel starts 6 pixels inside the frame on every side and is anchored to all four
  // edges, so the border stays as the frame resizes.
  inner.SetBounds(kBorder, kBorder, frame.Width() - 2 * kBorder, frame.Height() - 2 * kBorder);
  inner.SetAnchors(akLeft | akTop | akRight | akBottom);
  // The strips and the right-hand preview area are created before the client-aligned pin list,
  // which takes the space that is left. The popup menu is created after PinList because it is
  // added onto it.
  CreateTopStrip(inner);
  CreateBottomStrip(inner);
  CreatePreviewArea(inner);
  CreatePinList(inner);
  CreatePopupMenu();
  CreateDetailsArea();
  OnShow = [this](TForm&) { FormShown(); };
}

void THardDevicePinsPanel::CreateTopStrip(TControl& parent) {
  auto& strip = parent.Add<TPanel>("Panel_Top");
  strip.SetBevelOuter(TBevel::None);
  strip.SetShowCaption(false);
  strip.SetAlign(TAlign::Top);
  strip.SetHeight(kTopStripHeight);

  auto& documentLabel = strip.Add<TLabel>("Label_TopDocument");
  documentLabel.SetCaption("FPGA Project Top Level Document");
  documentLabel.SetBounds(0, 6, 300, 13);
  Edit_TopDocumentFileName = &strip.Add<TEdit>("Edit_TopDocumentFileName");
  Edit_TopDocumentFileName->SetBounds(0, 24, 330, 21);
  Edit_TopDocumentFileName->SetEnabled(false);

  auto& componentLabel = strip.Add<TLabel>("Label_PCBComponent");
  componentLabel.SetCaption("PCB Project And  Component Link");
  componentLabel.SetBounds(344, 6, 300, 13);
  ComboBox_PCBComponent = &strip.Add<TComboBox>("ComboBox_PCBComponent");
  ComboBox_PCBComponent->SetBounds(344, 24, 330, 21);
  ComboBox_PCBComponent->SetEnabled(false);
  // Picking another component relinks without refreshing the component list; the Rebuild Links
  // button below also asks for that refresh.
  ComboBox_PCBComponent->OnChange = [this](TControl&) { RelinkBoard(false); };

  Button_RebuildPCBLinks = &strip.Add<TButton>("Button_RebuildPCBLinks");
  Button_RebuildPCBLinks->SetCaption("Rebuild Links");
  // Both buttons are placed from the strip's right edge and anchored there, so they keep their
  // place when the panel widens.
  Button_RebuildPCBLinks->SetBounds(strip.Width() - 100, 22, 100, 25);
  Button_RebuildPCBLinks->SetAnchors(akTop | akRight);
  Button_RebuildPCBLinks->OnClick = [this](TControl&) { RelinkBoard(true); };
  Button_BSDL = &strip.Add<TSplitButton>("Button_BSDL");
  Button_BSDL->SetCaption("BSDL Information");
  Button_BSDL->SetBounds(strip.Width() - 236, 22, 130, 25);
  Button_BSDL->SetAnchors(akTop | akRight);
  Button_BSDL->OnClick = [this](TControl&) { ToggleDetailsArea(); };
  // The button and its drop-down part both toggle the same details panel.
  Button_BSDL->OnDropDownClick = [this](TControl&) { ToggleDetailsArea(); };
}

void THardDevicePinsPanel::CreateBottomStrip(TControl& parent) {
  auto& strip = parent.Add<TPanel>("Panel_Bottom");
  strip.SetBevelOuter(TBevel::None);
  strip.SetShowCaption(false);
  strip.SetAlign(TAlign::Bottom);
  strip.SetHeight(kBottomStripHeight);

  Button_Update = &strip.Add<TButton>("Button_Update");
  Button_Update->SetCaption("  &Update");
  Button_Update->SetBounds(0, 3, 75, 22);
  // Takes one sample on demand, with the same early returns as a timer pass.
  Button_Update->OnClick = [this](TControl&) { SamplePins(); };
  CheckBox_ScanPins = &strip.Add<TCheckBox>("CheckBox_ScanPins");
  CheckBox_ScanPins->SetCaption("Live Update");
  CheckBox_ScanPins->SetBounds(88, 6, 90, 17);
  CheckBox_ScanPins->OnClick = [this](TControl&) { LiveUpdateClicked(); };
  CheckBox_HideUnassignedPins = &strip.Add<TCheckBox>("CheckBox_HideUnassignedPins");
  CheckBox_HideUnassignedPins->SetCaption("Hide Unassigned I/O Pins");
  CheckBox_HideUnassignedPins->SetBounds(186, 6, 160, 17);
  // Hiding unassigned pins refills the whole list, which also turns off live update for the pins
  // it hides.
  CheckBox_HideUnassignedPins->OnClick = [this](TControl&) { SetState_Controls(); };
  CheckBox_InstallLibrary = &strip.Add<TCheckBox>("CheckBox_InstallLibrary");
  CheckBox_InstallLibrary->SetCaption("Auto Install Component Library ");
  CheckBox_InstallLibrary->SetBounds(strip.Width() - 200, 6, 200, 17);
  CheckBox_InstallLibrary->SetAnchors(akTop | akRight);
  CheckBox_InstallLibrary->OnClick = [this](TControl&) { FCrossProbing->InstallLibraryChanged(); };
}

void THardDevicePinsPanel::CreatePreviewArea(TControl& parent) {
  auto& area = parent.Add<TPanel>("Panel_Preview");
  area.SetBevelOuter(TBevel::None);
  area.SetShowCaption(false);
  area.SetAlign(TAlign::Right);
  area.SetWidth(kPreviewWidth);
  auto& splitter = parent.Add<TSplitter>("Splitter_Preview");
  splitter.SetAlign(TAlign::Right);

  CollapseSection_SchematicSymbol = &area.Add<TCollapsibleSection>("CollapseSection_SchematicSymbol");
  CollapseSection_SchematicSymbol->SetCaption("Schematic Symbol");
  CollapseSection_SchematicSymbol->SetAlign(TAlign::Top);
  // The symbol section takes half of the area's height at creation, and the footprint section
  // fills the rest.
  CollapseSection_SchematicSymbol->SetHeight(area.Height() / 2);
  CollapseSection_PCBFootprint = &area.Add<TCollapsibleSection>("CollapseSection_PCBFootprint");
  CollapseSection_PCBFootprint->SetCaption("PCB Footprint");
  CollapseSection_PCBFootprint->SetAlign(TAlign::Client);
}

void THardDevicePinsPanel::CreatePinList(TControl& parent) {
  PinList = new TPinList(&parent, "PinList");
  PinList->SetAlign(TAlign::Client);
  PinList->SetBorderStyle(TBorderStyle::Single);
  PinList->SetFont(TFont{"Arial", 11, 0, colors::WindowText});
  PinList->BandFont = VerdanaFont(9, fsBold, colors::White);
  PinList->BandColor = colors::BtnShadow;
  PinList->HeaderFont = VerdanaFont(9, 0, colors::WindowText);
  PinList->GridLines = true;
  PinList->MultiSelect = true;

  // Bands 0 to 2 group the BSDL columns, the link columns and the design columns; each kColumns
  // entry names its band.
  PinList->AddBand("From BSDL File For Device");
  PinList->AddBand("Linked By");
  PinList->AddBand("To: No Project");
  struct TColumnDesign {
    const char* Caption;
    const char* Name;
    int Width;
    int Band;
  };
  static constexpr TColumnDesign kColumns[TPinList::kColumnCount] = {
      {"Pin Name", "PinName", 110, 0},          {"Direction", "PinDirection", 70, 0},
      {"Type", "PinType", 60, 0},               {"IO Bank #", "IOBank", 60, 0},
      {"IO Pin", "IOPin", 50, 0},               {"VREF Pin", "VREFPin", 55, 0},
      {"Clock Pin", "ClockPin", 55, 0},         {"Config Pin", "ConfigPin", 60, 0},
      {"Enable Live Update", "EnableLiveUpdate", 110, 0},
      {"", "Value", 18, 1},                     {"Pin Number", "PinNumber", 70, 1},
      {"Port Name", "PortName", 110, 2},        {"Direction", "PortDirection", 70, 2},
      {"IO Standard", "IOStandard", 90, 2},     {"Slew Rate", "SlewRate", 70, 2},
      {"Drive Strength", "DriveStrength", 90, 2},
  };
  // Columns are added in table order, and each new column's Index is compared with TPinList's
  // constants. So the table's order decides which column becomes the check box and which becomes
  // the image column.
  for (const TColumnDesign& design : kColumns) {
    TTreeListColumn& column = PinList->AddColumn(design.Caption, design.Width, design.Band, design.Name);
    if (column.Index == TPinList::colEnableLiveUpdate) column.Kind = TColumnKind::Check;
    if (column.Index == TPinList::colValue) column.Kind = TColumnKind::Image;
  }

  PinList->OnDrawImage = pin_state_images::Draw;
  PinList->OnGetCellStyle = [](TTreeList&, TTreeListNode& node, int, TFont& font, TColor&) {
    // Rows whose live update is off are greyed. Cell rows hold "None", so they are never greyed.
    if (node.Value(TPinList::colEnableLiveUpdate) == "False") font.Color = colors::GrayText;
  };
  // Only top-level pin rows can be checked. The cell rows below them carry a TCellWrapper in Data,
  // not a TScanPinLink.
  PinList->OnCheckEditing = [](TTreeList&, TTreeListNode& node, int, bool& allow) { allow = node.Level() == 0; };
  PinList->OnCheckToggled = [this](TTreeList&, TTreeListNode& node, int) {
    // The cast relies on only level-0 rows being toggled; their Data is the TScanPinLink set in
    // AddPinRow.
    if (auto* link = static_cast<TScanPinLink*>(node.Data)) SetLinkUpdate(*link, node.Value(TPinList::colEnableLiveUpdate) == "True");
    FCrossProbing->ShowOnlyPins(EnabledPinList());
  };
  PinList->OnSelectionChanged = [this](TTreeList&) {
    // Selection changes are only flagged here. HandleSelectionChanges sends them on mouse-up or
    // key-down, so a drag across many rows gives a single cross-probe.
    FHasSelectionChangesToHandle = true;
    UpdateMenuStates();
  };
  PinList->OnMouseUp = [this](TControl&, TMouseButton, unsigned, int, int) { HandleSelectionChanges(); };
  PinList->OnKeyDown = [this](TControl&, int&, unsigned) { HandleSelectionChanges(); };
}

void THardDevicePinsPanel::CreatePopupMenu() {
  PopupMenu_PinList = &PinList->Add<TPopupMenu>("PopupMenu_PinList");
  TMenuItem& items = PopupMenu_PinList->Items();
  items.Add("&Enable Selected", "MenuItem_EnableSelected").OnClick = [this](TMenuItem&) {
    // Only selected top-level rows change; selected cell rows are ignored.
    SetRowsUpdate(SelectedTopLevelRows(), true);
  };
  items.Add("&Disable Selected", "MenuItem_DisableSelected").OnClick = [this](TMenuItem&) {
    SetRowsUpdate(SelectedTopLevelRows(), false);
  };
  items.AddSeparator();
  items.Add("Enable &All", "MenuItem_EnableAll").OnClick = [this](TMenuItem&) {
    std::vector<TTreeListNode*> rows;
    // Takes every pin row in the list. Pins hidden as unassigned have no row and stay disabled.
    for (int i = 0; i < PinList->TopLevelCount(); ++i) rows.push_back(&PinList->TopLevelNode(i));
    SetRowsUpdate(rows, true);
  };
  items.Add("Disa&ble All", "MenuItem_DisableAll").OnClick = [this](TMenuItem&) {
    std::vector<TTreeListNode*> rows;
    for (int i = 0; i < PinList->TopLevelCount(); ++i) rows.push_back(&PinList->TopLevelNode(i));
    SetRowsUpdate(rows, false);
  };
  items.AddSeparator();
  items.Add("Clear Selections", "MenuItem_ClearSelections").OnClick = [this](TMenuItem&) {
    PinList->ClearSelection();
    // The flag is cleared so that a pending mouse-up does not send the old selection again.
    FHasSelectionChangesToHandle = false;
    FCrossProbing->ShowPinsAsSelected({}, true, true);
    FCrossProbing->ShowOnlyPins(EnabledPinList());
    UpdateMenuStates();
  };
  items.AddSeparator();
  FColumnMenu = &items.Add("Hide/Show Column...", "MenuItem_Columns");
  // Makes one checkable item per ColumnEntries entry and pushes each into FColumnEntryItems in the
  // same order. ReadSettings may change their checks later.
  for (const TColumnEntry& entry : ColumnEntries()) {
    TMenuItem& item = FColumnMenu->Add(entry.Caption);
    item.SetChecked(entry.DesignedChecked);
    item.OnClick = [this](TMenuItem& chosen) { ColumnEntryChosen(chosen); };
    FColumnEntryItems.push_back(&item);
  }
  // Menu states are refreshed each time the menu pops up, and the same menu serves both rows and
  // headers.
  PopupMenu_PinList->OnPopup = [this](TPopupMenu&) { UpdateMenuStates(); };
  PinList->RowPopupMenu = PopupMenu_PinList;
  PinList->HeaderPopupMenu = PopupMenu_PinList;
  UpdateMenuStates();
}

TEdit& THardDevicePinsPanel::AddDetail(TControl& group, const std::string& name, const std::string& caption, int row,
                                        bool courier) {
  constexpr int kRowHeight = 22;
  // The label's name is the part of the edit's name after the first underscore, so "Edit_Pin_TDI"
  // gives "Label_Pin_TDI". A name without an underscore is used whole, because npos plus one is 0.
  auto& label = group.Add<TLabel>("Label_" + name.substr(name.find('_') + 1));
  label.SetCaption(caption);
  label.SetBounds(8, 20 + row * kRowHeight, 110, 13);
  auto& edit = group.Add<TEdit>(name);
  // Each row sits 22 pixels below the one before. The edit starts at x 120 and stops 10 pixels
  // short of the group's right edge.
  edit.SetBounds(120, 17 + row * kRowHeight, group.Width() - 130, 20);
  edit.SetReadOnly(true);
  if (courier) {
    edit.SetFont(TFont{"Courier New", 11, 0, colors::WindowText});
    // Courier rows start as "Not Defined" until FillDetails writes them.
    edit.AssignText("Not Defined");
  }
  return edit;
}

void THardDevicePinsPanel::CreateDetailsArea() {
  Panel_BSDLDetails = &Add<TPanel>("Panel_BSDLDetails");
  Panel_BSDLDetails->SetShowCaption(false);
  // The panel is 420 pixels wide, set against the right edge just under the top strip, at y 6 + 59
  // - 8 = 57. It starts hidden, and the BSDL button toggles it.
  Panel_BSDLDetails->SetBounds(ClientWidth() - 420 - kBorder, kBorder + kTopStripHeight - 8, 420, 536);
  Panel_BSDLDetails->SetAnchors(akTop | akRight);
  Panel_BSDLDetails->Hide();

  struct TDetail {
    const char* Name;
    const char* Caption;
  };
  static constexpr TDetail kGeneral[] = {
      {"Edit_ScanClockMaxSpeed", "Max Clock Speed"}, {"Edit_ScanClockHaltMode", "Clock Halt Mode"},
      {"Edit_CompliancePattern", "Compliance"},      {"Edit_EntityName", "Entity Name"},
      {"Edit_ConformanceStatement", "Conformance"},  {"Edit_BoundaryLength", "Boundary Length"},
      {"Edit_InstructionLength", "Instruction Length"}, {"Edit_BSDLFilename", "BSDL Filename"},
      {"Edit_PinCount", "Pin Count"},                {"Edit_IdCode", "ID-Code"},
  };
  static constexpr TDetail kTapPins[] = {
      {"Edit_Pin_TDI", "TDI"}, {"Edit_Pin_TDO", "TDO"}, {"Edit_Pin_TMS", "TMS"},
      {"Edit_Pin_TCK", "TCK"}, {"Edit_Pin_TRST", "TRST"},
  };
  static constexpr TDetail kInstructions[] = {
      {"Edit_Instruction_CLAMP", "CLAMP"},   {"Edit_Instruction_USERCODE", "USERCODE"},
      {"Edit_Instruction_IDCODE", "IDCODE"}, {"Edit_Instruction_EXTEST", "EXTEST"},
      {"Edit_Instruction_SAMPLE", "SAMPLE"}, {"Edit_Instruction_HIGHZ", "HIGHZ"},
  };
  // Each group is sized to its rows and returns the top of the next group. For example, General
  // has 10 rows, so it is 10*22+26 = 246 high and the next top is 6+246+6 = 258. TAP pins then
  // give 136 and 400, and instructions give 158 and 564.
  auto group = [&](const char* name, const char* caption, int top, const auto& details, bool courier) {
    auto& box = Panel_BSDLDetails->Add<TGroupBox>(name);
    box.SetCaption(caption);
    const int rows = static_cast<int>(std::size(details));
    box.SetBounds(6, top, Panel_BSDLDetails->Width() - 12, rows * 22 + 26);
    int row = 0;
    for (const TDetail& d : details) AddDetail(box, d.Name, d.Caption, row++, courier);
    return top + box.Height() + 6;
  };
  int top = 6;
  top = group("GroupBox_General", "General", top, kGeneral, false);
  top = group("GroupBox_TAPPins", "TAP Controller Pins", top, kTapPins, false);
  top = group("GroupBox_Instructions", "Instructions", top, kInstructions, true);
  // The panel's height becomes the last returned top, 564, which replaces the 536 set when the
  // panel was created.
  Panel_BSDLDetails->SetHeight(top);
}

// ---- Settings ----

void THardDevicePinsPanel::ReadSettings() {
  const TOptionsReader reader = HostOptionsManager().Reader(kSettingsServer);
  // Library installation defaults to on when no setting exists.
  CheckBox_InstallLibrary->AssignChecked(reader.ReadBoolean(kSettingsSection, kInstallLibraryKey, true));
  for (TMenuItem* item : FColumnEntryItems)
    item->SetChecked(reader.ReadBoolean(kSettingsSection, WithoutAmpersands(item->Caption()), item->Checked()));
}

void THardDevicePinsPanel::WriteSettings() const {
  const TOptionsWriter writer = HostOptionsManager().Writer(kSettingsServer);
  // Each value is stored as BooleanName's text, under the same keys that ReadSettings reads.
  writer.Write(kSettingsSection, kInstallLibraryKey, std::string(BooleanName(CheckBox_InstallLibrary->Checked())));
  for (const TMenuItem* item : FColumnEntryItems)
    writer.Write(kSettingsSection, WithoutAmpersands(item->Caption()), std::string(BooleanName(item->Checked())));
}

// ---- Links ----

void THardDevicePinsPanel::BuildScanPinLinks() {
  // The indices and the list rows are cleared before FScanPinLinks because both hold raw pointers
  // to the links that clear() frees.
  FByDesignatorFull.Clear();
  FByDesignatorNumeric.Clear();
  FByFPGAPortName.Clear();
  PinList->Clear();
  FScanPinLinks.clear();
  // Without an entity the panel keeps no links.
  if (!FBSDLEntity.Assigned()) return;

  // Device pins are keyed by pin number and compared case-insensitively. With duplicate numbers,
  // emplace keeps the first pin; null pins are skipped.
  std::unordered_map<std::string, TComPtr<IDispatch>, text::HashNoCase, text::EqualNoCase> devicePins;
  const THostObject information(FJTagDevice.CallIfAssigned<TComPtr<IDispatch>>(JTagDeviceId::GetDeviceInformation));
  const std::int32_t devicePinCount = information.CallIfAssigned<std::int32_t>(DeviceInformationId::GetDevicePinCount);
  for (std::int32_t i = 0; i < devicePinCount; ++i) {
    TComPtr<IDispatch> pin = information.Call<TComPtr<IDispatch>>(DeviceInformationId::GetDevicePin, i);
    if (pin) devicePins.emplace(THostObject(pin).Call<std::string>(DevicePinId::GetPinNumber), pin);
  }

  // All scan pin numbers are read before any link is made, because UseFullPinNumbersOnly decides
  // from the whole set how every link reports its numbers.
  const std::int32_t count = FBSDLEntity.Call<std::int32_t>(BSDLEntityId::GetPinCount);
  std::vector<THostObject> scanPins;
  std::vector<std::string> numbers;
  for (std::int32_t i = 0; i < count; ++i) {
    scanPins.emplace_back(FBSDLEntity.Call<TComPtr<IDispatch>>(BSDLEntityId::GetPin, i));
    numbers.push_back(scanPins.back().Call<std::string>(ScanPinId::GetPinNumber));
  }
  const bool fullNumbersOnly = UseFullPinNumbersOnly(numbers);
  for (std::size_t i = 0; i < scanPins.size(); ++i) {
    // A scan pin with no device pin under its number (after WithoutNumericPPrefix) gets an
    // unassigned device pin. AddPinRow then leaves its device columns empty.
    const auto devicePin = devicePins.find(WithoutNumericPPrefix(numbers[i]));
    auto link = std::make_unique<TScanPinLink>(
        scanPins[i], devicePin != devicePins.end() ? THostObject(devicePin->second) : THostObject(), fullNumbersOnly);
    // FByFPGAPortName stays empty here; the links are filed only by full and by numeric number.
    FByDesignatorFull.Add(link->PinNumber_Full(), link.get());
    FByDesignatorNumeric.Add(link->PinNumber_Numeric(), link.get());
    FScanPinLinks.push_back(std::move(link));
  }
}

void THardDevicePinsPanel::DropAllLinks() {
  // The cross-probing drops its links first, and then each scan pin forgets its FPGA and PCB net
  // names.
  FCrossProbing->DropAllLinks();
  for (const auto& link : FScanPinLinks) {
    link->NetName_FPGA.clear();
    link->NetName_PCB.clear();
  }
  FByFPGAPortName.Clear();
  // SamplePins returns early until Rebuild clears this flag.
  FRebuildRequired = true;
}

void THardDevicePinsPanel::RelinkBoard(bool refreshComponentList) {
  // Live update is turned off around the relink and turned back on only if it was on before.
  const bool liveUpdate = CheckBox_ScanPins->Checked();
  if (liveUpdate) CheckBox_ScanPins->SetChecked(false);
  if (refreshComponentList) FCrossProbing->RequestComponentListRefresh();
  DropAllLinks();
  RebuildIgnoringNotifications();
  if (liveUpdate) CheckBox_ScanPins->SetChecked(true);
}

void THardDevicePinsPanel::Rebuild() {
  for (const auto& link : FScanPinLinks) link->LastValue = -1;
  // The links are rebuilt, then linked to the design, then shown, so SetState_Controls sees the
  // net names LinkDesign wrote. The flag is cleared last so that sampling resumes only after that.
  BuildScanPinLinks();
  FCrossProbing->LinkDesign(FFPGAProjectPath, FTarget);
  SetState_Controls();
  FRebuildRequired = false;
}

// ---- The list ----

void THardDevicePinsPanel::SetState_Controls() {
  // Without an entity the list is left as it is.
  if (!FBSDLEntity.Assigned()) return;
  PinList->BeginUpdate();
  try {
    // Rows are cleared before FCellWrappers because cell rows point into the wrappers.
    PinList->Clear();
    FCellWrappers.clear();
    ApplyColumnVisibility();
    FillDetails();
    const bool hideUnassigned = CheckBox_HideUnassignedPins->Checked();
    for (const auto& link : FScanPinLinks) {
      link->TreeNode = nullptr;
      // A LastValue of -1 never equals a sampled value, so the next pass reports every enabled pin
      // as changed.
      link->LastValue = -1;
      // For example, with Hide Unassigned checked, a pin with an empty FPGA net name gets no row,
      // its TreeNode stays null and its live update is turned off.
      const bool shown = !hideUnassigned || !link->NetName_FPGA.empty();
      if (shown) AddPinRow(*link);
      SetLinkUpdate(*link, shown);
    }
    FSchLibraryPath.clear();
    FCrossProbing->RefreshPreviews();
    SetCaption(DeviceName() + " Pin States on JTAG " + std::to_string(JTagIndex()));
  } catch (...) {
    PinList->EndUpdate();
    throw;
  }
  PinList->EndUpdate();
  UpdateMenuStates();
}

void THardDevicePinsPanel::FillDetails() {
  const THostObject& e = FBSDLEntity;
  auto set = [this](const char* name, const std::string& value) { Find<TEdit>(name)->AssignText(value); };
  // The instruction length is kept so each opcode below can be formatted with it.
  const std::int32_t width = e.Call<std::int32_t>(BSDLEntityId::GetInstructionLength);
  set("Edit_InstructionLength", std::to_string(width));
  set("Edit_BoundaryLength", std::to_string(e.Call<std::int32_t>(BSDLEntityId::GetBoundaryLength)));
  set("Edit_PinCount", std::to_string(e.Call<std::int32_t>(BSDLEntityId::GetPinCount)));
  // Eight hex digits plus the terminator, so an ID code of 0xABC shows as "00000ABC".
  char idCode[9];
  std::snprintf(idCode, sizeof idCode, "%08X", e.Call<std::uint32_t>(BSDLEntityId::GetIdCode));
  set("Edit_IdCode", idCode);
  const std::pair<const char*, BSDLEntityId> tapPins[] = {
      {"Edit_Pin_TDI", BSDLEntityId::GetPin_TDI}, {"Edit_Pin_TDO", BSDLEntityId::GetPin_TDO},
      {"Edit_Pin_TMS", BSDLEntityId::GetPin_TMS}, {"Edit_Pin_TCK", BSDLEntityId::GetPin_TCK},
      {"Edit_Pin_TRST", BSDLEntityId::GetPin_TRST},
  };
  for (const auto& [name, id] : tapPins) {
    const THostObject pin(e.Call<TComPtr<IDispatch>>(id));
    // An unassigned TAP pin leaves its edit with the text it already had.
    if (pin.Assigned()) set(name, pin.Call<std::string>(ScanPinId::GetPinNumber));
  }
  const std::pair<const char*, BSDLEntityId> instructions[] = {
      {"Edit_Instruction_EXTEST", BSDLEntityId::GetInstruction_EXTEST},
      {"Edit_Instruction_SAMPLE", BSDLEntityId::GetInstruction_SAMPLE},
      {"Edit_Instruction_IDCODE", BSDLEntityId::GetInstruction_IDCODE},
      {"Edit_Instruction_USERCODE", BSDLEntityId::GetInstruction_USERCODE},
      {"Edit_Instruction_CLAMP", BSDLEntityId::GetInstruction_CLAMP},
      {"Edit_Instruction_HIGHZ", BSDLEntityId::GetInstruction_HIGHZ},
  };
  for (const auto& [name, id] : instructions) set(name, OpcodeText(e.Call<std::uint32_t>(id), width));
  set("Edit_ScanClockMaxSpeed", ClockSpeedText(e.Call<double>(BSDLEntityId::GetScanClockMaxSpeed)));
  set("Edit_ScanClockHaltMode", std::string(ScanClockHaltModeName(e.Call<std::int32_t>(BSDLEntityId::GetScanClockHaltMode))));
  set("Edit_ConformanceStatement", e.Call<std::string>(BSDLEntityId::GetConformanceStatement));
  set("Edit_CompliancePattern", e.Call<std::string>(BSDLEntityId::GetCompliancePattern));
  set("Edit_EntityName", e.Call<std::string>(BSDLEntityId::GetName));
  set("Edit_BSDLFilename", platform::ExtractFileName(e.Call<std::string>(BSDLEntityId::GetFilename)));
}

void THardDevicePinsPanel::AddPinRow(TScanPinLink& link) {
  const THostObject& pin = link.ScanPin();
  TTreeListNode& row = PinList->AddNode();
  // Data holds the link so that check toggles and menu actions can reach it; TreeNode gives the
  // way back once the row is complete.
  row.Data = &link;
  row.SetImageIndex(kScanPinImage);
  row.SetValue(TPinList::colPinName, pin.Call<std::string>(ScanPinId::GetPinName));
  row.SetValue(TPinList::colPinDirection, std::string(PinDirectionName(pin.Call<std::int32_t>(ScanPinId::GetDirection))));
  row.SetValue(TPinList::colPinType, std::string(ScanPinKindName(pin.Call<std::int32_t>(ScanPinId::GetKind))));
  // New rows start enabled, and SetState_Controls then calls SetLinkUpdate to match.
  row.SetValue(TPinList::colEnableLiveUpdate, "True");
  row.SetValue(TPinList::colPinNumber, link.PinNumber_Full());
  row.SetValue(TPinList::colPortName, link.NetName_FPGA);
  row.SetValue(TPinList::colPortDirection, link.PortDirection);
  // Device columns are filled only for pins matched to a device pin.
  if (const THostObject& device = link.DevicePin(); device.Assigned()) {
    row.SetValue(TPinList::colIOBank, device.Call<std::string>(DevicePinId::GetIOBank));
    row.SetValue(TPinList::colIOPin, std::string(BooleanName(device.Call<bool>(DevicePinId::GetIsIOPin))));
    row.SetValue(TPinList::colClockPin, std::string(BooleanName(device.Call<bool>(DevicePinId::GetIsCLKPin))));
    row.SetValue(TPinList::colVREFPin, std::string(BooleanName(device.Call<bool>(DevicePinId::GetIsVREFPin))));
    row.SetValue(TPinList::colConfigPin, std::string(BooleanName(device.Call<bool>(DevicePinId::GetIsSpecialPin))));
  }
  row.SetValue(TPinList::colIOStandard, link.IOStandard);
  row.SetValue(TPinList::colSlewRate, link.SlewRate);
  row.SetValue(TPinList::colDriveStrength, link.DriveStrength);

  const std::int32_t cells = pin.Call<std::int32_t>(ScanPinId::GetBoundaryCellCount);
  for (std::int32_t i = 0; i < cells; ++i) {
    const TComPtr<IDispatch> cell = pin.Call<TComPtr<IDispatch>>(ScanPinId::GetBoundaryCell, i);
    if (!cell) continue;
    // A pin without a name takes the first boundary cell port ID that is neither empty nor "*".
    // Null cells are skipped.
    if (row.Value(TPinList::colPinName).empty()) {
      const std::string port = THostObject(cell).Call<std::string>(BoundaryCellId::GetPortId);
      if (!port.empty() && port != "*") row.SetValue(TPinList::colPinName, port);
    }
    AddCellRows(row, cell.Get());
  }
  link.TreeNode = &row;
}

void THardDevicePinsPanel::AddCellRows(TTreeListNode& parent, IDispatch* cellObject) {
  const THostObject cell(cellObject);
  // Each cell row owns a TCellWrapper that FCellWrappers keeps alive, and the row's Data points
  // into it.
  auto addRow = [this](TTreeListNode& under, const THostObject& c, const std::string& prefix) -> TTreeListNode& {
    TTreeListNode& row = under.AddChild();
    FCellWrappers.push_back(std::make_unique<TCellWrapper>(c.Dispatch()));
    row.Data = FCellWrappers.back().get();
    row.SetImageIndex(kBoundaryCellImage);
    row.SetValue(TPinList::colPinName, prefix + std::to_string(c.Call<std::int32_t>(BoundaryCellId::GetCellNumber)));
    row.SetValue(TPinList::colPinDirection, c.Call<std::string>(BoundaryCellId::GetPortId));
    row.SetValue(TPinList::colPinType, std::string(CellKindName(c.Call<std::int32_t>(BoundaryCellId::GetCellKind))));
    // "None" keeps cell rows out of greying, sampling and the enabled pin list.
    row.SetValue(TPinList::colEnableLiveUpdate, kLiveUpdateNone);
    return row;
  };
  // The cell row sits under the pin row. Its control cell and target cell, when present, become
  // its own children.
  TTreeListNode& row = addRow(parent, cell, "Cell ");
  const THostObject control(cell.Call<TComPtr<IDispatch>>(BoundaryCellId::GetControlCell));
  if (control.Assigned()) addRow(row, control, "Control Cell ");
  const THostObject target(cell.Call<TComPtr<IDispatch>>(BoundaryCellId::GetTargetCell));
  if (target.Assigned()) addRow(row, target, "Target Cell ");
}

void THardDevicePinsPanel::ApplyColumnVisibility() {
  const auto& entries = ColumnEntries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const TMenuItem& item = *FColumnEntryItems[i];
    // A column shows only when its item is both checked and visible, so project-only columns stay
    // hidden without an FPGA project, whatever their check.
    PinList->SetColumnVisible(entries[i].Column, item.Checked() && item.Visible());
  }
  // The value column is not in ColumnEntries, so it is shown here unconditionally.
  PinList->SetColumnVisible(TPinList::colValue, true);
}

void THardDevicePinsPanel::UpdateMenuVisibility() {
  const auto& entries = ColumnEntries();
  // Only project-dependent entries change visibility; they show when an FPGA project path is set.
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].NeedsProject) FColumnEntryItems[i]->SetVisible(!FFPGAProjectPath.empty());
}

void THardDevicePinsPanel::UpdateMenuStates() {
  const bool topLevelSelected = !SelectedTopLevelRows().empty();
  TMenuItem& items = PopupMenu_PinList->Items();
  // Enable Selected and Disable Selected need a selected pin row. Clear Selections needs any
  // selection, cell rows included.
  items.Find("MenuItem_EnableSelected")->SetEnabled(topLevelSelected);
  items.Find("MenuItem_DisableSelected")->SetEnabled(topLevelSelected);
  items.Find("MenuItem_ClearSelections")->SetEnabled(PinList->SelectionCount() > 0);
}

void THardDevicePinsPanel::ColumnEntryChosen(TMenuItem& entry) {
  // Toggles the check and then reapplies the visibility of every column.
  entry.SetChecked(!entry.Checked());
  ApplyColumnVisibility();
}

// ---- Device facts ----

bool THardDevicePinsPanel::IsGenericFamily() const {
  // Without a device the family name is empty, so the result is false.
  return text::EqualsNoCase(FQuillDevice.CallIfAssigned<std::string>(DeviceInformationId::GetFamilyName), kGenericFamily);
}

std::string THardDevicePinsPanel::DeviceName() const {
  // For the generic family, the name comes from the generic device manager by the JTAG device's
  // two identifiers. An empty name, or no manager, falls back to the device's own name.
  if (IsGenericFamily()) {
    const THostObject generic(HostDeviceManager().GenericDeviceManager());
    if (generic.Assigned()) {
      std::string name = generic.Call<std::string>(GenericDeviceManagerId::DeviceName,
                                                   FJTagDevice.Call<std::int32_t>(JTagDeviceId::GetIdentifier1),
                                                   FJTagDevice.Call<std::int32_t>(JTagDeviceId::GetIdentifier2));
      if (!name.empty()) return name;
    }
  }
  return FQuillDevice.CallIfAssigned<std::string>(DeviceInformationId::GetDeviceName);
}

std::string THardDevicePinsPanel::LibraryName() const {
  // Works like DeviceName, except that the generic manager's answer is returned even when it is
  // empty.
  if (IsGenericFamily()) {
    const THostObject generic(HostDeviceManager().GenericDeviceManager());
    if (generic.Assigned())
      return generic.Call<std::string>(GenericDeviceManagerId::LibraryName,
                                       FJTagDevice.Call<std::int32_t>(JTagDeviceId::GetIdentifier1),
                                       FJTagDevice.Call<std::int32_t>(JTagDeviceId::GetIdentifier2));
  }
  return FQuillDevice.CallIfAssigned<std::string>(DeviceInformationId::GetLibraryName);
}

TPreviewSource THardDevicePinsPanel::PreviewSource() {
  TPreviewSource source;
  // Each callback reads the panel's state when it is called, so the previews see the current
  // device, check boxes and links.
  source.LibraryReference = [this] { return DeviceName(); };
  source.LibraryName = [this] { return LibraryName(); };
  source.VendorName = [this] { return FQuillDevice.CallIfAssigned<std::string>(DeviceInformationId::GetVendorName); };
  source.InstallLibrary = [this] { return CheckBox_InstallLibrary->Checked(); };
  source.HideUnassigned = [this] { return CheckBox_HideUnassignedPins->Checked(); };
  // Gives pairs of numeric pin number and FPGA net name, for linked pins only.
  source.AssignedPins = [this] {
    std::vector<std::pair<std::string, std::string>> pins;
    for (const auto& link : FScanPinLinks)
      if (!link->NetName_FPGA.empty()) pins.emplace_back(link->PinNumber_Numeric(), link->NetName_FPGA);
    return pins;
  };
  source.Listener = PanelDispatch();
  return source;
}

std::int32_t THardDevicePinsPanel::JTagIndex() const {
  return FQuillDevice.CallIfAssigned<std::int32_t>(QuillDeviceId::GetJTagIndex);
}

// ---- Sampling ----

void THardDevicePinsPanel::TimerEvent(std::uint32_t timerId) {
  // Events from other timers are ignored, and so is any event while there is no timer.
  if (timerId == FScanPinTimerID && FScanPinTimerID != 0) SamplePins();
}

void THardDevicePinsPanel::SamplePins() {
  // No pass runs while a rebuild is pending, while the panel is hidden or while there is no
  // entity.
  if (FRebuildRequired || !Visible() || !FBSDLEntity.Assigned()) return;
  // One sample call captures every pin before any link reads its value.
  FJTagDevice.Call(JTagDeviceId::Sample, FBSDLEntity.DispatchPtr());

  for (const auto& link : FScanPinLinks) {
    link->SampledValue = link->ReadCurrentValue();
    TTreeListNode* row = link->TreeNode;
    // Only rows that are shown and enabled display the value, and the cell is set only when its
    // text changes.
    if (row != nullptr && row->Value(TPinList::colEnableLiveUpdate) == "True") {
      const std::string value = std::to_string(link->SampledValue);
      if (row->Value(TPinList::colValue) != value) row->SetValue(TPinList::colValue, value);
    }
  }

  // The list is rebuilt each pass from the numeric index; with pins 3 and 7 at 1 it is ",3,7".
  // Only expanded previews receive it.
  FPinsAtOne.clear();
  for (const auto& item : FByDesignatorNumeric)
    if (item.Object->SampledValue == 1) AppendToCommaList(FPinsAtOne, item.Key);
  if (CollapseSection_SchematicSymbol->Expanded()) FCrossProbing->HighlightSymbolPins(FPinsAtOne);
  if (CollapseSection_PCBFootprint->Expanded()) FCrossProbing->HighlightFootprintPins(FPinsAtOne);

  std::vector<TScanPinLink*> wentHigh;
  std::vector<TScanPinLink*> wentLow;
  // For example, a LastValue of 0 with a sample of 1 puts the pin in wentHigh, and 1 to 0 puts it
  // in wentLow. A LastValue of -1 goes to wentLow on a 0 and to wentHigh otherwise. Disabled pins
  // are skipped.
  for (const auto& link : FScanPinLinks)
    if (link->UpdateEnabled() && link->SampledValue != link->LastValue)
      (link->SampledValue != 0 ? wentHigh : wentLow).push_back(link.get());
  // Documents are updated only when some pin changed.
  if (!wentHigh.empty() || !wentLow.empty()) FCrossProbing->UpdateDocuments(wentLow, wentHigh);
  // Every link's LastValue advances, including disabled ones, so re-enabling a pin does not by
  // itself report a change; SetRowsUpdate sets -1 for that.
  for (const auto& link : FScanPinLinks) link->LastValue = link->SampledValue;
  // Board documents are refreshed on every pass, whether or not anything changed.
  FCrossProbing->RefreshBoardDocument();
}

// ---- Live update ----

void THardDevicePinsPanel::LiveUpdateClicked() {
  const bool on = CheckBox_ScanPins->Checked();
  // Turning live update off removes every live highlight and sets LastValue to -1, so turning it
  // on again writes every enabled pin afresh.
  if (!on)
    for (const auto& link : FScanPinLinks) {
      FCrossProbing->ResetLiveHighlight(*link);
      link->LastValue = -1;
    }
  // The timer runs only while live update is on.
  if (FScanPinTimerID != 0) HostTimerManager().SetEnabled(FScanPinTimerID, on);
  const THostObject schematicServer(HostClient().Module("SCH"));
  // The schematic module is told about the mode only when it is loaded.
  schematicServer.CallIfAssigned(SchServerId::SetLiveMode, on);
  FCrossProbing->LiveModeChanged(on);
  // A schematic relink and a pending rebuild are both carried out after live mode has changed.
  if (FCrossProbing->SchematicRelinkRequired()) FCrossProbing->RelinkSchematic();
  if (FRebuildRequired) RebuildIgnoringNotifications();
}

void THardDevicePinsPanel::SetLinkUpdate(TScanPinLink& link, bool enabled) {
  link.SetUpdateEnabled(enabled);
  // Disabling a pin also removes its live highlight from the documents.
  if (!enabled) FCrossProbing->ResetLiveHighlight(link);
}

void THardDevicePinsPanel::SetRowsUpdate(const std::vector<TTreeListNode*>& rows, bool enabled) {
  for (TTreeListNode* row : rows) {
    auto* link = static_cast<TScanPinLink*>(row->Data);
    // Rows without a link are skipped.
    if (link == nullptr) continue;
    row->SetValue(TPinList::colEnableLiveUpdate, std::string(BooleanName(enabled)));
    SetLinkUpdate(*link, enabled);
    // Setting -1 makes the next pass report this pin as changed.
    link->LastValue = -1;
  }
  // The cross-probing is then told which pins remain enabled.
  FCrossProbing->ShowOnlyPins(EnabledPinList());
}

std::vector<TTreeListNode*> THardDevicePinsPanel::SelectedTopLevelRows() const {
  std::vector<TTreeListNode*> rows;
  for (TTreeListNode* node : PinList->SelectedNodes())
    if (node->Level() == 0) rows.push_back(node);
  return rows;
}

std::string THardDevicePinsPanel::EnabledPinList() const {
  std::string pins;
  // For example, pins 3 and 7 enabled give "3,7". Pins without a row are left out.
  for (const auto& link : FScanPinLinks)
    if (link->TreeNode != nullptr && link->TreeNode->Value(TPinList::colEnableLiveUpdate) == "True")
      AppendToList(pins, link->PinNumber_Numeric());
  return pins;
}

bool THardDevicePinsPanel::LiveUpdateNet(TComPtr<IDispatch> net, bool updateEnabled) {
  bool matched = false;
  for (const auto& link : FScanPinLinks) {
    // Only links that have a row and that the cross-probing has linked to this net are matched.
    if (link->TreeNode == nullptr || !FCrossProbing->HasNetLinkOn(*link, net.Get())) continue;
    link->TreeNode->SetValue(TPinList::colEnableLiveUpdate, std::string(BooleanName(updateEnabled)));
    SetLinkUpdate(*link, updateEnabled);
    matched = true;
  }
  // The list is repainted only when a row changed. The result tells the caller whether any pin was
  // on the net.
  if (matched) PinList->Invalidate();
  return matched;
}

// ---- Selection ----

void THardDevicePinsPanel::HandleSelectionChanges() {
  // Runs only after a flagged selection change, and once per change.
  if (!FHasSelectionChangesToHandle) return;
  std::string pins;
  for (TTreeListNode* row : SelectedTopLevelRows())
    if (auto* link = static_cast<TScanPinLink*>(row->Data)) AppendToList(pins, link->PinNumber_Numeric());
  FCrossProbing->ShowPinsAsSelected(pins, true, true);
  FHasSelectionChangesToHandle = false;
}

void THardDevicePinsPanel::PreviewPinsSelected(const std::string& pins, bool fromSymbol) {
  std::vector<TTreeListNode*> rows;
  // Each comma-separated number is trimmed and looked up in the numeric index. Unknown pins and
  // pins without a row are skipped.
  for (const std::string_view number : text::Split(pins, ','))
    if (TScanPinLink* link = FByDesignatorNumeric.Find(text::Trim(number)); link != nullptr && link->TreeNode != nullptr)
      rows.push_back(link->TreeNode);
  PinList->SetSelection(rows);
  // The last listed pin's row gets the focus.
  if (!rows.empty()) PinList->SetFocusedNode(rows.back());
  // The other preview follows the one the person selected on.
  FCrossProbing->ShowPinsAsSelected(pins, !fromSymbol, fromSymbol);
  UpdateMenuStates();
}

// ---- Project, notifications, showing ----

void THardDevicePinsPanel::SetProjectDetails(const std::string& projectPath, const std::string& target) {
  // Paths and targets are compared case-insensitively; when both are unchanged, nothing is done.
  if (text::EqualsNoCase(projectPath, FFPGAProjectPath) && text::EqualsNoCase(target, FTarget)) return;
  FFPGAProjectPath = projectPath;
  FTarget = target;
  // Project-only columns follow the new path before the links are dropped and rebuilt.
  UpdateMenuVisibility();
  DropAllLinks();
  RebuildIgnoringNotifications();
}

void THardDevicePinsPanel::ReceiveNotification(TComPtr<IDispatch> notification) {
  const TNotification n(notification);
  const std::string kind = n.Kind();
  // Document notifications go to the cross-probing even while other notifications are being
  // ignored.
  if (text::EqualsNoCase(kind, kNotificationDocument)) {
    FCrossProbing->ReceiveDocumentNotification(notification);
    return;
  }
  if (!text::EqualsNoCase(kind, kNotificationQuill)) return;
  // Notifications are dropped while FIgnoreNotifications is set, or when the same object arrives
  // again right after it was handled.
  if (FIgnoreNotifications || notification.Get() == FPrevNotification.Get()) return;
  {
    const TIgnoringNotifications ignoring(*this);
    const std::int32_t code = n.Code();
    if (code == kQuillNotification_Rebuild) {
      // The rebuild code rebuilds only when the links were dropped.
      if (FRebuildRequired) Rebuild();
    } else if (code == kQuillNotification_DeviceChanged && IsGenericFamily()) {
      // For a generic device, a change reloads the device and its BSDL entity; the previews, the
      // links and the list are then rebuilt from it.
      FJTagDevice.Call(JTagDeviceId::Refresh);
      FBSDLEntity = THostObject(FJTagDevice.Call<TComPtr<IDispatch>>(JTagDeviceId::GetBSDLEntity));
      FCrossProbing->RefreshPreviews();
      DropAllLinks();
      Rebuild();
    }
  }
  // The notification is stored only after it is handled, so a repeat of the same object is skipped
  // next time.
  FPrevNotification = std::move(notification);
}

void THardDevicePinsPanel::FormShown() {
  std::string path;
  if (IsGenericFamily()) {
    const THostObject generic(HostDeviceManager().GenericDeviceManager());
    if (generic.Assigned())
      path = generic.Call<std::string>(GenericDeviceManagerId::BSDLFilePath,
                                       FJTagDevice.Call<std::int32_t>(JTagDeviceId::GetIdentifier1),
                                       FJTagDevice.Call<std::int32_t>(JTagDeviceId::GetIdentifier2));
  } else {
    const THostObject information(FJTagDevice.CallIfAssigned<TComPtr<IDispatch>>(JTagDeviceId::GetDeviceInformation));
    // Where the driver finds the description: the plug-in's library first, then the search folders.
    if (information.Assigned())
      path = FindBSDLFile(information.Call<std::string>(DeviceInformationId::GetBSDLFilename)).value_or("");
  }
  // The button is enabled only when a BSDL path was found and the file exists.
  Button_BSDL->SetEnabled(!path.empty() && platform::FileExists(path));
}

void THardDevicePinsPanel::ToggleDetailsArea() { Panel_BSDLDetails->SetVisible(!Panel_BSDLDetails->Visible()); }

void THardDevicePinsPanel::SetVisible() { HostGUIManager().ShowPanel(PanelName(), true); }
void THardDevicePinsPanel::SetHidden() { HostGUIManager().ShowPanel(PanelName(), false); }
int THardDevicePinsPanel::GetPreferredWidth() const { return Width(); }
int THardDevicePinsPanel::GetPreferredHeight() const { return Height(); }

void THardDevicePinsPanel::SetMouseHandler(
    std::function<void(TControl&, TMouseButton, unsigned, int, int)> handler) {
  // Replaces the form's mouse-down handler.
  OnMouseDown = std::move(handler);
}

void THardDevicePinsPanel::SetCrossProbing(std::unique_ptr<TCrossProbing> crossProbing) {
  FCrossProbing = std::move(crossProbing);
  // A replacement gets the same previews as the cross-probing made in the constructor.
  FCrossProbing->AttachPreviews(FPreviews.get());
}
