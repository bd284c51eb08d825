// The pins panel on a small hand-written part: the links and their numbers, the rows with the
// catalogue columns, the details area, the column menu, Hide Unassigned, the sampling pass with
// its change lists, Live Update, per-pin live update, the settings, notifications and the view.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "PinsPanelFixture.h"
#include "host/contract/DeviceViews.h"
#include "host/contract/Handlers.h"
#include "host/contract/HostManagers.h"
#include "host/contract/JTag.h"
#include "host/contract/Servers.h"
#include "host/contract/SupportService.h"
#include "hostsim/SimSchServer.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"
#include "viewer/HardDevicePinsPanelView.h"
#include "viewer/PinStateImages.h"
#include "widgets/ExtCtrls.h"
#include "widgets/Menus.h"
#include "widgets/StdCtrls.h"
#include "widgets/SvgCanvas.h"

using namespace pins_panel_testing;
using testing_support::Invoke;
using Strings = std::vector<std::string>;

namespace {

// Reads the current text of the named edit in the details area. Tests compare this text with what
// the panel's rebuild wrote there.
std::string EditText(THardDevicePinsPanel& panel, const char* name) {
  return panel.Find<widgets::TEdit>(name)->Text();
}

// Maps the list's displayed column indices to their names, in display order, so whole column
// layouts can be compared.
Strings DisplayedColumns(const TPinList& list) {
  Strings names;
  for (const int column : list.DisplayedColumns()) names.push_back(list.Column(column).Name);
  return names;
}

// Tells whether a column with this name is among the ones the list displays right now.
bool Shown(const TPinList& list, const char* name) {
  const Strings shown = DisplayedColumns(list);
  return std::find(shown.begin(), shown.end(), name) != shown.end();
}

// Any host object: a net on a document, for LiveUpdateNet.
class TNetStandIn : public TSimObject {
 public:
  explicit TNetStandIn(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "Net") {}

 protected:
  // Answers no dispatch id of its own. The object is only compared by pointer, in the recording
  // cross-probing's net check.
  bool DispatchOwn(DISPID, DISPPARAMS*, VARIANT*, HRESULT&) override { return false; }
};

// ---- Links and pin numbers ----

TEST_F(TPinsPanelTest, PNumbersAreShownInFullButKeyedWithoutTheP) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  Panel->SetState_Controls();
  // Seven links: three I/O ports plus the four TAP pins.
  ASSERT_EQ(Panel->ScanPinLinks_UnSorted().size(), 7u);
  // Every number is P followed by digits, so no link is forced to use full numbers.
  for (const auto& link : Panel->ScanPinLinks_UnSorted()) EXPECT_FALSE(link->UseFullPinNumberOnly());
  EXPECT_EQ(Cell("P12", TPinList::colPinNumber), "P12");
  // The numeric list is keyed by the number without its P, so "P12" is not a key there. The full
  // list ignores case, so "p12" finds the same link.
  const TScanPinLink* p12 = Panel->ScanPinLinks_ByDesignator_Numeric().Find("12");
  ASSERT_NE(p12, nullptr);
  EXPECT_EQ(p12->PinNumber_Full(), "P12");
  EXPECT_EQ(p12->PinNumber_Numeric(), "12");
  EXPECT_EQ(Panel->ScanPinLinks_ByDesignator_Numeric().Find("P12"), nullptr);
  EXPECT_EQ(Panel->ScanPinLinks_ByDesignator_Full().Find("p12"), p12);
  // The numeric list is in text order: 1, 12, 2, 20 ...
  Strings keys;
  // The keys are ordered as text, not as numbers, which puts "12" before "2".
  for (const auto& item : Panel->ScanPinLinks_ByDesignator_Numeric()) keys.push_back(item.Key);
  EXPECT_EQ(keys, (Strings{"1", "12", "2", "20", "21", "22", "23"}));
}

TEST_F(TPinsPanelTest, OnePinNumberedA1MakesEveryLinkUseFullNumbers) {
  // "A1" has no P-plus-digits form, and that single number switches every link to full numbers.
  MakePanel(PartDescription({{"IO_A", "P1"}, {"IO_B", "A1"}, {"IO_C", "P12"}}, PNumberedTap()));
  for (const auto& link : Panel->ScanPinLinks_UnSorted()) {
    EXPECT_TRUE(link->UseFullPinNumberOnly()) << link->PinNumber_Full();
    EXPECT_EQ(link->PinNumber_Numeric(), link->PinNumber_Full());
  }
  // With full numbers in force, the numeric list is keyed by the full numbers too.
  EXPECT_NE(Panel->ScanPinLinks_ByDesignator_Numeric().Find("P12"), nullptr);
  EXPECT_EQ(Panel->ScanPinLinks_ByDesignator_Numeric().Find("12"), nullptr);
}

TEST_F(TPinsPanelTest, CatalogueColumnsComeFromTheDevicePinOfTheSameNumber) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  Panel->SetState_Controls();
  // P2 finds catalogue pin 2: bank and the four flags.
  EXPECT_EQ(Cell("P2", TPinList::colIOBank), "15");
  EXPECT_EQ(Cell("P2", TPinList::colIOPin), "True");
  EXPECT_EQ(Cell("P2", TPinList::colClockPin), "True");
  EXPECT_EQ(Cell("P2", TPinList::colVREFPin), "True");
  EXPECT_EQ(Cell("P2", TPinList::colConfigPin), "False");
  // P12 has no catalogue pin: bank and flag columns stay empty.
  for (const int column : {TPinList::colIOBank, TPinList::colIOPin, TPinList::colClockPin, TPinList::colVREFPin,
                           TPinList::colConfigPin})
    EXPECT_EQ(Cell("P12", column), "") << List().Column(column).Name;
  // The catalogue has no pin "12", so the link holds no device pin.
  EXPECT_EQ(Panel->ScanPinLinks_ByDesignator_Full().Find("P12")->DevicePin().Assigned(), false);
}

