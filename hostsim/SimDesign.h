// The simulated design objects of the host's projects: parameters, net items (ports, component
// pins, wires and other schematic objects), nets (with bus bits), components, and the design
// data model of a project, which finds objects by their design-model id and records every live
// text and live highlight the plug-in writes on them. Documents own their nets, ports and
// components; references between design objects are plain pointers inside one document.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/SimObject.h"

class TSimDocument;
class TSimNet;

// One live text or live highlight written on a design object, in the order written.
struct TSimLiveWrite {
  std::string Document;  // the document's file name
  std::string Object;    // the object's name
  std::string Id;        // its design-model id
  bool IsHighlight = false;
  std::string Text;
  std::int32_t Highlight = 0;
};

// What a project's design data model has recorded: the last live text and live highlight of
// each design-model id, and every write in order.
struct TSimLiveValues {
  std::map<std::string, std::string> Texts;
  std::map<std::string, std::int32_t> Highlights;
  std::vector<TSimLiveWrite> Writes;
};

// What every design object knows: its name, design-model id, document and where its live
// values are recorded (the data model of its document's project).
struct TSimDesignPlace {
  std::string Name;
  std::string Id;
  TSimDocument* Document = nullptr;
  std::shared_ptr<TSimLiveValues> Live;
};

class TSimParameter : public TSimObject {
 public:
  TSimParameter(std::shared_ptr<THostEventLog> log, std::string name, std::string value)
      : TSimObject(std::move(log), "Parameter"), FName(std::move(name)), FValue(std::move(value)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::string Name() { return FName; }
  std::string Value() { return FValue; }
  std::string FName;
  std::string FValue;
};

// The shape of a bus port: first bit number, order (1 ascending), width and base name.
struct TSimBusShape {
  std::int32_t FirstBit = 0;
  std::int32_t Order = 1;
  std::int32_t Width = 1;
  std::string BaseName;
};

// A port, component pin, wire or other schematic object. As a schematic object it carries a
// live text.
class TSimNetItem : public TSimObject {
 public:
  TSimNetItem(std::shared_ptr<THostEventLog> log, std::string objectName, TSimDesignPlace place)
      : TSimObject(std::move(log), std::move(objectName)), FPlace(std::move(place)) {}

  const TSimDesignPlace& Place() const { return FPlace; }
  void SetNet(TSimNet* net) { FNet = net; }
  void SetTopLevelNet(TSimNet* net) { FTopLevelNet = net; }
  TSimNet* NetOf() const { return FNet; }
  void SetDirection(std::string direction) { FDirection = std::move(direction); }
  void SetPinDesignator(std::string designator) { FPinDesignator = std::move(designator); }
  void SetBus(TSimBusShape bus) { FBus = std::move(bus); }
  void SetExcludedFromValidity(bool excluded) { FExcluded = excluded; }
  void AddParameter(std::string name, std::string value);
  const std::string& CurrentLiveText() const { return FLiveText; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::string Name() { return FPlace.Name; }
  std::string NetName();
  std::string DirectionText() { return FDirection; }
  std::string PinDesignator() { return FPinDesignator; }
  TComPtr<IDispatch> Net();
  TComPtr<IDispatch> TopLevelNet();
  TComPtr<IDispatch> Document();
  std::string DesignModelId() { return FPlace.Id; }
  std::int32_t FirstBit() { return FBus.FirstBit; }
  std::int32_t BitOrder() { return FBus.Order; }
  std::int32_t Width() { return FBus.Width; }
  std::string BaseName() { return FBus.BaseName.empty() ? FPlace.Name : FBus.BaseName; }
  std::int32_t ParameterCount() { return static_cast<std::int32_t>(FParameters.size()); }
  TComPtr<IDispatch> ParameterByIndex(std::int32_t index);
  bool ExcludedFromValidity() { return FExcluded; }
  std::string LiveText() { return FLiveText; }
  void SetLiveText(std::string text);

  TSimDesignPlace FPlace;
  TSimNet* FNet = nullptr;
  TSimNet* FTopLevelNet = nullptr;
  std::string FDirection;
  std::string FPinDesignator;
  TSimBusShape FBus;
  bool FExcluded = false;
  std::vector<TComPtr<TSimParameter>> FParameters;
  std::string FLiveText;
};

// A net of a document. Its wires and objects are owned by it; its items (ports and pins) and
// bit nets belong to the document. On a board document it carries a live highlight.
class TSimNet : public TSimObject {
 public:
  TSimNet(std::shared_ptr<THostEventLog> log, TSimDesignPlace place)
      : TSimObject(std::move(log), "Net"), FPlace(std::move(place)) {}

