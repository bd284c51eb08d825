/*
 * Implements the simulated design objects declared in SimDesign.h. Each class's DispatchOwn maps
 * contract ids to private accessors through a static TDispatchTable. Indexed lookups share
 * ElementAt, which throws EArgumentError when the index is out of range. Live-text and
 * live-highlight setters keep the value on the object and also pass it to RecordWrite, which logs
 * it in the TSimLiveValues that the object's place shares with its project's data model. Nets
 * create their wires and objects, and components create their pins.
 */
#include "hostsim/SimDesign.h"

#include "host/QuillError.h"
#include "host/contract/Design.h"
#include "hostsim/SimDocument.h"

namespace {

// A null object yields an empty pointer rather than a failure, so unset links such as a missing
// net or bus read as empty.
template <class T>
TComPtr<IDispatch> DispatchOf(T* object) {
  return object != nullptr ? TComPtr<IDispatch>(object->AsDispatch()) : TComPtr<IDispatch>();
}

// Any index below 0 or at or past the list size throws. For example, with 3 pins, index 3 gives
// "no pin 3".
template <class T>
TComPtr<IDispatch> ElementAt(const std::vector<T>& list, std::int32_t index, const char* what) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    throw EArgumentError(std::string("no ") + what + " " + std::to_string(index));
  const T& element = list[static_cast<std::size_t>(index)];
  // Lists of raw pointers, such as net items and bit nets, go through DispatchOf, so a null entry
  // yields empty; owned elements go through AsDispatchPtr.
  if constexpr (std::is_pointer_v<T>) return DispatchOf(element);
  else return AsDispatchPtr(element);
}

// A place with no Live pointer records nothing, but the caller has already stored the value on the
// object itself.
void RecordWrite(const TSimDesignPlace& place, TSimLiveWrite write) {
  if (!place.Live) return;
  // The document name is left empty when the place has no document.
  write.Document = place.Document != nullptr ? place.Document->FileNameText() : std::string();
  write.Object = place.Name;
  write.Id = place.Id;
  // The maps keep only the last value per id, while Writes keeps each write. Two texts written to
  // one id leave one Texts entry and two Writes entries.
  if (write.IsHighlight) place.Live->Highlights[place.Id] = write.Highlight;
  else place.Live->Texts[place.Id] = write.Text;
  place.Live->Writes.push_back(std::move(write));
}

}  // namespace