TEST_F(TPinsPanelTest, PinRowsCarryTheScanPinAndOneRowPerBoundaryCell) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  Panel->SetState_Controls();
  // One top-level row per scan pin: three ports and four TAP pins.
  ASSERT_EQ(List().TopLevelCount(), 7);
  widgets::TTreeListNode& io = *RowOf("P1");
  EXPECT_EQ(io.Value(TPinList::colPinName), "IO_A");
  EXPECT_EQ(io.Value(TPinList::colPinDirection), "I/O");
  EXPECT_EQ(io.Value(TPinList::colPinType), "Normal");
  EXPECT_EQ(io.Value(TPinList::colEnableLiveUpdate), "True");
  EXPECT_EQ(io.ImageIndex(), THardDevicePinsPanel::kScanPinImage);
  // Output and input cells of the port; the output cell has its control cell below it.
  ASSERT_EQ(io.Count(), 2);
  // The builder numbers port i's cells i*3, i*3+1 and i*3+2, so IO_A's output cell is 1 and its
  // input cell is 2. A cell row shows its port in the direction column and its cell kind in the
  // type column.
  EXPECT_EQ(io.Item(0).Value(TPinList::colPinName), "Cell 1");
  EXPECT_EQ(io.Item(0).Value(TPinList::colPinDirection), "IO_A");
  EXPECT_EQ(io.Item(0).Value(TPinList::colPinType), "BC_2");
  EXPECT_EQ(io.Item(0).Value(TPinList::colEnableLiveUpdate), "None");
  EXPECT_EQ(io.Item(0).ImageIndex(), THardDevicePinsPanel::kBoundaryCellImage);
  ASSERT_EQ(io.Item(0).Count(), 1);
  // The output cell names cell 0 as its control, so the control cell is nested under it.
  EXPECT_EQ(io.Item(0).Item(0).Value(TPinList::colPinName), "Control Cell 0");
  EXPECT_EQ(io.Item(1).Value(TPinList::colPinName), "Cell 2");
  // The input cell names no control cell, so its row has no children.
  EXPECT_EQ(io.Item(1).Count(), 0);
  // TAP pins carry their scan-pin kind in the type column.
  EXPECT_EQ(RowOf("P20")->Value(TPinList::colPinType), "TCK");
  EXPECT_EQ(RowOf("P20")->Value(TPinList::colPinDirection), "Input");
  // Three wrappers per I/O pin (output, its control cell, input), none for the TAP pins.
  EXPECT_EQ(Panel->CellWrapperCount(), 9u);
  // Rebuilding clears the old wrappers.
  Panel->SetState_Controls();
  // A second rebuild gives the same count, so the earlier wrappers were cleared, not added to.
  EXPECT_EQ(Panel->CellWrapperCount(), 9u);
}

TEST_F(TPinsPanelTest, CaptionAndBandsNameTheDeviceAndItsJTagIndex) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // The JTAG index is read at rebuild, so the caption below still shows the default text.
  QuillDevice->SetJTagIndex(2);
  EXPECT_EQ(Panel->Caption(), "Hard Device Pin States");
  Panel->SetState_Controls();
  EXPECT_EQ(Panel->Caption(), "XC7A_TINY Pin States on JTAG 2");
  EXPECT_EQ(List().Band(0).Caption, "From JTAG Device: XC7A_TINY");
  EXPECT_EQ(List().Band(1).Caption, "Linked By");
  EXPECT_EQ(List().Band(2).Caption, "To: No Project");
  EXPECT_EQ(Panel->PanelName(), "HardDeviceViewer_PinPanels_" + std::to_string(Panel->Handle()));
  // rfind from position 0 checks that the component name starts with this prefix.
  EXPECT_EQ(Panel->ComponentName().rfind("TJTagDeviceFrame", 0), 0u);
  EXPECT_EQ(Panel->GetPreferredWidth(), THardDevicePinsPanel::kPreferredWidth);
}

TEST_F(TPinsPanelTest, GenericDevicesTakeTheirNameFromTheGenericDeviceManager) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // Only a generic family makes the panel ask the generic device manager, which finds its record
  // by the device's identifiers.
  Information->FamilyName = "generic";
  Host.DeviceManager().GenericDevices().AddDevice(0x03631093, 0, {"", "MY_PART", "MyLib.IntLib"});
  Panel->SetState_Controls();
  EXPECT_EQ(Panel->Caption(), "MY_PART Pin States on JTAG 0");
  // An empty name from the manager leaves the device's own.
  Host.DeviceManager().GenericDevices().AddDevice(0x03631093, 0, {"", "", ""});
  Panel->SetState_Controls();
  EXPECT_EQ(Panel->Caption(), "XC7A_TINY Pin States on JTAG 0");
}

// ---- Details ----

TEST_F(TPinsPanelTest, DetailsReadNotDefinedUntilTheFirstRebuild) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // Before any rebuild, every instruction edit reads "Not Defined".
  for (const char* name : {"Edit_Instruction_CLAMP", "Edit_Instruction_SAMPLE", "Edit_Instruction_HIGHZ"})
    EXPECT_EQ(EditText(*Panel, name), "Not Defined") << name;
  EXPECT_EQ(Panel->Find<widgets::TEdit>("Edit_Instruction_SAMPLE")->Font().Face, "Courier New");
  EXPECT_EQ(Panel->Find<widgets::TEdit>("Edit_Instruction_SAMPLE")->Font().PixelSize, 11);
}

