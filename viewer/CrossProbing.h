// TCrossProbing: where the pins panel meets the design documents — the nets its pins reach on
// schematic and board documents, and the part's symbol and footprint previews. The panel calls
// these at the moments named below; this base has no document links and does nothing, and the
// document links are made by a class derived from it.
#pragma once

#include <string>
#include <vector>

#include "host/ComPtr.h"
#include "viewer/PartPreviews.h"

class TScanPinLink;

class TCrossProbing {
 public:
  virtual ~TCrossProbing() = default;

  // A sampling pass: the pins whose value changed since the last pass, in entity order, are
  // written onto every linked document (the low ones first), then a board document is refreshed.
  virtual void UpdateDocuments(const std::vector<TScanPinLink*>& wentLow, const std::vector<TScanPinLink*>& wentHigh) {
    (void)wentLow;
    (void)wentHigh;
  }
  virtual void RefreshBoardDocument() {}
  // Live update of one pin, or of all, switched off: its nets lose their live highlight.
  virtual void ResetLiveHighlight(TScanPinLink& link) { (void)link; }
  // "Live Update" switched on or off: the board server is told with a board document.
  virtual void LiveModeChanged(bool on) { (void)on; }
  // The net links of a pin on `net` (same object), for LiveUpdateNet.
  virtual bool HasNetLinkOn(const TScanPinLink& link, IDispatch* net) const {
    (void)link;
    (void)net;
    return false;
  }

  // Previews. Pin lists are numeric pin numbers separated by ",". This base hands them to the
  // part's previews once the panel has attached them.
  void AttachPreviews(TPartPreviews* previews) { FPreviews = previews; }
  TPartPreviews* Previews() const { return FPreviews; }
  virtual void HighlightSymbolPins(const std::string& pins) {
    if (FPreviews != nullptr) FPreviews->HighlightSymbolPins(pins);
  }
  virtual void HighlightFootprintPins(const std::string& pins) {
    if (FPreviews != nullptr) FPreviews->HighlightFootprintPins(pins);
  }
  virtual void ShowOnlyPins(const std::string& pins) {
    if (FPreviews != nullptr) FPreviews->ShowOnlyPins(pins);
  }
  // Selected pins shown in the symbol view, the footprint preview, or both.
  virtual void ShowPinsAsSelected(const std::string& pins, bool inSymbol, bool inFootprint) {
    if (FPreviews != nullptr) FPreviews->ShowPinsAsSelected(pins, inSymbol, inFootprint);
  }
  // The part or its pins changed: the previews look the part up again and redraw.
  virtual void RefreshPreviews() {
    if (FPreviews != nullptr) FPreviews->LookUpAgain();
  }
  // "Auto Install Component Library " was ticked or unticked.
  virtual void InstallLibraryChanged() {
    if (FPreviews != nullptr) FPreviews->InstallLibraryChanged();
  }

  // Links to the design: dropped when the project changes, made again by a rebuild after the
  // panel has built its scan pin links.
  virtual void DropAllLinks() {}
  virtual void LinkDesign(const std::string& projectPath, const std::string& target) {
    (void)projectPath;
    (void)target;
  }
  // "Rebuild Links": the next rebuild asks the board projects for their components again.
  virtual void RequestComponentListRefresh() {}
  // The FPGA project's schematic must be linked again before a rebuild.
  virtual bool SchematicRelinkRequired() const { return false; }
  virtual void RelinkSchematic() {}
  // A "korvane.zed.document" notification.
  virtual void ReceiveDocumentNotification(TComPtr<IDispatch> notification) { (void)notification; }

 private:
  TPartPreviews* FPreviews = nullptr;
};