bool TSimParameter::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  // The table is built once on first use and then shared by every parameter.
  static const TDispatchTable<TSimParameter> table{
      {ParameterId::Name, Op<&TSimParameter::Name>},
      {ParameterId::Value, Op<&TSimParameter::Value>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

// ---- Net items ----

bool TSimNetItem::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimNetItem> table{
      {NetItemId::Name, Op<&TSimNetItem::Name>},
      {NetItemId::NetName, Op<&TSimNetItem::NetName>},
      {NetItemId::DirectionText, Op<&TSimNetItem::DirectionText>},
      {NetItemId::PinDesignator, Op<&TSimNetItem::PinDesignator>},
      {NetItemId::Net, Op<&TSimNetItem::Net>},
      {NetItemId::TopLevelNet, Op<&TSimNetItem::TopLevelNet>},
      {NetItemId::Document, Op<&TSimNetItem::Document>},
      {NetItemId::DesignModelId, Op<&TSimNetItem::DesignModelId>},
      {NetItemId::FirstBit, Op<&TSimNetItem::FirstBit>},
      {NetItemId::BitOrder, Op<&TSimNetItem::BitOrder>},
      {NetItemId::Width, Op<&TSimNetItem::Width>},
      {NetItemId::BaseName, Op<&TSimNetItem::BaseName>},
      {NetItemId::ParameterCount, Op<&TSimNetItem::ParameterCount>},
      {NetItemId::ParameterByIndex, Op<&TSimNetItem::ParameterByIndex>},
      {NetItemId::ExcludedFromValidity, Op<&TSimNetItem::ExcludedFromValidity>},
      {SchObjectId::LiveText, Op<&TSimNetItem::LiveText>},
      {SchObjectId::SetLiveText, Op<&TSimNetItem::SetLiveText>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

void TSimNetItem::AddParameter(std::string name, std::string value) {
  FParameters.push_back(MakeObject<TSimParameter>(LogPtr(), std::move(name), std::move(value)));
}

// Stays empty until a net is linked, which the loader does only after the whole file is read.
std::string TSimNetItem::NetName() { return FNet != nullptr ? FNet->Place().Name : std::string(); }

TComPtr<IDispatch> TSimNetItem::Net() { return DispatchOf(FNet); }

// Falls back to the item's own net when no top-level net was set.
TComPtr<IDispatch> TSimNetItem::TopLevelNet() { return DispatchOf(FTopLevelNet != nullptr ? FTopLevelNet : FNet); }

TComPtr<IDispatch> TSimNetItem::Document() { return DispatchOf(FPlace.Document); }

TComPtr<IDispatch> TSimNetItem::ParameterByIndex(std::int32_t index) {
  return ElementAt(FParameters, index, "parameter");
}

void TSimNetItem::SetLiveText(std::string text) {
  // Copies text before it is moved into the write, so both the object and the log keep it.
  FLiveText = text;
  TSimLiveWrite write;
  write.Text = std::move(text);
  RecordWrite(FPlace, std::move(write));
}

// ---- Nets ----

bool TSimNet::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimNet> table{
      {NetId::ItemCount, Op<&TSimNet::ItemCount>},
      {NetId::ItemByIndex, Op<&TSimNet::ItemByIndex>},
      {NetId::WireCount, Op<&TSimNet::WireCount>},
      {NetId::WireByIndex, Op<&TSimNet::WireByIndex>},
      {NetId::ObjectCount, Op<&TSimNet::ObjectCount>},
      {NetId::ObjectByIndex, Op<&TSimNet::ObjectByIndex>},
      {NetId::BoardCount, Op<&TSimNet::BoardCount>},
      {NetId::BitCount, Op<&TSimNet::BitCount>},
      {NetId::BitNetByIndex, Op<&TSimNet::BitNetByIndex>},
      {NetId::BitNumber, Op<&TSimNet::BitNumber>},
      {NetId::BusNet, Op<&TSimNet::BusNet>},
      {NetId::Document, Op<&TSimNet::Document>},
      {NetId::DesignModelId, Op<&TSimNet::DesignModelId>},
      {PCBNetId::SetLiveHighlight, Op<&TSimNet::SetLiveHighlight>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TSimNetItem& TSimNet::AddWire(TSimDesignPlace place) {
  FWires.push_back(MakeObject<TSimNetItem>(LogPtr(), "Wire", std::move(place)));
  // Links the wire back to this net, so its NetName and Net answer without any later resolution
  // step.
  FWires.back()->SetNet(this);
  return *FWires.back();
}

TSimNetItem& TSimNet::AddObject(TSimDesignPlace place) {
  FObjects.push_back(MakeObject<TSimNetItem>(LogPtr(), "SchObject", std::move(place)));
  FObjects.back()->SetNet(this);
  return *FObjects.back();
}

// Also stamps the bit net with its number and this bus. The bit is not owned here, and if it is
// added to a second bus, the last bus wins.
void TSimNet::AddBit(TSimNet* bit, std::int32_t number) {
  FBits.push_back(bit);
  bit->FBitNumber = number;
  bit->FBusNet = this;
}

TComPtr<IDispatch> TSimNet::ItemByIndex(std::int32_t index) { return ElementAt(FItems, index, "item"); }
TComPtr<IDispatch> TSimNet::WireByIndex(std::int32_t index) { return ElementAt(FWires, index, "wire"); }
TComPtr<IDispatch> TSimNet::ObjectByIndex(std::int32_t index) { return ElementAt(FObjects, index, "object"); }
TComPtr<IDispatch> TSimNet::BitNetByIndex(std::int32_t index) { return ElementAt(FBits, index, "bit net"); }
TComPtr<IDispatch> TSimNet::BusNet() { return DispatchOf(FBusNet); }
TComPtr<IDispatch> TSimNet::Document() { return DispatchOf(FPlace.Document); }

void TSimNet::SetLiveHighlight(std::int32_t value) {
  FHighlight = value;
  TSimLiveWrite write;
  write.IsHighlight = true;
  write.Highlight = value;
  RecordWrite(FPlace, std::move(write));
}

// ---- Components ----

bool TSimComponent::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimComponent> table{
      {ComponentId::PinCount, Op<&TSimComponent::PinCount>},
      {ComponentId::PinByIndex, Op<&TSimComponent::PinByIndex>},
      {ComponentId::Designator, Op<&TSimComponent::Designator>},
      {ComponentId::LibraryReference, Op<&TSimComponent::LibraryReference>},
      {ComponentId::LinkedSourcePath, Op<&TSimComponent::LinkedSourcePath>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

// Unlike AddWire and AddObject, this sets no net; the pin's net is linked later from its net=
// option.
TSimNetItem& TSimComponent::AddPin(TSimDesignPlace place) {
  FPins.push_back(MakeObject<TSimNetItem>(LogPtr(), "Pin", std::move(place)));
  return *FPins.back();
}

TComPtr<IDispatch> TSimComponent::PinByIndex(std::int32_t index) { return ElementAt(FPins, index, "pin"); }

// ---- Design data model ----

bool TSimDesignDataModel::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimDesignDataModel> table{
      {DesignDataModelId::BeginUpdate, Op<&TSimDesignDataModel::BeginUpdate>},
      {DesignDataModelId::EndUpdate, Op<&TSimDesignDataModel::EndUpdate>},
      {DesignDataModelId::FindObject, Op<&TSimDesignDataModel::FindObject>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

// An unknown id returns an empty pointer instead of failing.
TComPtr<IDispatch> TSimDesignDataModel::FindObject(std::string id) {
  const auto it = FObjects.find(id);
  return it != FObjects.end() ? DispatchOf(it->second) : TComPtr<IDispatch>();
}
