// A symbol view of the simulated schematic editor: a host form the plug-in embeds that draws one
// part of a library component. It records what it is asked to draw, highlight, show, rename and
// show as selected; a test selects pins on it as a person would, which calls its listener.
#pragma once

#include <string>
#include <vector>

#include "hostsim/SimExternalForms.h"

class TSimSymbolView : public TSimExternalForm {
 public:
  TSimSymbolView(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimMessageWindows> windows)
      : TSimExternalForm(std::move(log), std::move(windows), "SymbolView", "Symbol") {}

  // The last draw: component name, library path and part number (from 1).
  const std::string& DrawnComponent() const { return FComponent; }
  const std::string& DrawnLibrary() const { return FLibrary; }
  std::int32_t DrawnPart() const { return FPart; }
  // The last list of each kind ("" before any).
  const std::string& Highlighted() const { return FHighlighted; }
  const std::string& ShownOnly() const { return FShownOnly; }
  const std::string& Renamed() const { return FRenamed; }
  const std::string& Selected() const { return FSelected; }
  // True after "show all" until the next "show only".
  bool ShowingAll() const { return FShowingAll; }
  bool HasListener() const { return static_cast<bool>(FListener); }
  // A person selects these pins (comma list) on the symbol: the listener hears it.
  void SelectPins(const std::string& pins);

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void Draw(std::string component, std::string library, std::int32_t part, bool) {
    FComponent = std::move(component);
    FLibrary = std::move(library);
    FPart = part;
  }
  void HighlightPins(std::string pins, std::int32_t, std::int32_t) { FHighlighted = std::move(pins); }
  void ShowSpecifiedPinsOnly(std::string pins) {
    FShownOnly = std::move(pins);
    FShowingAll = false;
  }
  void ShowAllPins() { FShowingAll = true; }
  void RenameSpecifiedPins(std::string names) { FRenamed = std::move(names); }
  void ShowPinsAsSelected(std::string pins) { FSelected = std::move(pins); }
  void RegisterPinSelectionListener(TComPtr<IDispatch> listener) { FListener = std::move(listener); }

  std::string FComponent, FLibrary;
  std::int32_t FPart = 0;
  std::string FHighlighted, FShownOnly, FRenamed, FSelected;
  bool FShowingAll = false;
  TComPtr<IDispatch> FListener;
};

// A library component the schematic server hands out for a (name, library path): its part count.
class TSimSchComponent : public TSimObject {
 public:
  TSimSchComponent(std::shared_ptr<THostEventLog> log, std::int32_t parts)
      : TSimObject(std::move(log), "SchComponent"), FParts(parts) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::int32_t GetPartCount() { return FParts; }
  std::int32_t FParts;
};