TEST_F(TPinsPanelTest, DetailsShowTheEntityFacts) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // The reader's record carries SAMPLE only; the other facts are set as a built-in table would.
  Entity->InstructionLength = 6;
  // These facts go straight into the entity before the rebuild reads them. At width 6, opcode 38
  // shows as "26H  10-0110" and 9 as "09H  00-1001", two hex digits each.
  Entity->IdCode = 0x03631093;
  Entity->Instruction_EXTEST = 38;
  Entity->Instruction_IDCODE = 9;
  Panel->SetState_Controls();
  const std::pair<const char*, const char*> expected[] = {
      {"Edit_Instruction_EXTEST", "26H  10-0110"},
      {"Edit_Instruction_SAMPLE", "01H  00-0001"},
      {"Edit_Instruction_IDCODE", "09H  00-1001"},
      {"Edit_Instruction_CLAMP", "Undefined"},     // no CLAMP opcode in the entity
      {"Edit_Instruction_USERCODE", "Undefined"},
      {"Edit_Instruction_HIGHZ", "Undefined"},
      {"Edit_InstructionLength", "6"},
      {"Edit_BoundaryLength", "9"},
      {"Edit_PinCount", "7"},
      {"Edit_IdCode", "03631093"},
      {"Edit_Pin_TDI", "P21"},
      {"Edit_Pin_TDO", "P23"},
      {"Edit_Pin_TMS", "P22"},
      {"Edit_Pin_TCK", "P20"},
      {"Edit_Pin_TRST", ""},
      {"Edit_ScanClockMaxSpeed", "25.00 MHz"},
      {"Edit_ScanClockHaltMode", "Both"},
      {"Edit_EntityName", "TINY_PINS"},
      {"Edit_BSDLFilename", "TINY_PINS.bsd"},
  };
  // The boundary length is 3 ports times 3 cells, which is 9. TRST is empty because the
  // description names no such pin. 25.0e6 Hz from TAP_SCAN_CLOCK shows as 25.00 MHz.
  for (const auto& [name, text] : expected) EXPECT_EQ(EditText(*Panel, name), text) << name;
}

TEST_F(TPinsPanelTest, TheBSDLButtonDropsTheDetailsArea) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // Enabled by hand, since no BSDL file for this part is found on disk.
  Panel->Button_BSDL->SetEnabled(true);
  EXPECT_FALSE(Panel->Panel_BSDLDetails->Visible());
  // Each drop toggles the details area.
  Act("Button_BSDL drop");
  EXPECT_TRUE(Panel->Panel_BSDLDetails->Showing());
  Act("Button_BSDL drop");
  EXPECT_FALSE(Panel->Panel_BSDLDetails->Visible());
}

// ---- Columns ----

TEST_F(TPinsPanelTest, ColumnMenuDecidesWhichColumnsShow) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // The designed checks: the catalogue columns and the design attributes are hidden.
  EXPECT_EQ(DisplayedColumns(List()), (Strings{"PinName", "PinDirection", "PinType", "EnableLiveUpdate", "Value",
                                               "PinNumber", "PortName", "PortDirection"}));
  // The ">" separates a submenu from its item, and choosing an item toggles its column.
  ChooseFromMenu("Hide/Show Column...>IO Bank #");
  EXPECT_TRUE(Shown(List(), "IOBank"));
  ChooseFromMenu("Hide/Show Column...>Pin Name");
  EXPECT_FALSE(Shown(List(), "PinName"));
  // The value column has no entry and always shows.
  EXPECT_THROW(ChooseFromMenu("Hide/Show Column...>Value"), std::invalid_argument);
  EXPECT_TRUE(Shown(List(), "Value"));
  // IO Standard is checked but its entry is hidden without a project, so its column too.
  widgets::TMenuItem& standard = *Panel->PopupMenu_PinList->Items().Find("Hide/Show Column...")->Find("IO Standard");
  EXPECT_FALSE(standard.Visible());
  // Checking the entry is not enough while it is hidden. A column shows only when its entry is
  // both visible and checked.
  standard.SetChecked(true);
  Panel->SetState_Controls();
  EXPECT_FALSE(Shown(List(), "IOStandard"));
  // A project path makes the IO Standard entry visible, so its checked column appears. Clearing
  // the details hides both again.
  Panel->SetProjectDetails("/designs/Blinky.PrjFpg", "Board");
  EXPECT_TRUE(standard.Visible());
  EXPECT_TRUE(Shown(List(), "IOStandard"));
  EXPECT_FALSE(Shown(List(), "SlewRate"));  // visible entry, not checked
  Panel->SetProjectDetails("", "");
  EXPECT_FALSE(Shown(List(), "IOStandard"));
}

// ---- Settings ----

TEST_F(TPinsPanelTest, SettingsAreReadAtCreationAndWrittenAtDestruction) {
  // Settings written before the panel is made are read when it is created.
  Host.Options().Store().Write("QuillManager", "Pin States Panel", "IO Bank #", "True");
  Host.Options().Store().Write("QuillManager", "Pin States Panel", "Pin Name", "False");
  Host.Options().Store().Write("QuillManager", "Pin States Panel", "Auto Install Library", "False");
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  EXPECT_FALSE(Panel->CheckBox_InstallLibrary->Checked());
  EXPECT_TRUE(Shown(List(), "IOBank"));
  EXPECT_FALSE(Shown(List(), "PinName"));
  // A key with no stored setting keeps its designed check.
  EXPECT_TRUE(Shown(List(), "PinType"));  // not stored: its designed check

  Panel->Show();
  Act("CheckBox_InstallLibrary check on");
  ChooseFromMenu("Hide/Show Column...>Config Pin");
  // Destroying the panel writes every setting back, including the changed library and Config Pin
  // checks.
  Panel.reset();
  const TSimOptionStore& store = Host.Options().Store();
  const std::pair<const char*, const char*> written[] = {
      {"Auto Install Library", "True"}, {"Pin Name", "False"},        {"Pin Direction", "True"},
      {"Pin Type", "True"},             {"IO Bank #", "True"},         {"VREF Pin", "False"},
      {"IO Pin", "False"},              {"Clock Pin", "False"},        {"Config Pin", "True"},
      {"Enable Live Update", "True"},   {"Pin Number", "True"},        {"Port Name", "True"},
      {"Port Direction", "True"},       {"IO Standard", "False"},      {"Slew Rate", "False"},
      {"Drive Strength", "False"},
  };
  for (const auto& [key, value] : written) {
    const std::string* stored = store.Read("QuillManager", "Pin States Panel", key);
    ASSERT_NE(stored, nullptr) << key;
    EXPECT_EQ(*stored, value) << key;
  }
  // Exactly one write per key, sixteen in all.
  EXPECT_EQ(Host.Log().Count("OptionsWriter", OptionsWriterId::Write), std::size(written));
}

