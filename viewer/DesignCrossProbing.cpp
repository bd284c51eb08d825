/*
 * Links the pins panel's scan pin links to the nets of the design documents, then uses those links
 * for live values and for document notifications. LinkDesign rebuilds the links in this order: the
 * FPGA-level project and its top schematic, then the component choice when a refresh was
 * requested, then the board-level project with its PCB document and matching components, and last
 * the ports and component pins, whose nets become TNetLinks on each scan pin link. Each linked net
 * also records its documents once in FDocumentLinks, indexed by path, and UpdateDocuments pushes
 * every changed pin's net links to each of those documents. Notifications drop all links when a
 * linked project or document changes.
 */
#include "viewer/DesignCrossProbing.h"

#include "bsdl/BSDLTypes.h"
#include "host/HostClient.h"
#include "host/HostManagers.h"
#include "host/HostWorkspace.h"
#include "host/contract/BSDL.h"
#include "host/contract/Design.h"
#include "host/contract/Project.h"
#include "host/contract/Servers.h"
#include "host/contract/Workspace.h"
#include "platform/Text.h"
#include "viewer/HardDevicePinsPanel.h"
#include "widgets/StdCtrls.h"


namespace {

// Host module names and document kinds; every comparison against them ignores case.
constexpr const char* kSchematicModule = "SCH";
constexpr const char* kBoardModule = "PCB";
constexpr const char* kBoardDocumentKind = "PCB";
constexpr const char* kSchematicDocumentKind = "SCH";
constexpr const char* kEmbeddedProjectKind = "EMBEDDEDPROJECT";

// Document notification codes the links react to.
constexpr std::int32_t kNotification_ProjectChanged = 6;
constexpr std::int32_t kNotification_ProjectLinksChanged = 7;
constexpr std::int32_t kNotification_DocumentChanged = 8;
constexpr std::int32_t kNotification_DocumentReplaced = 4;
constexpr std::int32_t kNotification_BoardChanged = 1;

// Power and ground pins are never linked; both LinkPort and ValidToLinkToNet skip them using the
// scan pin's kind.
bool IsPowerOrGround(const TScanPinLink& link) {
  const std::int32_t kind = link.ScanPin().Call<std::int32_t>(ScanPinId::GetKind);
  return kind == eScanPinKind_Power || kind == eScanPinKind_Ground;
}

bool IsPinNumberParameter(const std::string& name) {
  return text::EqualsNoCase(name, "FPGA_PINNUM") || text::EqualsNoCase(name, "PINNUM");
}

// Splits at commas and trims each part, so "A1, B2" gives "A1" and "B2".
std::vector<std::string> CommaParts(const std::string& value) {
  std::vector<std::string> parts;
  for (const std::string_view part : text::Split(value, ',')) parts.emplace_back(text::Trim(part));
  return parts;
}

template <class Id>
THostObject Child(const THostObject& parent, Id member, std::int32_t index) {
  return THostObject(parent.Call<TComPtr<IDispatch>>(member, index));
}
// Unlike the indexed form, this goes through CallIfAssigned, which callers rely on when the parent
// may be unassigned, such as a document the workspace did not find.
template <class Id>
THostObject Child(const THostObject& parent, Id member) {
  return THostObject(parent.CallIfAssigned<TComPtr<IDispatch>>(member));
}

std::string DocumentPath(const THostObject& document) {
  return document.CallIfAssigned<std::string>(DocumentId::FullPath);
}

// The first component of `document` whose designator is `designator` (ignoring case).
THostObject ComponentByDesignator(const THostObject& document, const std::string& designator) {
  // Linear scan by index; the first match wins, and no match returns an unassigned object.
  const std::int32_t count = document.CallIfAssigned<std::int32_t>(DocumentId::ComponentCount);
  for (std::int32_t i = 0; i < count; ++i) {
    const THostObject component = Child(document, DocumentId::ComponentByIndex, i);
    if (component.Assigned() && text::EqualsNoCase(component.Call<std::string>(ComponentId::Designator), designator))
      return component;
  }
  return {};
}

THostObject BoardServer() { return THostObject(HostClient().Module(kBoardModule)); }

}  // namespace

TDesignCrossProbing::TDesignCrossProbing(THardDevicePinsPanel& panel) : FPanel(panel) {}

