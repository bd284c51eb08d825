// TSchComponentPainter: the part's schematic symbol in the pins panel, one tab per part of the
// library component ("Part A", "Part B" …, tabs at the bottom), each tab embedding a symbol view
// of the host's schematic editor. The views tell the pins panel when a person selects pins on
// them; the painter hands them the pins to draw, highlight, show, rename and show as selected.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/ComPtr.h"
#include "host/HostObject.h"

class TExternalFormComponent;
namespace widgets {
class TControl;
class TPageControl;
class TTabSheet;
}  // namespace widgets

class TSchComponentPainter {
 public:
  // `pinPanel` is the object registered with every symbol view as its pin selection listener.
  TSchComponentPainter(widgets::TControl* parent, IDispatch* pinPanel);
  // The views stop reporting to the panel, which goes too.
  ~TSchComponentPainter();
  TSchComponentPainter(const TSchComponentPainter&) = delete;
  TSchComponentPainter& operator=(const TSchComponentPainter&) = delete;

  // Makes one tab per part of the component found in that library (again only when the
  // component or library changes).
  void SetComponent(const std::string& componentName, const std::string& componentLibPath);
  void DrawComponentPart();
  // Pin lists are numeric pin numbers separated by ",".
  void HighlightPins(const std::string& pinNameList);
  void ShowAllPins();
  void ShowSpecifiedPinsOnly(const std::string& pinNameList);
  void ShowPinsAsSelected(const std::string& pinNameList);
  // A parameter string of numeric pin number = design port name.
  void RenameSpecifiedPins(const std::string& pinNamesParam);
  void Show();
  void Hide();

  std::int32_t PartCount() const { return FComponentPartCount; }
  widgets::TPageControl& TabSheetsHolder() const { return *FTabSheetsHolder; }

  // "Part " followed by A, B, … for part index 0, 1, …
  static std::string PartCaption(std::int32_t index);

 private:
  void ClearTabs();
  void UnregisterListener() const;
  void AddPartTab(const THostObject& schServer, std::int32_t index);
  template <class... A>
  void CallEveryView(TDispId id, const A&... args) const;

  std::string FComponentName;
  std::string FComponentLibPath;
  std::int32_t FComponentPartCount = 0;
  widgets::TPageControl* FTabSheetsHolder;
  std::vector<TExternalFormComponent*> FExternalFormComponentList;
  std::vector<widgets::TTabSheet*> FTabSheetList;
  widgets::TControl* FParent;
  IDispatch* PinPanel;
  bool FSchModuleLoaded = false;
};