// ---- Hide Unassigned ----

TEST_F(TPinsPanelTest, HideUnassignedWithoutAProjectEmptiesTheListAndSamplesNothingForCrossProbing) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // The chosen values make P1 and P2 sample as 1 and the other pins as 0.
  JTagDevice->Values = {{"P1", 1}, {"P2", 1}};
  // Without a project no pin is assigned, so every row goes and every link is disabled.
  Act("CheckBox_HideUnassignedPins check on");
  EXPECT_EQ(List().TopLevelCount(), 0);
  for (const auto& link : Panel->ScanPinLinks_UnSorted()) {
    EXPECT_FALSE(link->UpdateEnabled());
    EXPECT_EQ(link->TreeNode, nullptr);
  }
  Act("CheckBox_ScanPins check on");
  Tick();
  Tick();
  // The timer still samples the chain, but with no enabled link no change list reaches the
  // cross-probing.
  EXPECT_EQ(JTagDevice->Samples, 2);
  EXPECT_TRUE(Record.Updates.empty());
  // Off again: every pin has its row and takes part.
  Act("CheckBox_HideUnassignedPins check off");
  EXPECT_EQ(List().TopLevelCount(), 7);
  Tick();
  ASSERT_EQ(Record.Updates.size(), 1u);
  // Turning the option off brings back all seven rows. The next pass reports P1 and P2 as gone
  // high.
  EXPECT_EQ(Record.Updates[0].WentHigh, (Strings{"P1", "P2"}));
}

// ---- Sampling ----

TEST_F(TPinsPanelTest, TheSamplingTimerIsMadeDisabledAndLiveUpdateSwitchesIt) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // The timer is made when the panel is shown: 100 ms and disabled.
  const std::uint32_t id = Panel->ScanPinTimerID();
  ASSERT_TRUE(Host.Timers().HasTimer(id));
  EXPECT_EQ(Host.Timers().TimerInterval(id), 100);
  EXPECT_FALSE(Host.Timers().TimerEnabled(id));
  // A tick while the timer is disabled takes no sample.
  Tick();
  EXPECT_EQ(JTagDevice->Samples, 0);
  Act("CheckBox_ScanPins check on");
  EXPECT_TRUE(Host.Timers().TimerEnabled(id));
  Host.AdvanceTime(1000);
  // 1000 ms at a 100 ms interval gives 10 passes.
  EXPECT_EQ(JTagDevice->Samples, 10);
  Act("CheckBox_ScanPins check off");
  EXPECT_FALSE(Host.Timers().TimerEnabled(id));
  Host.AdvanceTime(1000);
  EXPECT_EQ(JTagDevice->Samples, 10);
  // The cross-probing hears each switch of Live Update, in order.
  EXPECT_EQ(Record.LiveModes, (std::vector<bool>{true, false}));
  // The panel's timer goes with it.
  Panel.reset();
  EXPECT_FALSE(Host.Timers().HasTimer(id));
}

TEST_F(TPinsPanelTest, LiveUpdateTellsTheSchematicServer) {
  auto server = MakeObject<TSimSchServer>(Host.Client().LogPtr());
  // The schematic server is registered before the panel is made.
  Host.Client().SetModule("SCH", AsDispatchPtr(server));
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  Act("CheckBox_ScanPins check on");
  EXPECT_TRUE(server->LiveMode());
  Act("CheckBox_ScanPins check off");
  EXPECT_FALSE(server->LiveMode());
  // One SetLiveMode call for each switch of the check.
  EXPECT_EQ(Host.Log().Count("SchServer", SchServerId::SetLiveMode), 2u);
}

TEST_F(TPinsPanelTest, APassShowsValuesAndListsThePinsAtOne) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // The map ignores case, and pins not in it sample as 0.
  JTagDevice->Values = {{"P12", 1}, {"P2", 1}, {"P21", 1}};
  Act("Button_Update click");
  EXPECT_EQ(JTagDevice->Samples, 1);
  EXPECT_EQ(Host.Log().Count("JTagDevice", JTagDeviceId::Sample), 1u);
  EXPECT_EQ(Cell("P1", TPinList::colValue), "0");
  EXPECT_EQ(Cell("P2", TPinList::colValue), "1");
  EXPECT_EQ(Cell("P12", TPinList::colValue), "1");
  // Numeric numbers in the order of the numeric list, the list beginning with a comma.
  EXPECT_EQ(Panel->PinsAtOne(), ",12,2,21");
  // Cell rows show no value.
  EXPECT_EQ(RowOf("P1")->Item(0).Value(TPinList::colValue), "");
  // After a pass each link's last value equals what it sampled.
  for (const auto& link : Panel->ScanPinLinks_UnSorted()) EXPECT_EQ(link->LastValue, link->SampledValue);
}