TDesignCrossProbing::~TDesignCrossProbing() = default;

// ---- Rebuild ----

void TDesignCrossProbing::LinkDesign(const std::string&, const std::string&) {
  // Both parameters are unused; the project path and target come from the panel. The document
  // index is emptied first, then each step needs the ones before it: the board level reads the
  // component choice, and LinkPorts reads both levels.
  FDocumentLinkIndex.Clear();
  FDocumentLinks.clear();
  FindFPGALevel();
  // The flag is cleared after one refresh, so the component list is rebuilt once per request and
  // not on every rebuild.
  if (FRebuildPCBComponentLinksRequired) {
    RefreshComponentChoice();
    FRebuildPCBComponentLinksRequired = false;
  }
  FindBoardLevel();
  LinkPorts();
}

void TDesignCrossProbing::FindFPGALevel() {
  const std::string& path = FPanel.FPGAProjectPath();
  // An empty path leaves the FPGA level unassigned, which also leaves the schematic unassigned and
  // sets the caption to "No Project Assigned".
  FFPGALevelProject = path.empty() ? THostObject() : THostObject(HostWorkspace().ProjectByPath(path));
  FFPGALevelSCHDocument = {};
  // The top-level document is read only when the schematic module is present in the host.
  if (FFPGALevelProject.Assigned() && HostClient().Module(kSchematicModule))
    FFPGALevelSCHDocument = Child(FFPGALevelProject, ProjectId::TopLevelDocument);
  FPanel.PinList->SetBandCaption(2, FFPGALevelProject.Assigned()
                                        ? "To Project: " + FFPGALevelProject.Call<std::string>(ProjectId::Name)
                                        : std::string("No Project Assigned"));
  // RelinkSchematic fills the file name box itself, so exactly one of the two branches sets it.
  if (SchematicRelinkRequired()) RelinkSchematic();
  else FPanel.Edit_TopDocumentFileName->AssignText(FFPGALevelSCHDocument.CallIfAssigned<std::string>(DocumentId::FileName));
}

// Embedded projects are never relinked. Without a schematic, a relink is needed when the project
// has any documents, for example 3 documents and no top-level document gives true. With a
// schematic, a relink is needed only when scan pins are checked and its links are not current.
bool TDesignCrossProbing::SchematicRelinkRequired() const {
  if (!FFPGALevelProject.Assigned()) return false;
  const std::string path = FFPGALevelProject.Call<std::string>(ProjectId::FullPath);
  if (text::EqualsNoCase(HostClient().DocumentKind(path), kEmbeddedProjectKind)) return false;
  if (!FFPGALevelSCHDocument.Assigned()) return FFPGALevelProject.Call<std::int32_t>(ProjectId::DocumentCount) > 0;
  return FPanel.CheckBox_ScanPins->Checked() && !FFPGALevelSCHDocument.Call<bool>(DocumentId::LinksCurrent);
}

void TDesignCrossProbing::RelinkSchematic() {
  // Compile runs before the top-level document is read again; without the schematic module, the
  // previous document is kept.
  FFPGALevelProject.CallIfAssigned(ProjectId::Compile);
  if (HostClient().Module(kSchematicModule)) FFPGALevelSCHDocument = Child(FFPGALevelProject, ProjectId::TopLevelDocument);
  FPanel.Edit_TopDocumentFileName->AssignText(FFPGALevelSCHDocument.CallIfAssigned<std::string>(DocumentId::FileName));
}

void TDesignCrossProbing::RefreshComponentChoice() {
  widgets::TComboBox& choice = *FPanel.ComboBox_PCBComponent;
  const std::string previous = choice.Text();
  // The device is asked for its name only when there is a project to look in.
  if (HostWorkspace().ProjectCount() > 0) FPCBComponentInfoManager.SetLibraryReference(FPanel.DeviceName());
  FPCBComponentInfoManager.SetTargetProjectPath(FPanel.FPGAProjectPath());
  FPCBComponentInfoManager.UpdateComponentsList();
  std::vector<std::string> descriptions;
  FPCBComponentInfoManager.FillComponentDescriptions(descriptions);
  const bool any = !descriptions.empty();
  choice.SetItems(std::move(descriptions));
  // The previous choice stays when it is still offered; otherwise the first entry (the
  // component the FPGA project is the source of, when there is one) is taken.
  int index = previous.empty() ? -1 : choice.IndexOf(previous);
  // Example: if the previous text is now at index 2, 2 stays selected; if it is gone, index 0 is
  // chosen; if there are no descriptions, -1 clears the selection and the box is disabled.
  if (index < 0 && any) index = 0;
  choice.SetItemIndex(index);
  choice.SetEnabled(any);
}

