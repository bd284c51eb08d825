// TNetLink: one net a scan pin drives on a design document — a wire (or a single net) whose
// objects show the pin's value, or a bit of a bus whose objects show the bus value in
// hexadecimal. PerformUpdate writes the pin's value onto one linked document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/HostObject.h"
#include "host/contract/Design.h"

class TScanPinLink;
class TDocumentLink;

enum TNetLinkKind { eNetLink_Wire = 0, eNetLink_Bus = 1 };

// A live text read as a hexadecimal number: a leading "0X" (either case) is skipped; an empty
// text or one holding anything but hexadecimal digits reads as 0.
std::uint32_t ReadHexLiveText(std::string_view text);
// Upper-case hexadecimal of at least 4 digits.
std::string HexLiveText(std::uint32_t value);

// The design data model of the project that owns `document`, or none.
THostObject DesignDataModelOfDocument(const THostObject& document);
// The object the data model keeps under `id`, or none.
THostObject FindDesignObject(const THostObject& model, const std::string& id);
// Runs `work` between the data model's begin and end update.
template <class F>
void WithinDesignUpdate(const THostObject& model, F&& work);

class TNetLink {
 public:
  TNetLink(TScanPinLink& scanPinLink, THostObject targetNet, std::int32_t bitIndex, TNetLinkKind kind,
           THostObject port = {})
      : FScanPinLink(&scanPinLink),
        FTargetNet(std::move(targetNet)),
        FBitIndex(bitIndex),
        FFPGAProjectPort(std::move(port)),
        FNetLinkKind(kind) {}

  TScanPinLink& ScanPinLink() const { return *FScanPinLink; }
  const THostObject& TargetNet() const { return FTargetNet; }
  std::int32_t BitIndex() const { return FBitIndex; }
  const THostObject& FPGAProject_Port() const { return FFPGAProjectPort; }
  TNetLinkKind NetLinkKind() const { return FNetLinkKind; }

  // Writes the pin's current value onto `document` when one of the net's items lies on it.
  void PerformUpdate(const TDocumentLink& document) const;
  bool ExistsOnDocument(IDispatch* document) const;
  // Sets or clears this link's bit in the hexadecimal live text of `schObject`.
  void UpdateBusDisplayValue(const THostObject& schObject) const;
  void DeActivate() {}

 private:
  void UpdateSchematic(const THostObject& model) const;
  void UpdateBoard(const THostObject& model) const;
  void WriteValue(const THostObject& schObject) const;

  TScanPinLink* FScanPinLink;
  THostObject FTargetNet;
  std::int32_t FBitIndex;
  THostObject FFPGAProjectPort;
  TNetLinkKind FNetLinkKind;
};

template <class F>
void WithinDesignUpdate(const THostObject& model, F&& work) {
  model.Call(DesignDataModelId::BeginUpdate);
  try {
    work();
  } catch (...) {
    model.Call(DesignDataModelId::EndUpdate);
    throw;
  }
  model.Call(DesignDataModelId::EndUpdate);
}