TEST_F(TPinsPanelTest, APinStayingAtOneIsReportedOnceAndAgainAfterLiveUpdateOffAndOn) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  JTagDevice->Values = {{"P2", 1}};
  Act("CheckBox_ScanPins check on");
  // Last values start at -1, so the first pass reports every pin: P2 high, the six others low.
  Tick();
  ASSERT_EQ(Record.Updates.size(), 1u);
  EXPECT_EQ(Record.Updates[0].WentHigh, Strings{"P2"});
  EXPECT_EQ(Record.Updates[0].WentLow, (Strings{"P1", "P12", "P20", "P21", "P22", "P23"}));
  Tick();
  Tick();
  // When no pin changes, a pass makes no update call.
  EXPECT_EQ(Record.Updates.size(), 1u);  // nothing changed
  // A single change gives a pass that holds only that pin, first as gone high, then as gone low.
  JTagDevice->Values["P1"] = 1;
  Tick();
  ASSERT_EQ(Record.Updates.size(), 2u);
  EXPECT_EQ(Record.Updates[1].WentHigh, Strings{"P1"});
  EXPECT_TRUE(Record.Updates[1].WentLow.empty());
  JTagDevice->Values["P1"] = 0;
  Tick();
  ASSERT_EQ(Record.Updates.size(), 3u);
  EXPECT_EQ(Record.Updates[2].WentLow, Strings{"P1"});

  Act("CheckBox_ScanPins check off");
  // Switching Live Update off resets the highlight of all seven pins and sets each last value back
  // to -1. The next pass therefore reports P2 high again.
  EXPECT_EQ(Record.Reset.size(), 7u);  // every pin's highlight is reset
  for (const auto& link : Panel->ScanPinLinks_UnSorted()) EXPECT_EQ(link->LastValue, -1);
  Act("CheckBox_ScanPins check on");
  Tick();
  ASSERT_EQ(Record.Updates.size(), 4u);
  EXPECT_EQ(Record.Updates[3].WentHigh, Strings{"P2"});
}

TEST_F(TPinsPanelTest, NoPassWhileHiddenOrWhileARebuildIsDue) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  Panel->SetState_Controls();
  // SamplePins does nothing while the panel is hidden.
  Panel->SamplePins();  // not shown
  EXPECT_EQ(JTagDevice->Samples, 0);
  Panel->Show();
  Panel->SamplePins();
  EXPECT_EQ(JTagDevice->Samples, 1);
  // Another timer id reaches the panel's dispatch object: no pass.
  Invoke(Panel->PanelDispatch(), TimerHandlerId::HandleTimer, {TVariant(Panel->ScanPinTimerID() + 1000)});
  EXPECT_EQ(JTagDevice->Samples, 1);
  Invoke(Panel->PanelDispatch(), TimerHandlerId::HandleTimer, {TVariant(Panel->ScanPinTimerID())});
  EXPECT_EQ(JTagDevice->Samples, 2);
}

// ---- Per-pin live update ----

TEST_F(TPinsPanelTest, DisablingSelectedPinsTakesThemOutOfTheChangeLists) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  JTagDevice->Values = {{"P1", 1}, {"P2", 1}};
  // Row indices are used to address rows in form commands.
  const int p1 = RowOf("P1")->RowIndex();
  // Disable Selected is enabled only while some row is selected.
  EXPECT_FALSE(Panel->PopupMenu_PinList->Items().Find("&Disable Selected")->Enabled());
  Act("PinList select-rows " + std::to_string(p1));
  EXPECT_TRUE(Panel->PopupMenu_PinList->Items().Find("&Disable Selected")->Enabled());
  ChooseFromMenu("&Disable Selected");
  EXPECT_EQ(Cell("P1", TPinList::colEnableLiveUpdate), "False");
  EXPECT_FALSE(Panel->ScanPinLinks_ByDesignator_Full().Find("P1")->UpdateEnabled());
  // Disabling P1 resets its highlight and shows only the numeric numbers of the pins still
  // enabled.
  EXPECT_EQ(Record.Reset, Strings{"P1"});
  EXPECT_EQ(Record.ShownOnly.back(), "2,12,20,21,22,23");
  // A disabled row is drawn in grey text.
  widgets::TFont font;
  widgets::TColor background = 0;
  // The list's cell-style callback gives a disabled pin row grey text.
  List().OnGetCellStyle(List(), *RowOf("P1"), TPinList::colPinName, font, background);
  EXPECT_EQ(font.Color, widgets::colors::GrayText);

  Act("Button_Update click");
  // A disabled pin is sampled neither into its row nor into the change lists.
  EXPECT_EQ(Cell("P1", TPinList::colValue), "");  // no value for a disabled row
  ASSERT_EQ(Record.Updates.size(), 1u);
  EXPECT_EQ(Record.Updates[0].WentHigh, Strings{"P2"});

  ChooseFromMenu("Enable &All");
  EXPECT_EQ(Cell("P1", TPinList::colEnableLiveUpdate), "True");
  Act("Button_Update click");
  ASSERT_EQ(Record.Updates.size(), 2u);
  // Enable All resets last values to -1, so P2 is reported again even though it stayed at 1.
  EXPECT_EQ(Record.Updates[1].WentHigh, (Strings{"P1", "P2"}));  // LastValue was set back to -1

  ChooseFromMenu("Disa&ble All");
  for (int i = 0; i < List().TopLevelCount(); ++i)
    EXPECT_EQ(List().TopLevelNode(i).Value(TPinList::colEnableLiveUpdate), "False");
  // With every pin disabled, the list of pins to show is empty.
  EXPECT_EQ(Record.ShownOnly.back(), "");
}