  const TSimDesignPlace& Place() const { return FPlace; }
  void AddItem(TSimNetItem* item) { FItems.push_back(item); }
  TSimNetItem& AddWire(TSimDesignPlace place);
  TSimNetItem& AddObject(TSimDesignPlace place);
  // Makes `bit` bit `number` of this bus net.
  void AddBit(TSimNet* bit, std::int32_t number);
  void SetBoardCount(std::int32_t count) { FBoardCount = count; }
  const std::vector<TComPtr<TSimNetItem>>& Wires() const { return FWires; }
  const std::vector<TComPtr<TSimNetItem>>& Objects() const { return FObjects; }
  std::int32_t CurrentLiveHighlight() const { return FHighlight; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::int32_t ItemCount() { return static_cast<std::int32_t>(FItems.size()); }
  TComPtr<IDispatch> ItemByIndex(std::int32_t index);
  std::int32_t WireCount() { return static_cast<std::int32_t>(FWires.size()); }
  TComPtr<IDispatch> WireByIndex(std::int32_t index);
  std::int32_t ObjectCount() { return static_cast<std::int32_t>(FObjects.size()); }
  TComPtr<IDispatch> ObjectByIndex(std::int32_t index);
  std::int32_t BoardCount() { return FBoardCount; }
  std::int32_t BitCount() { return static_cast<std::int32_t>(FBits.size()); }
  TComPtr<IDispatch> BitNetByIndex(std::int32_t index);
  std::int32_t BitNumber() { return FBitNumber; }
  TComPtr<IDispatch> BusNet();
  TComPtr<IDispatch> Document();
  std::string DesignModelId() { return FPlace.Id; }
  void SetLiveHighlight(std::int32_t value);

  TSimDesignPlace FPlace;
  std::vector<TSimNetItem*> FItems;
  std::vector<TComPtr<TSimNetItem>> FWires;
  std::vector<TComPtr<TSimNetItem>> FObjects;
  std::vector<TSimNet*> FBits;
  std::int32_t FBitNumber = -1;
  TSimNet* FBusNet = nullptr;
  std::int32_t FBoardCount = 0;
  std::int32_t FHighlight = 0;
};

class TSimComponent : public TSimObject {
 public:
  TSimComponent(std::shared_ptr<THostEventLog> log, std::string designator, std::string libraryReference,
                std::string linkedSource)
      : TSimObject(std::move(log), "Component"),
        FDesignator(std::move(designator)),
        FLibraryReference(std::move(libraryReference)),
        FLinkedSource(std::move(linkedSource)) {}

  const std::string& DesignatorText() const { return FDesignator; }
  TSimNetItem& AddPin(TSimDesignPlace place);
  const std::vector<TComPtr<TSimNetItem>>& Pins() const { return FPins; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::int32_t PinCount() { return static_cast<std::int32_t>(FPins.size()); }
  TComPtr<IDispatch> PinByIndex(std::int32_t index);
  std::string Designator() { return FDesignator; }
  std::string LibraryReference() { return FLibraryReference; }
  std::string LinkedSourcePath() { return FLinkedSource; }

  std::string FDesignator;
  std::string FLibraryReference;
  std::string FLinkedSource;
  std::vector<TComPtr<TSimNetItem>> FPins;
};

// A project's design data model: finds the objects registered with it by design-model id and
// keeps the live values written on them.
class TSimDesignDataModel : public TSimObject {
 public:
  explicit TSimDesignDataModel(std::shared_ptr<THostEventLog> log)
      : TSimObject(std::move(log), "DesignDataModel"), FLive(std::make_shared<TSimLiveValues>()) {}

  const std::shared_ptr<TSimLiveValues>& LivePtr() const { return FLive; }
  const TSimLiveValues& Live() const { return *FLive; }
  void ClearLive() { *FLive = TSimLiveValues(); }
  // An object the model finds by `id` (the model does not own it: its document does).
  void Register(const std::string& id, TSimObject* object) { FObjects[id] = object; }
  std::int32_t BeginCount() const { return FBegins; }
  std::int32_t EndCount() const { return FEnds; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void BeginUpdate() { ++FBegins; }
  void EndUpdate() { ++FEnds; }
  TComPtr<IDispatch> FindObject(std::string id);

  std::shared_ptr<TSimLiveValues> FLive;
  std::map<std::string, TSimObject*> FObjects;
  std::int32_t FBegins = 0;
  std::int32_t FEnds = 0;
};