void TDesignCrossProbing::ClearBoardLevel() {
  FBoardLevelProject = {};
  FBoardLevelSCHDocument = {};
  FBoardLevelSCHComponent = {};
  FBoardLevelPCBDocument = {};
  FBoardLevelPCBComponent = {};
}

void TDesignCrossProbing::FindBoardLevel() {
  // Cleared first, so each early return below leaves the whole board level unassigned rather than
  // a mix left over from the previous component.
  ClearBoardLevel();
  const TPCBComponentInfo* info =
      FPCBComponentInfoManager.GetPCBComponentInfoFromDescription(FPanel.ComboBox_PCBComponent->Text());
  // A combo box text with no matching component info means there is no board level.
  if (info == nullptr) return;
  FBoardLevelProject = THostObject(HostWorkspace().ProjectByPath(info->ProjectPath()));
  if (!FBoardLevelProject.Assigned()) return;
  const TClient client = HostClient();
  // The scan runs from the last document down, so the PCB document kept is the last one of that
  // kind in project order.
  for (std::int32_t i = FBoardLevelProject.Call<std::int32_t>(ProjectId::DocumentCount) - 1; i >= 0; --i) {
    const THostObject document = Child(FBoardLevelProject, ProjectId::DocumentByIndex, i);
    if (document.Assigned() && text::EqualsNoCase(client.DocumentKind(DocumentPath(document)), kBoardDocumentKind)) {
      FBoardLevelPCBDocument = document;
      break;
    }
  }
  const THostObject top = Child(FBoardLevelProject, ProjectId::TopLevelDocument);
  if (top.Assigned()) {
    FBoardLevelSCHDocument = top;
    // The schematic component uses the same designator as the board one.
    FBoardLevelSCHComponent = ComponentByDesignator(top, info->ComponentDesignator());
  }
  if (FBoardLevelPCBDocument.Assigned()) {
    // For a PCB document with no components, ComponentMappings is called with its path before the
    // designator lookup.
    if (FBoardLevelPCBDocument.Call<std::int32_t>(DocumentId::ComponentCount) == 0)
      FBoardLevelProject.Call(ProjectId::ComponentMappings, DocumentPath(FBoardLevelPCBDocument));
    FBoardLevelPCBComponent = ComponentByDesignator(FBoardLevelPCBDocument, info->ComponentDesignator());
  }
}

// ---- Port and pin linking ----

void TDesignCrossProbing::LinkPorts() {
  // Nothing is linked until the panel has a BSDL entity.
  if (!FPanel.BSDLEntity().Assigned()) return;
  // The configuration named by the panel's target is selected before the ports are read.
  FFPGALevelProject.CallIfAssigned(ProjectId::SelectConfiguration, FPanel.Target());
  if (FFPGALevelSCHDocument.Assigned()) {
    const std::int32_t ports = FFPGALevelSCHDocument.Call<std::int32_t>(DocumentId::PortCount);
    for (std::int32_t i = 0; i < ports; ++i) {
      const THostObject port = Child(FFPGALevelSCHDocument, DocumentId::PortByIndex, i);
      if (port.Assigned()) LinkPort(port);
    }
  }
  // Board-level pins are linked after the FPGA ports, each adding its own wire links to the same
  // scan pin links.
  LinkComponentPins(FBoardLevelSCHComponent);
  LinkComponentPins(FBoardLevelPCBComponent);
}

// Full designators are tried before the numeric index, so an exact designator match takes
// precedence.
TScanPinLink* TDesignCrossProbing::FindLinkByDesignator(const std::string& designator) const {
  if (TScanPinLink* link = FPanel.ScanPinLinks_ByDesignator_Full().Find(designator)) return link;
  return FPanel.ScanPinLinks_ByDesignator_Numeric().Find(designator);
}