TEST_F(TPinsPanelTest, TheLiveUpdateCheckOfAPinRowToggles) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  const int p12 = RowOf("P12")->RowIndex();
  // The toggle command takes "row,column". A second toggle switches the pin back on.
  Act("PinList toggle " + std::to_string(p12) + ",EnableLiveUpdate");
  EXPECT_EQ(Cell("P12", TPinList::colEnableLiveUpdate), "False");
  EXPECT_FALSE(Panel->ScanPinLinks_ByDesignator_Full().Find("P12")->UpdateEnabled());
  Act("PinList toggle " + std::to_string(p12) + ",EnableLiveUpdate");
  EXPECT_TRUE(Panel->ScanPinLinks_ByDesignator_Full().Find("P12")->UpdateEnabled());
  // A cell row's check is not editable.
  Act("PinList expand " + std::to_string(p12) + " on");
  Act("PinList toggle " + std::to_string(p12 + 1) + ",EnableLiveUpdate");
  EXPECT_EQ(RowOf("P12")->Item(0).Value(TPinList::colEnableLiveUpdate), "None");
}

TEST_F(TPinsPanelTest, ClearSelectionsAndPreviewSelections) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // A pin selection on the symbol view selects the rows of those numeric numbers.
  Invoke(Panel->PanelDispatch(), ComponentPinSelectionListenerId::PinsSelected, {TVariant("2,12")});
  std::vector<std::string> selected;
  for (widgets::TTreeListNode* node : List().SelectedNodes()) selected.push_back(node->Value(TPinList::colPinNumber));
  std::sort(selected.begin(), selected.end());
  EXPECT_EQ(selected, (Strings{"P12", "P2"}));
  EXPECT_EQ(Record.Selected.back(), "2,12 footprint");  // the footprint follows the symbol
  // A model-editor selection replaces the list's selection and is passed to the symbol only.
  Invoke(Panel->PanelDispatch(), ModelEditorSelectionListenerId::SelectionChanged, {TVariant("1")});
  EXPECT_EQ(Record.Selected.back(), "1 symbol");
  ASSERT_EQ(List().SelectionCount(), 1);
  EXPECT_EQ(List().SelectedNodes()[0]->Value(TPinList::colPinNumber), "P1");
  // A selection made in the list goes to both previews when the button comes up.
  const std::size_t shown = Record.Selected.size();
  // Selecting rows in the list sends nothing to the previews yet.
  Act("PinList select-rows " + std::to_string(RowOf("P2")->RowIndex()));
  EXPECT_EQ(Record.Selected.size(), shown);
  // Releasing the left button over the rows sends the list selection to both previews.
  List().MouseUp(widgets::TMouseButton::Left, 0, 5, List().RowsTop() + 2);
  EXPECT_EQ(Record.Selected.back(), "2 symbol footprint");
  ChooseFromMenu("Clear Selections");
  EXPECT_EQ(List().SelectionCount(), 0);
  // Clear Selections empties the list and sends an empty pin string to both previews. The entry is
  // then disabled.
  EXPECT_EQ(Record.Selected.back(), " symbol footprint");
  EXPECT_FALSE(Panel->PopupMenu_PinList->Items().Find("Clear Selections")->Enabled());
}

TEST_F(TPinsPanelTest, LiveUpdateNetSwitchesThePinsOnThatNet) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  auto net = MakeObject<TNetStandIn>(Host.Client().LogPtr());
  auto otherNet = MakeObject<TNetStandIn>(Host.Client().LogPtr());
  Record.Net = net->AsDispatch();
  Record.NetPins = {"P1", "P12"};
  // A net no pin reaches returns false and changes no row.
  EXPECT_FALSE(Panel->LiveUpdateNet(AsDispatchPtr(otherNet), false));
  EXPECT_EQ(Cell("P1", TPinList::colEnableLiveUpdate), "True");
  // Switching a net off disables and resets only the pins on that net, P1 and P12.
  EXPECT_TRUE(Panel->LiveUpdateNet(AsDispatchPtr(net), false));
  EXPECT_EQ(Cell("P1", TPinList::colEnableLiveUpdate), "False");
  EXPECT_EQ(Cell("P12", TPinList::colEnableLiveUpdate), "False");
  EXPECT_EQ(Cell("P2", TPinList::colEnableLiveUpdate), "True");
  EXPECT_EQ(Record.Reset, (Strings{"P1", "P12"}));
  EXPECT_TRUE(Panel->LiveUpdateNet(AsDispatchPtr(net), true));
  EXPECT_TRUE(Panel->ScanPinLinks_ByDesignator_Full().Find("P12")->UpdateEnabled());
  // Switching back on enables the pins without any reset.
  EXPECT_EQ(Record.Reset.size(), 2u);  // switching on resets nothing
}

// ---- The panel as a host object ----

TEST_F(TPinsPanelTest, ThePanelObjectAnswersItsThreeRoles) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  auto supports = [&](const char* name) {
    // Asks the panel's dispatch object whether it supports the named service; the names are passed
    // in mixed case.
    return VariantToBool(Invoke(Panel->PanelDispatch(), SupportServiceId::SupportsService, {TVariant(name)}).Value.Raw());
  };
  EXPECT_TRUE(supports("timerhandler"));
  EXPECT_TRUE(supports("ComponentPinSelectionListener"));
  EXPECT_TRUE(supports("modeleditorselectionlistener"));
  EXPECT_FALSE(supports("ServerView"));
  // The panel does not implement HandleNotification on its dispatch object.
  EXPECT_EQ(Invoke(Panel->PanelDispatch(), NotificationHandlerId::HandleNotification).Status, E_NOTIMPL);
}

