// A pins panel on a small hand-written part: a BSDL text read by the plug-in's own reader, a
// catalogue of a few device pins, and a chain device whose sampling sets the pin values the
// test chooses. The cross-probing is replaced by one that records what the panel hands it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bsdl/BSDLBuilder.h"
#include "bsdl/BSDLReader.h"
#include "host/HostObject.h"
#include "host/contract/BSDL.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "host/contract/JTag.h"
#include "hostsim/SimObject.h"
#include "hostsim/SimQuillDevice.h"
#include "platform/Text.h"
#include "support/HostFixture.h"
#include "viewer/HardDevicePinsPanel.h"
#include "widgets/Automation.h"

namespace pins_panel_testing {

// One I/O port of the part: its name and package pin number.
struct TPortPin {
  std::string Port;
  std::string Number;
};

// A BSDL description of I/O ports (each with a control, an output and an input cell) and the
// four TAP pins on `tapNumbers`. `opcodes` is the INSTRUCTION_OPCODE text (width 6).
inline std::string PartDescription(const std::vector<TPortPin>& ports, const std::vector<std::string>& tapNumbers,
                                   const std::string& opcodes =
                                       "BYPASS (111111), SAMPLE (000001), EXTEST (100110), IDCODE (001001)") {
  std::string portList, pinMap, cells;
  for (std::size_t i = 0; i < ports.size(); ++i) {
    portList += ports[i].Port + ", ";
    pinMap += ports[i].Port + ":" + ports[i].Number + ",";
    const std::size_t c = i * 3;
    const std::string control = std::to_string(c);
    cells += (i == 0 ? "  \"" : "  \",") + control + " (BC_2, *, control, 1),\" &\n";
    cells += "  \"" + std::to_string(c + 1) + " (BC_2, " + ports[i].Port + ", output3, X, " + control + ", 1, Z),\" &\n";
    cells += "  \"" + std::to_string(c + 2) + " (BC_2, " + ports[i].Port + ", input, X)\" &\n";
  }
  cells += "  \"\";\n";
  pinMap += "TCK:" + tapNumbers[0] + ",TDI:" + tapNumbers[1] + ",TMS:" + tapNumbers[2] + ",TDO:" + tapNumbers[3];
  std::string text;
  text += "entity TINY_PINS is\n";
  text += "port (" + portList.substr(0, portList.size() - 2) + ": inout bit; TCK, TDI, TMS: in bit; TDO: out bit);\n";
  text += "use STD_1149_1_2001.all;\n";
  text += "attribute PIN_MAP of TINY_PINS : entity is PHYSICAL_PIN_MAP;\n";
  text += "constant PK: PIN_MAP_STRING := \"" + pinMap + "\";\n";
  text += "attribute TAP_SCAN_IN of TDI : signal is true;\n";
  text += "attribute TAP_SCAN_MODE of TMS : signal is true;\n";
  text += "attribute TAP_SCAN_OUT of TDO : signal is true;\n";
  text += "attribute TAP_SCAN_CLOCK of TCK : signal is (25.0e6, BOTH);\n";
  text += "attribute INSTRUCTION_LENGTH of TINY_PINS : entity is 6;\n";
  text += "attribute INSTRUCTION_OPCODE of TINY_PINS : entity is \"" + opcodes + "\";\n";
  text += "attribute INSTRUCTION_CAPTURE of TINY_PINS : entity is \"010001\";\n";
  text += "attribute IDCODE_REGISTER of TINY_PINS : entity is \"0000\" & \"0011011000110001\" & \"00000100100\" & \"1\";\n";
  text += "attribute BOUNDARY_LENGTH of TINY_PINS : entity is " + std::to_string(ports.size() * 3) + ";\n";
  text += "attribute BOUNDARY_REGISTER of TINY_PINS : entity is\n" + cells;
  text += "end TINY_PINS;\n";
  return text;
}

// A catalogue pin: number, bank and the four flags the panel shows.
struct TCataloguePin {
  std::string Number;
  std::string Bank;
  bool IO = false, Clock = false, VREF = false, Special = false;
};

class TFakeDevicePin : public TSimObject {
 public:
  TFakeDevicePin(std::shared_ptr<THostEventLog> log, TCataloguePin pin)
      : TSimObject(std::move(log), "DevicePin"), FPin(std::move(pin)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TFakeDevicePin> table{
        {DevicePinId::GetPinNumber, Op<&TFakeDevicePin::Number>},
        {DevicePinId::GetIOBank, Op<&TFakeDevicePin::Bank>},
        {DevicePinId::GetIsIOPin, Op<&TFakeDevicePin::IO>},
        {DevicePinId::GetIsCLKPin, Op<&TFakeDevicePin::Clock>},
        {DevicePinId::GetIsVREFPin, Op<&TFakeDevicePin::VREF>},
        {DevicePinId::GetIsSpecialPin, Op<&TFakeDevicePin::Special>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  std::string Number() { return FPin.Number; }
  std::string Bank() { return FPin.Bank; }
  bool IO() { return FPin.IO; }
  bool Clock() { return FPin.Clock; }
  bool VREF() { return FPin.VREF; }
  bool Special() { return FPin.Special; }
  TCataloguePin FPin;
};

// The device information of the part (what a driver answers): its catalogue pins and names.
class TFakeDeviceInformation : public TSimObject {
 public:
  TFakeDeviceInformation(std::shared_ptr<THostEventLog> log, const std::vector<TCataloguePin>& pins)
      : TSimObject(log, "DeviceInformation") {
    for (const TCataloguePin& pin : pins) FPins.push_back(MakeObject<TFakeDevicePin>(log, pin));
  }
  std::string FamilyName = "Artix7";
  std::string DeviceName = "XC7A_TINY";
  std::string BSDLFilename = "TINY_PINS.bsd";
  std::string LibraryName = "Tiny Parts.IntLib";

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TFakeDeviceInformation> table{
        {DeviceInformationId::GetDeviceName, Op<&TFakeDeviceInformation::GetDeviceName>},
        {DeviceInformationId::GetFamilyName, Op<&TFakeDeviceInformation::GetFamilyName>},
        {DeviceInformationId::GetBSDLFilename, Op<&TFakeDeviceInformation::GetBSDLFilename>},
        {DeviceInformationId::GetVendorName, Op<&TFakeDeviceInformation::GetVendorName>},
        {DeviceInformationId::GetLibraryName, Op<&TFakeDeviceInformation::GetLibraryName>},
        {DeviceInformationId::GetDevicePinCount, Op<&TFakeDeviceInformation::GetDevicePinCount>},
        {DeviceInformationId::GetDevicePin, Op<&TFakeDeviceInformation::GetDevicePin>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  std::string GetDeviceName() { return DeviceName; }
  std::string GetFamilyName() { return FamilyName; }
  std::string GetBSDLFilename() { return BSDLFilename; }
  std::string GetVendorName() { return "Xilinx"; }
  std::string GetLibraryName() { return LibraryName; }
  std::int32_t GetDevicePinCount() { return static_cast<std::int32_t>(FPins.size()); }
  TComPtr<IDispatch> GetDevicePin(std::int32_t i) {
    return i >= 0 && i < GetDevicePinCount() ? AsDispatchPtr(FPins[static_cast<std::size_t>(i)]) : TComPtr<IDispatch>();
  }
  std::vector<TComPtr<TFakeDevicePin>> FPins;
};

// The chain device: its sampling stores the chosen value of each pin (0 when none is chosen)
// into the entity's scan pins, as the host does after shifting the boundary register.
class TFakeJTagDevice : public TSimObject {
 public:
  TFakeJTagDevice(std::shared_ptr<THostEventLog> log, TBSDLEntity* entity, TComPtr<IDispatch> information)
      : TSimObject(std::move(log), "JTagDevice"), FEntity(entity), FInformation(std::move(information)) {}

  // Pin number (any case) -> value the next samples give.
  std::map<std::string, std::int32_t, text::LessNoCase> Values;
  int Samples = 0;

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TFakeJTagDevice> table{
        {JTagDeviceId::GetBSDLEntity, Op<&TFakeJTagDevice::GetBSDLEntity>},
        {JTagDeviceId::GetDeviceInformation, Op<&TFakeJTagDevice::GetDeviceInformation>},
        {JTagDeviceId::GetIdentifier1, Op<&TFakeJTagDevice::GetIdentifier1>},
        {JTagDeviceId::GetIdentifier2, Op<&TFakeJTagDevice::GetIdentifier2>},
        {JTagDeviceId::GetDeviceName, Op<&TFakeJTagDevice::GetDeviceName>},
        {JTagDeviceId::Sample, Op<&TFakeJTagDevice::Sample>},
        {JTagDeviceId::Refresh, Op<&TFakeJTagDevice::Refresh>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  TComPtr<IDispatch> GetBSDLEntity() { return TComPtr<IDispatch>(FEntity != nullptr ? FEntity->AsDispatch() : nullptr); }
  TComPtr<IDispatch> GetDeviceInformation() { return FInformation; }
  std::int32_t GetIdentifier1() { return 0x03631093; }
  std::int32_t GetIdentifier2() { return 0; }
  std::string GetDeviceName() { return "XC7A_TINY"; }
  void Refresh() {}
  void Sample(TComPtr<IDispatch> entity) {
    ++Samples;
    const THostObject e(entity);
    const std::int32_t count = e.Call<std::int32_t>(BSDLEntityId::GetPinCount);
    for (std::int32_t i = 0; i < count; ++i) {
      const THostObject pin(e.Call<TComPtr<IDispatch>>(BSDLEntityId::GetPin, i));
      const auto chosen = Values.find(pin.Call<std::string>(ScanPinId::GetPinNumber));
      pin.Call(BSDLValueHolderId::SetCurrentValue, chosen != Values.end() ? chosen->second : 0);
    }
  }
  TBSDLEntity* FEntity;
  TComPtr<IDispatch> FInformation;
};

// What the panel hands the cross-probing, pass by pass.
struct TCrossProbingRecord {
  struct TPass {
    std::vector<std::string> WentLow, WentHigh;
  };
  std::vector<TPass> Updates;
  std::vector<std::string> Reset;
  std::vector<std::string> ShownOnly;
  std::vector<std::string> Selected;
  std::vector<bool> LiveModes;
  // The net the pins numbered in NetPins reach on a document.
  IDispatch* Net = nullptr;
  std::vector<std::string> NetPins;
};

class TRecordingCrossProbing : public TCrossProbing {
 public:
  explicit TRecordingCrossProbing(TCrossProbingRecord& record) : FRecord(record) {}
  void UpdateDocuments(const std::vector<TScanPinLink*>& wentLow, const std::vector<TScanPinLink*>& wentHigh) override {
    TCrossProbingRecord::TPass pass;
    for (const TScanPinLink* l : wentLow) pass.WentLow.push_back(l->PinNumber_Full());
    for (const TScanPinLink* l : wentHigh) pass.WentHigh.push_back(l->PinNumber_Full());
    FRecord.Updates.push_back(std::move(pass));
  }
  void ResetLiveHighlight(TScanPinLink& link) override { FRecord.Reset.push_back(link.PinNumber_Full()); }
  void ShowOnlyPins(const std::string& pins) override { FRecord.ShownOnly.push_back(pins); }
  void ShowPinsAsSelected(const std::string& pins, bool inSymbol, bool inFootprint) override {
    FRecord.Selected.push_back(pins + (inSymbol ? " symbol" : "") + (inFootprint ? " footprint" : ""));
  }
  void LiveModeChanged(bool on) override { FRecord.LiveModes.push_back(on); }
  bool HasNetLinkOn(const TScanPinLink& link, IDispatch* net) const override {
    return net != nullptr && net == FRecord.Net &&
           std::find(FRecord.NetPins.begin(), FRecord.NetPins.end(), link.PinNumber_Full()) != FRecord.NetPins.end();
  }

 private:
  TCrossProbingRecord& FRecord;
};

// The part of most tests: three I/O pins numbered P1, P2 and P12 and the TAP pins on P20..P23;
// the catalogue knows pins 1 and 2 only.
inline std::vector<TPortPin> PNumberedPorts() { return {{"IO_A", "P1"}, {"IO_B", "P2"}, {"IO_C", "P12"}}; }
inline std::vector<std::string> PNumberedTap() { return {"P20", "P21", "P22", "P23"}; }
inline std::vector<TCataloguePin> SmallCatalogue() {
  return {{"1", "14", true, false, false, false}, {"2", "15", true, true, true, false}};
}

class TPinsPanelTest : public testing_support::THostTest {
 protected:
  ~TPinsPanelTest() override { Panel.reset(); }

  // Builds the entity, the devices and the panel (not shown yet), with the recording
  // cross-probing in place.
  void MakePanel(const std::string& description, const std::vector<TCataloguePin>& catalogue = SmallCatalogue()) {
    Panel.reset();  // a panel goes before the entity it reads
    const TBSDLDescription d = ReadBSDL(description, "TINY_PINS.bsd");
    Entity = BuildBSDLEntity(d.Parameters, Caches);
    Information = MakeObject<TFakeDeviceInformation>(Host.Client().LogPtr(), catalogue);
    JTagDevice = MakeObject<TFakeJTagDevice>(Host.Client().LogPtr(), Entity.get(), AsDispatchPtr(Information));
    QuillDevice = MakeObject<TSimQuillDevice>(Host.Client().LogPtr(), AsDispatchPtr(Information), 0);
    Panel = std::make_unique<THardDevicePinsPanel>(AsDispatchPtr(QuillDevice), AsDispatchPtr(JTagDevice));
    Panel->SetCrossProbing(std::make_unique<TRecordingCrossProbing>(Record));
  }
  void MakeShownPanel(const std::string& description) {
    MakePanel(description);
    Panel->SetState_Controls();
    Panel->Show();
  }
  // A person's action on the panel, as the desktop runs it.
  std::string Act(const std::string& command) { return widgets::RunFormCommand(*Panel, command); }
  TPinList& List() const { return *Panel->PinList; }
  // The right button on the list's value column header, then a choice from the pop-up menu.
  void ChooseFromMenu(const std::string& item) {
    Act("PinList popup-header Value");
    Act("PopupMenu_PinList choose " + item);
  }
  // The top-level row of a pin number, or none.
  widgets::TTreeListNode* RowOf(const std::string& number) const {
    for (int i = 0; i < List().TopLevelCount(); ++i)
      if (List().TopLevelNode(i).Value(TPinList::colPinNumber) == number) return &List().TopLevelNode(i);
    return nullptr;
  }
  std::string Cell(const std::string& number, int column) const {
    const widgets::TTreeListNode* row = RowOf(number);
    return row != nullptr ? row->Value(column) : "<no row>";
  }
  // One tick of the sampling timer on the host's clock.
  void Tick() { Host.AdvanceTime(THardDevicePinsPanel::kSamplingInterval); }

  TBSDLBuildCaches Caches;
  std::unique_ptr<TBSDLEntity> Entity;
  TComPtr<TFakeDeviceInformation> Information;
  TComPtr<TFakeJTagDevice> JTagDevice;
  TComPtr<TSimQuillDevice> QuillDevice;
  TCrossProbingRecord Record;
  std::unique_ptr<THardDevicePinsPanel> Panel;
};

}  // namespace pins_panel_testing