// Each pin-number parameter becomes a set of pins. A bus port whose comma list has exactly Width
// entries gives one pin per bit, named Base(bit) and tied to the top net's bit net. Any other port
// gives one pin for the whole trimmed value on the top-level net.
void TDesignCrossProbing::LinkPort(const THostObject& port) {
  struct TPinOfPort {
    std::string Pin;
    THostObject Net;
    std::string Name;
    std::int32_t Bit;
  };
  TScanPinLink* lastLink = nullptr;
  std::vector<std::string> bitNames;
  const std::int32_t parameters = port.Call<std::int32_t>(NetItemId::ParameterCount);
  for (std::int32_t p = 0; p < parameters; ++p) {
    const THostObject parameter = Child(port, NetItemId::ParameterByIndex, p);
    if (!parameter.Assigned() || !IsPinNumberParameter(parameter.Call<std::string>(ParameterId::Name))) continue;
    const std::string value = parameter.Call<std::string>(ParameterId::Value);
    const std::vector<std::string> parts = CommaParts(value);
    const std::int32_t width = port.Call<std::int32_t>(NetItemId::Width);
    const THostObject topNet = Child(port, NetItemId::TopLevelNet);
    std::vector<TPinOfPort> pins;
    if (width > 1 && parts.size() == static_cast<std::size_t>(width)) {
      const std::int32_t first = port.Call<std::int32_t>(NetItemId::FirstBit);
      const bool ascending = port.Call<std::int32_t>(NetItemId::BitOrder) == 1;
      const std::string base = port.Call<std::string>(NetItemId::BaseName);
      const std::int32_t bits = topNet.CallIfAssigned<std::int32_t>(NetId::BitCount);
      bitNames.clear();
      for (std::int32_t i = 0; i < width; ++i) {
        // Example: FirstBit 7, descending, width 3 and base D give bits 7, 6, 5 named D(7), D(6),
        // D(5), paired with the list's parts in order.
        const std::int32_t bit = ascending ? first + i : first - i;
        const std::string name = base + "(" + std::to_string(bit) + ")";
        bitNames.push_back(name);
        // A bit index at or beyond the top net's BitCount gets an unassigned net, which the loop
        // below skips.
        pins.push_back({parts[static_cast<std::size_t>(i)], i < bits ? Child(topNet, NetId::BitNetByIndex, i) : THostObject(),
                        name, bit});
      }
    } else {
      pins.push_back({std::string(text::Trim(value)), topNet, port.Call<std::string>(NetItemId::Name), -1});
    }
    for (const TPinOfPort& pin : pins) {
      TScanPinLink* link = FindLinkByDesignator(pin.Pin);
      // Pins with no scan pin link, with no net, or on power or ground are skipped, so they never
      // become lastLink.
      if (link == nullptr || !pin.Net.Assigned() || IsPowerOrGround(*link)) continue;
      // Bus bits link with their bit index and the port; whole-port pins link as wires with bit
      // -1.
      if (pin.Bit >= 0) AddNetLink(*link, pin.Net, pin.Bit, eNetLink_Bus, port);
      else AddNetLink(*link, pin.Net, -1, eNetLink_Wire);
      link->NetName_FPGA = pin.Name;
      link->PortDirection = port.Call<std::string>(NetItemId::DirectionText);
      link->IOStandard = FPanel.DevicePinDefaultIOStandard();
      // Indexing by FPGA port name lets ApplyPortAttributes reach each bit's link by its generated
      // name.
      FPanel.ScanPinLinks_ByFPGAPortName().Add(pin.Name, link);
      lastLink = link;
    }
  }
  // Attributes are applied once, after all pins are linked; bitNames holds the names from the last
  // bus-style parameter, and an empty list sends every value to lastLink.
  if (lastLink != nullptr && !lastLink->NetName_FPGA.empty()) ApplyPortAttributes(port, *lastLink, bitNames);
}