TEST_F(TPinsPanelTest, TheViewFilesThePanelUnderInstruments) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // The name is read first, since the view takes the panel over.
  const std::string name = Panel->PanelName();
  auto view = MakeObject<THardDevicePinsPanelView>(std::move(Panel));
  IDispatch* v = view->AsDispatch();
  EXPECT_EQ(VariantToString(Invoke(v, CategorizedServerViewId::GetCategory).Value.Raw()), "&Instruments");
  EXPECT_EQ(VariantToString(Invoke(v, CategorizedServerViewId::GetSubCategory).Value.Raw()), "");
  EXPECT_EQ(VariantToString(Invoke(v, ServerViewId::GetViewName).Value.Raw()), name);
  for (const char* service : {"categorizedserverview", "ServerView", "ExternalForm"})
    EXPECT_TRUE(VariantToBool(Invoke(v, SupportServiceId::SupportsService, {TVariant(service)}).Value.Raw())) << service;
  EXPECT_TRUE(VariantToBool(Invoke(v, ServerViewId::IsPanelView).Value.Raw()));
  EXPECT_EQ(view->Panel().PanelName(), name);
}

TEST_F(TPinsPanelTest, ShowingAndHidingGoThroughTheGUIManager) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // Showing and hiding each call ShowPanel on the GUI manager, with the panel name and a flag.
  Panel->SetVisible();
  Panel->SetHidden();
  const auto calls = Host.Log().Calls("GUIManager", GUIManagerId::ShowPanel);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].Args, (Strings{Panel->PanelName(), "true"}));
  EXPECT_EQ(calls[1].Args, (Strings{Panel->PanelName(), "false"}));
}

// ---- Default I/O standard ----

TEST_F(TPinsPanelTest, DefaultIOStandardComesFromTheFamilyProperty) {
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // Without a family property the default is "LVTTL 3.3V". A new panel is made after each family
  // change.
  EXPECT_EQ(Panel->DevicePinDefaultIOStandard(), "LVTTL 3.3V");  // no family known
  Host.DeviceManager().Families().AddFamily("artix7");
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  EXPECT_EQ(Panel->DevicePinDefaultIOStandard(), "LVTTL 3.3V");  // a family without the property
  // Only a family whose WM_DefaultIOStandard property is set changes the default.
  Host.DeviceManager().Families().AddFamily("Artix7").SetProperty("WM_DefaultIOStandard", "LVCMOS33");
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  EXPECT_EQ(Panel->DevicePinDefaultIOStandard(), "LVCMOS33");
}

// ---- Project details and notifications ----

TEST_F(TPinsPanelTest, ProjectDetailsRebuildOnlyWhenTheyChange) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // Calls to GetDeviceInformation are counted as a sign that a rebuild happened.
  const std::size_t before = Host.Log().Count("JTagDevice", JTagDeviceId::GetDeviceInformation);
  // Setting the same empty details causes no rebuild.
  Panel->SetProjectDetails("", "");
  EXPECT_EQ(Host.Log().Count("JTagDevice", JTagDeviceId::GetDeviceInformation), before);
  Panel->SetProjectDetails("/designs/Blinky.PrjFpg", "Board");
  EXPECT_GT(Host.Log().Count("JTagDevice", JTagDeviceId::GetDeviceInformation), before);
  EXPECT_FALSE(Panel->RebuildRequired());
  EXPECT_EQ(Panel->FPGAProjectPath(), "/designs/Blinky.PrjFpg");
  const std::size_t after = Host.Log().Count("JTagDevice", JTagDeviceId::GetDeviceInformation);
  // Details that differ only in case count as unchanged.
  Panel->SetProjectDetails("/DESIGNS/blinky.prjfpg", "BOARD");  // the same, ignoring case
  EXPECT_EQ(Host.Log().Count("JTagDevice", JTagDeviceId::GetDeviceInformation), after);
  EXPECT_EQ(List().TopLevelCount(), 7);
}

