// TPartPreviews: the symbol and footprint previews of the pins panel's part, each in its
// collapsible section together with a not-found panel. It looks the part up in the host's
// integrated libraries (installing the part's library first when the panel asks for it), draws
// what it found, and otherwise tells which library to install; a click on that text, or ticking
// the panel's install box, tries again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "viewer/PCBFootprintPainter.h"
#include "viewer/SchComponentPainter.h"

namespace widgets {
class TCollapsibleSection;
class TPanel;
}  // namespace widgets

// What the previews ask the pins panel.
struct TPreviewSource {
  // The library reference (the device name), the device's library name and vendor name.
  std::function<std::string()> LibraryReference;
  std::function<std::string()> LibraryName;
  std::function<std::string()> VendorName;
  // "Auto Install Component Library " and "Hide Unassigned I/O Pins".
  std::function<bool()> InstallLibrary;
  std::function<bool()> HideUnassigned;
  // (numeric pin number, design name) of every pin placed on a design port.
  std::function<std::vector<std::pair<std::string, std::string>>()> AssignedPins;
  // The panel's object the previews report selections to.
  IDispatch* Listener = nullptr;
};

class TPartPreviews {
 public:
  TPartPreviews(widgets::TCollapsibleSection& symbolSection, widgets::TCollapsibleSection& footprintSection,
                TPreviewSource source);

  // Looks up what is not yet known, then shows the symbol and the footprint or their texts.
  void Refresh();
  // Forgets what was found and refreshes.
  void LookUpAgain();
  // The install box was ticked: a not-found text showing means another try.
  void InstallLibraryChanged();

  void HighlightSymbolPins(const std::string& pins) { FSymbol.HighlightPins(pins); }
  void HighlightFootprintPins(const std::string& pins) { FFootprint.HighlightPins(pins); }
  void ShowOnlyPins(const std::string& pins);
  void ShowPinsAsSelected(const std::string& pins, bool inSymbol, bool inFootprint);

  TSchComponentPainter& SymbolPainter() { return FSymbol; }
  TPCBFootprintPainter& FootprintPainter() { return FFootprint; }
  widgets::TPanel& SymbolNotFound() const { return *FSymbolNotFound; }
  widgets::TPanel& FootprintNotFound() const { return *FFootprintNotFound; }
  const std::string& SymbolLibraryPath() const { return FSchLibraryPath; }

  static std::string SymbolNotFoundText(const std::string& reference, const std::string& libraryName);
  static std::string FootprintNotFoundText(const std::string& reference, const std::string& libraryName);

 private:
  widgets::TPanel& AddNotFoundPanel(widgets::TCollapsibleSection& section, const std::string& name);
  void LookUp();
  void InstallLibraryFile(const std::string& libraryName) const;
  void ShowSymbol();
  void ShowFootprint();
  // The pins with a design name when "Hide Unassigned I/O Pins" is on; empty otherwise.
  bool AssignedPinsOnly(std::string& pins) const;
  std::string RenameParameters() const;

  TPreviewSource FSource;
  TSchComponentPainter FSymbol;
  TPCBFootprintPainter FFootprint;
  widgets::TPanel* FSymbolNotFound;
  widgets::TPanel* FFootprintNotFound;
  std::string FLibraryReference;
  std::string FLibraryName;
  std::string FSchLibraryPath;
  std::string FFoundLibrary;
  std::string FFootprintName;
  std::string FFootprintDataFile;
};