void TDesignCrossProbing::ApplyPortAttributes(const THostObject& port, TScanPinLink& lastLink,
                                              const std::vector<std::string>& bitNames) {
  // Member pointers let one loop fill any of the three string fields from the parameter whose name
  // matches, ignoring case.
  static const std::pair<const char*, std::string TScanPinLink::*> kAttributes[] = {
      {"FPGA_IOSTANDARD", &TScanPinLink::IOStandard},
      {"FPGA_SLEW", &TScanPinLink::SlewRate},
      {"FPGA_DRIVE", &TScanPinLink::DriveStrength},
  };
  const std::int32_t parameters = port.Call<std::int32_t>(NetItemId::ParameterCount);
  for (std::int32_t p = 0; p < parameters; ++p) {
    const THostObject parameter = Child(port, NetItemId::ParameterByIndex, p);
    if (!parameter.Assigned()) continue;
    const std::string name = parameter.Call<std::string>(ParameterId::Name);
    for (const auto& [attribute, field] : kAttributes) {
      if (!text::EqualsNoCase(name, attribute)) continue;
      const std::string value = parameter.Call<std::string>(ParameterId::Value);
      const std::vector<std::string> parts = CommaParts(value);
      // A list with one value per bit is spread over the bit links by name, for example FPGA_SLEW
      // "FAST,SLOW" on a 2-bit port; any other value goes whole to lastLink only.
      if (!bitNames.empty() && parts.size() == bitNames.size()) {
        for (std::size_t i = 0; i < parts.size(); ++i)
          if (TScanPinLink* link = FPanel.ScanPinLinks_ByFPGAPortName().Find(bitNames[i])) link->*field = parts[i];
      } else {
        lastLink.*field = value;
      }
    }
  }
}

void TDesignCrossProbing::LinkComponentPins(const THostObject& component) {
  const std::int32_t pins = component.CallIfAssigned<std::int32_t>(ComponentId::PinCount);
  for (std::int32_t i = 0; i < pins; ++i) {
    const THostObject pin = Child(component, ComponentId::PinByIndex, i);
    if (!pin.Assigned()) continue;
    TScanPinLink* link = FindLinkByDesignator(pin.Call<std::string>(NetItemId::PinDesignator));
    if (link == nullptr) continue;
    // The PCB net name is recorded even when no net link is made below.
    link->NetName_PCB = pin.Call<std::string>(NetItemId::NetName);
    THostObject net = Child(pin, NetItemId::Net);
    // The pin's top-level net, when there is one, replaces its own net.
    if (const THostObject top = Child(pin, NetItemId::TopLevelNet); top.Assigned()) net = top;
    if (net.Assigned() && ValidToLinkToNet(*link, net)) AddNetLink(*link, net, -1, eNetLink_Wire);
  }
}

// A pin may be linked when it is no power or ground pin and, on a board, the net reaches more
// than one pad; on a schematic, the net has an object other than the supply names GND and VCC.
bool TDesignCrossProbing::ValidToLinkToNet(const TScanPinLink& link, const THostObject& net) {
  if (IsPowerOrGround(link)) return false;
  const THostObject document = Child(net, NetId::Document);
  if (text::EqualsNoCase(document.CallIfAssigned<std::string>(DocumentId::Kind), kBoardDocumentKind))
    return net.Call<std::int32_t>(NetId::BoardCount) > 1;
  const std::int32_t objects = net.Call<std::int32_t>(NetId::ObjectCount);
  for (std::int32_t i = 0; i < objects; ++i) {
    const THostObject object = Child(net, NetId::ObjectByIndex, i);
    if (!object.Assigned()) continue;
    const std::string name = object.Call<std::string>(NetItemId::Name);
    // GND and VCC are matched ignoring case; a net whose objects are all supply names or excluded
    // from validity is refused.
    if (!text::EqualsNoCase(name, "GND") && !text::EqualsNoCase(name, "VCC") &&
        !object.Call<bool>(NetItemId::ExcludedFromValidity))
      return true;
  }
  return false;
}

void TDesignCrossProbing::AddNetLink(TScanPinLink& link, const THostObject& net, std::int32_t bitIndex,
                                     TNetLinkKind kind, const THostObject& port) {
  // Each net link is owned by its scan pin link.
  link.NetLinks.push_back(std::make_unique<TNetLink>(link, net, bitIndex, kind, port));
  if (kind == eNetLink_Wire) {
    // A wire that is one bit of a bus also gets a bus link carrying that bit number. Only wires do
    // this, so bus links never add further links.
    const std::int32_t bit = net.Call<std::int32_t>(NetId::BitNumber);
    const THostObject bus = Child(net, NetId::BusNet);
    if (bit >= 0 && bus.Assigned()) link.NetLinks.push_back(std::make_unique<TNetLink>(link, bus, bit, eNetLink_Bus));
  }
  // Documents are collected from the net passed in only, not from the extra bus net.
  AddDocumentLinksOf(net);
}