// A host notification of kind "korvane.zed.quill" with a code.
class TQuillNotification : public TSimObject {
 public:
  TQuillNotification(std::shared_ptr<THostEventLog> log, std::int32_t code)
      : TSimObject(std::move(log), "Notification"), FCode(code) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TQuillNotification> table{
        {NotificationId::Kind, Op<&TQuillNotification::Kind>},
        {NotificationId::Code, Op<&TQuillNotification::Code>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  std::string Kind() { return "korvane.zed.quill"; }
  std::int32_t Code() { return FCode; }
  std::int32_t FCode;
};

TEST_F(TPinsPanelTest, DeviceNotificationsRefreshAGenericDeviceOncePerNotification) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  auto notification = [&](std::int32_t code) {
    return AsDispatchPtr(MakeObject<TQuillNotification>(Host.Client().LogPtr(), code));
  };
  // A notification for a device that is not generic does nothing.
  Panel->ReceiveNotification(notification(6));  // not a generic device: nothing
  EXPECT_EQ(Host.Log().Count("JTagDevice", JTagDeviceId::Refresh), 0u);
  Information->FamilyName = "Generic";
  const TComPtr<IDispatch> changed = notification(6);
  Panel->ReceiveNotification(changed);
  EXPECT_EQ(Host.Log().Count("JTagDevice", JTagDeviceId::Refresh), 1u);
  // The entity is fetched once at creation and again by the rebuild after the refresh.
  EXPECT_EQ(Host.Log().Count("JTagDevice", JTagDeviceId::GetBSDLEntity), 2u);  // creation, then again
  EXPECT_FALSE(Panel->RebuildRequired());
  EXPECT_EQ(List().TopLevelCount(), 7);
  // The same notification object is handled once. A new object with the same code refreshes again.
  Panel->ReceiveNotification(changed);  // the same notification object again: ignored
  EXPECT_EQ(Host.Log().Count("JTagDevice", JTagDeviceId::Refresh), 1u);
  Panel->ReceiveNotification(notification(6));
  EXPECT_EQ(Host.Log().Count("JTagDevice", JTagDeviceId::Refresh), 2u);
  // Code 3 finds no rebuild due, so nothing is refreshed.
  Panel->ReceiveNotification(notification(3));  // no rebuild due: nothing
  EXPECT_EQ(Host.Log().Count("JTagDevice", JTagDeviceId::Refresh), 2u);
}

// ---- Showing ----

TEST_F(TPinsPanelTest, TheBSDLButtonIsEnabledWhenTheFileExists) {
  testing_support::TTempFolder folder;
  const std::string file = folder.Path() + "/GENERIC.bsd";
  std::ofstream(file) << "-- generic part\n";
  MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  Information->FamilyName = "Generic";
  // For a generic device the BSDL file comes from the manager's record. The button is enabled only
  // if that file exists.
  Host.DeviceManager().GenericDevices().AddDevice(0x03631093, 0, {file, "", ""});
  Panel->Show();
  EXPECT_TRUE(Panel->Button_BSDL->Enabled());
  // The button's state is set when the panel is shown, hence each Hide and Show.
  Panel->Hide();
  Host.DeviceManager().GenericDevices().AddDevice(0x03631093, 0, {file + ".missing", "", ""});
  Panel->Show();
  EXPECT_FALSE(Panel->Button_BSDL->Enabled());
  // Not generic: the plug-in's own BSDL search, which finds no TINY_PINS.bsd ...
  Panel->Hide();
  Information->FamilyName = "Artix7";
  Panel->Show();
  EXPECT_FALSE(Panel->Button_BSDL->Enabled());
  // ... until the file is in one of the folders the driver searches for its description.
  std::ofstream(folder.Path() + "/tiny_pins.BSD") << "-- the tiny part\n";
  setenv("ARTIX7_BSDL_PATH", folder.Path().c_str(), 1);
  Panel->Hide();
  Panel->Show();
  unsetenv("ARTIX7_BSDL_PATH");
  EXPECT_TRUE(Panel->Button_BSDL->Enabled());
}

// ---- The picture and the state dump ----

TEST_F(TPinsPanelTest, ThePictureHoldsTheControlsWhereTheyAreDesigned) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  // Designed 1059 x 727, then widened to the preferred width.
  EXPECT_EQ(Panel->ClientHeight(), THardDevicePinsPanel::kDesignedClientHeight);
  EXPECT_EQ(Panel->Width(), THardDevicePinsPanel::kPreferredWidth);
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_string(widgets::RenderSvg(*Panel).c_str()));
  auto control = [&](const char* name) {
    // Controls are found in the SVG by their data-name attribute.
    return svg.find_node([&](pugi::xml_node n) { return std::string(n.attribute("data-name").value()) == name; });
  };
  for (const char* name : {"PinList", "Button_Update", "CheckBox_ScanPins", "CheckBox_HideUnassignedPins",
                           "CheckBox_InstallLibrary", "Button_BSDL", "Button_RebuildPCBLinks",
                           "Edit_TopDocumentFileName", "ComboBox_PCBComponent", "CollapseSection_SchematicSymbol",
                           "CollapseSection_PCBFootprint"})
    EXPECT_TRUE(control(name)) << name;
  // The details area is drawn only when dropped.
  EXPECT_FALSE(control("Panel_BSDLDetails"));  // the details area shows only when dropped
  // Captions are drawn as designed, leading spaces and "&" included.
  EXPECT_EQ(std::string(control("Button_Update").attribute("data-caption").value()), "  &Update");
  EXPECT_EQ(std::string(control("CheckBox_ScanPins").attribute("data-caption").value()), "Live Update");
  // The list's band captions and a pin name are drawn.
  const std::string text = [&] {
    std::string all;
    for (const pugi::xpath_node& t : svg.select_nodes("//text")) all += std::string(t.node().text().get()) + "\n";
    return all;
  }();
  EXPECT_NE(text.find("From JTAG Device: XC7A_TINY"), std::string::npos);
  EXPECT_NE(text.find("Linked By"), std::string::npos);
  EXPECT_NE(text.find("IO_A"), std::string::npos);
  // After a pass, the value column lights the pins at 1 and dims the others.
  JTagDevice->Values = {{"P2", 1}, {"P21", 1}};
  Act("Button_Update click");
  ASSERT_TRUE(svg.load_string(widgets::RenderSvg(*Panel).c_str()));
  int lit = 0, dark = 0;
  // Each value ellipse is counted by its fill. P2 and P21 are lit, and the other 5 of the 7 pins
  // are dim.
  for (const pugi::xpath_node& e : svg.select_nodes("//ellipse")) {
    const std::string fill = e.node().attribute("fill").value();
    lit += fill == widgets::ColorText(pin_state_images::kHighColor);
    dark += fill == widgets::ColorText(pin_state_images::kLowColor);
  }
  EXPECT_EQ(lit, 2);
  EXPECT_EQ(dark, 5);
  // The preview area is 321 wide at the right, the bottom strip 26 high.
  EXPECT_EQ(Panel->FindControl("Panel_Preview")->Width(), 321);
  EXPECT_EQ(Panel->FindControl("Panel_Bottom")->Height(), 26);
  EXPECT_EQ(Panel->FindControl("Panel_Top")->Height(), 59);
}

TEST_F(TPinsPanelTest, TheStateDumpListsTheRows) {
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  JTagDevice->Values = {{"P2", 1}};
  Act("Button_Update click");
  // The "state" command returns a text dump of the form, with one line per row.
  const std::string state = Act("state");
  // Row 0 is IO_A, and after the pass its value reads 0.
  EXPECT_NE(state.find("| row 0: \"IO_A\" number=\"P1\" value=\"0\" live=\"True\""), std::string::npos) << state;
  EXPECT_NE(state.find("\"IO_B\" number=\"P2\" value=\"1\" live=\"True\" direction=\"I/O\" type=\"Normal\" bank=\"15\" io=\"True\""),
            std::string::npos)
      << state;
}

}  // namespace