void TDesignCrossProbing::AddDocumentLinksOf(const THostObject& net) {
  const std::int32_t items = net.Call<std::int32_t>(NetId::ItemCount);
  for (std::int32_t i = 0; i < items; ++i) {
    const THostObject document = Child(Child(net, NetId::ItemByIndex, i), NetItemId::Document);
    if (!document.Assigned()) continue;
    const std::string path = DocumentPath(document);
    // Paths already indexed are skipped, keeping one TDocumentLink per document path however many
    // nets reach it.
    if (FDocumentLinkIndex.Find(path) != nullptr) continue;
    FDocumentLinks.push_back(std::make_unique<TDocumentLink>(document));
    FDocumentLinkIndex.Add(path, FDocumentLinks.back().get());
  }
}

void TDesignCrossProbing::DropAllLinks() {
  for (const auto& link : FPanel.ScanPinLinks_UnSorted()) link->ClearNetLinks();
  // The index holds raw pointers into FDocumentLinks, so it is cleared before the objects it
  // points to.
  FDocumentLinkIndex.Clear();
  FDocumentLinks.clear();
}

bool TDesignCrossProbing::HasNetLinkOn(const TScanPinLink& link, IDispatch* net) const {
  for (const auto& netLink : link.NetLinks)
    if (net != nullptr && netLink->TargetNet().Dispatch() == net) return true;
  return false;
}

// ---- Live values ----

void TDesignCrossProbing::UpdateDocuments(const std::vector<TScanPinLink*>& wentLow,
                                          const std::vector<TScanPinLink*>& wentHigh) {
  // Every linked document receives every net link of the low pins, then of the high pins; D
  // documents and N net links give D times N updates.
  for (const auto& item : FDocumentLinkIndex) {
    for (const std::vector<TScanPinLink*>* pins : {&wentLow, &wentHigh})
      for (const TScanPinLink* link : *pins)
        for (const auto& netLink : link->NetLinks) netLink->PerformUpdate(*item.Object);
  }
}

void TDesignCrossProbing::RefreshBoardDocument() {
  if (FBoardLevelPCBDocument.Assigned())
    BoardServer().CallIfAssigned(PCBServerId::Refresh, DocumentPath(FBoardLevelPCBDocument));
}

void TDesignCrossProbing::ResetLiveHighlight(TScanPinLink& link) {
  for (const auto& netLink : link.NetLinks) {
    const THostObject& net = netLink->TargetNet();
    // Nets whose document has no design data model are skipped.
    const THostObject model = DesignDataModelOfDocument(Child(net, NetId::Document));
    if (!model.Assigned()) continue;
    WithinDesignUpdate(model, [&] {
      // A net found as a board object has its live highlight set to 0 and returns early. Otherwise
      // each of the net's items that is found in the model has its live text emptied.
      const THostObject board = FindDesignObject(model, net.Call<std::string>(NetId::DesignModelId));
      if (board.Assigned()) {
        board.Call(PCBNetId::SetLiveHighlight, 0);
        return;
      }
      const std::int32_t items = net.Call<std::int32_t>(NetId::ItemCount);
      for (std::int32_t i = 0; i < items; ++i) {
        const THostObject item = Child(net, NetId::ItemByIndex, i);
        const THostObject found =
            item.Assigned() ? FindDesignObject(model, item.Call<std::string>(NetItemId::DesignModelId)) : THostObject();
        if (found.Assigned()) found.Call(SchObjectId::SetLiveText, std::string());
      }
    });
  }
}

void TDesignCrossProbing::LiveModeChanged(bool on) {
  if (!FBoardLevelPCBDocument.Assigned()) return;
  const THostObject server = BoardServer();
  const std::string path = DocumentPath(FBoardLevelPCBDocument);
  if (on) {
    server.CallIfAssigned(PCBServerId::LiveModeOn, path);
  } else {
    // Switching off also refreshes the PCB document after LiveModeOff.
    server.CallIfAssigned(PCBServerId::LiveModeOff, path);
    server.CallIfAssigned(PCBServerId::Refresh, path);
  }
}

// ---- Document notifications ----

bool TDesignCrossProbing::IsDesignProjectKind(const std::string& kind) const {
  return text::EqualsNoCase(kind, "FPGAPROJECT") || text::EqualsNoCase(kind, "PCBPROJECT") ||
         text::EqualsNoCase(kind, kEmbeddedProjectKind);
}

void TDesignCrossProbing::ReceiveDocumentNotification(TComPtr<IDispatch> notification) {
  // Notifications that arrive while the panel ignores them are dropped. The guard taken below
  // stays in scope for the whole handling.
  if (FPanel.IgnoreNotifications()) return;
  const TNotification note(notification);
  const THostObject data(note.Data());
  const THostObject document = Child(data, DocumentNotificationId::Document);
  // A notification with no document returns before the guard is taken.
  if (!document.Assigned()) return;
  const THardDevicePinsPanel::TIgnoringNotifications ignoring(FPanel);
  HandleDocumentNotification(note.Code(), document);
}

void TDesignCrossProbing::HandleDocumentNotification(std::int32_t code, const THostObject& document) {
  const std::string kind = document.Call<std::string>(NotifiedDocumentId::Kind);
  const std::string path = document.Call<std::string>(NotifiedDocumentId::Path);
  // A document that is no project is classified by the project that owns it.
  auto owningProjectPath = [&]() -> std::string {
    // A project is its own owner. Any other document is looked up in the workspace by path, and a
    // document that is not found gives an empty path.
    if (IsDesignProjectKind(kind)) return path;
    const THostObject found(HostWorkspace().CallIfAssigned<TComPtr<IDispatch>>(WorkspaceId::DocumentByPath, path));
    return Child(found, DocumentId::Project).CallIfAssigned<std::string>(ProjectId::FullPath);
  };
  auto isDesignProject = [&](const std::string& projectPath) {
    // An empty path never counts. A notified project kind counts directly; otherwise the owning
    // project's kind is checked.
    return !projectPath.empty() &&
           (IsDesignProjectKind(kind) ? true : IsDesignProjectKind(HostClient().DocumentKind(projectPath)));
  };
  auto isLinkedProject = [&](const std::string& projectPath) {
    const std::string fpga = FFPGALevelProject.CallIfAssigned<std::string>(ProjectId::FullPath);
    const std::string board = FBoardLevelProject.CallIfAssigned<std::string>(ProjectId::FullPath);
    // An unassigned project gives an empty path and so never matches.
    return (!fpga.empty() && text::EqualsNoCase(fpga, projectPath)) ||
           (!board.empty() && text::EqualsNoCase(board, projectPath));
  };
  // Drops the links when the notified project is the FPGA-level or the board-level one.
  auto dropForProject = [&](bool refindFirst) {
    const std::string projectPath = owningProjectPath();
    if (!isDesignProject(projectPath)) return false;
    // When links are not set up, the FPGA level is found again first, so isLinkedProject compares
    // against the current project.
    if (refindFirst && !LinksSetUp()) FindFPGALevel();
    if (isLinkedProject(projectPath)) FPanel.DropAllLinks();
    return true;
  };
  switch (code) {
    case kNotification_ProjectChanged:
      // True means the project is a design project even if it is not linked; a rebuild follows
      // only when the panel reports that one is required.
      if (dropForProject(true) && FPanel.RebuildRequired()) FPanel.Rebuild();
      return;
    case kNotification_ProjectLinksChanged:
      dropForProject(false);
      return;
    case kNotification_DocumentChanged:
    case kNotification_DocumentReplaced:
      // A changed schematic or board document that the links already reach drops all links; any
      // other document falls back to its owning project.
      if ((text::EqualsNoCase(kind, kSchematicDocumentKind) || text::EqualsNoCase(kind, kBoardDocumentKind)) &&
          FDocumentLinkIndex.Find(path) != nullptr)
        FPanel.DropAllLinks();
      else
        dropForProject(false);
      return;
    case kNotification_BoardChanged:
      // Board changes count only for a PCB document owned by the current board-level project.
      if (text::EqualsNoCase(kind, kBoardDocumentKind) && FBoardLevelProject.Assigned() &&
          text::EqualsNoCase(owningProjectPath(), FBoardLevelProject.Call<std::string>(ProjectId::FullPath)))
        FPanel.DropAllLinks();
      return;
    default:
      return;
  }
}
