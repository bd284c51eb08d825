/*
 * Embeds the host's schematic symbol views in a bottom-tabbed page control, one tab per part of a
 * library component, and forwards pin display calls to every view. SetComponent loads the
 * schematic module once and rebuilds the tabs for a new component. Each new view gets the pin
 * panel registered as its listener. ClearTabs and the destructor take the panel away again by
 * registering an empty pointer. The holder list and the tab list grow together in AddPartTab and
 * are emptied together in ClearTabs.
 */
#include "viewer/SchComponentPainter.h"

#include "host/ExternalFormComponent.h"
#include "host/HostClient.h"
#include "host/contract/Design.h"
#include "host/contract/Servers.h"
#include "widgets/PageControl.h"

using namespace widgets;

namespace {
constexpr const char* kSchModule = "Sch";
constexpr const char* kSchServer = "SCH";
}  // namespace

TSchComponentPainter::TSchComponentPainter(TControl* parent, IDispatch* pinPanel)
    : FTabSheetsHolder(&parent->Add<TPageControl>("PageControl_SymbolParts")), FParent(parent), PinPanel(pinPanel) {
  FTabSheetsHolder->SetTabPosition(TTabPosition::Bottom);
  FTabSheetsHolder->SetAlign(TAlign::Client);
}

TSchComponentPainter::~TSchComponentPainter() {
  // A destructor must not throw, so any failure of the host calls is swallowed here.
  try {
    UnregisterListener();
  } catch (...) {
    // The host may be gone already; its views went with it.
  }
}

void TSchComponentPainter::UnregisterListener() const {
  // Each view that still exists is handed an empty listener in place of the panel.
  CallEveryView(SymbolViewId::RegisterPinSelectionListener, TComPtr<IDispatch>());
}

std::string TSchComponentPainter::PartCaption(std::int32_t index) {
  std::string letters;
  // A, B, … Z, then AA, AB, … as a spreadsheet names its columns.
  for (std::int32_t n = index + 1; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return "Part " + letters;
}

void TSchComponentPainter::SetComponent(const std::string& componentName, const std::string& componentLibPath) {
  // With the same component and library and tabs already present, nothing is rebuilt. If the last
  // attempt left no tabs, it is tried again.
  if (componentName == FComponentName && componentLibPath == FComponentLibPath && !FTabSheetList.empty()) return;
  if (!FSchModuleLoaded) {
    // The flag is set only after LoadModule returns, so a load that throws is attempted again on
    // the next call.
    HostClient().LoadModule(kSchModule);
    FSchModuleLoaded = true;
  }
  // Old tabs go, and the name and count are reset, before the server is asked. A missing server or
  // component therefore leaves no tabs and PartCount 0.
  ClearTabs();
  FComponentName = componentName;
  FComponentLibPath = componentLibPath;
  FComponentPartCount = 0;
  const THostObject schServer(HostClient().Module(kSchServer));
  if (!schServer.Assigned()) return;
  const TComPtr<IDispatch> component =
      schServer.Call<TComPtr<IDispatch>>(SchServerId::ComponentByName, componentName, componentLibPath);
  if (!component) return;
  FComponentPartCount = THostObject(component).Call<std::int32_t>(SchComponentId::PartCount);
  // The component is needed only for its part count and is handed back to the server at once.
  schServer.Call(SchServerId::ReleaseObject, component);
  for (std::int32_t i = 0; i < FComponentPartCount; ++i) AddPartTab(schServer, i);
  if (!FTabSheetList.empty()) FTabSheetsHolder->SetActivePageIndex(0);
}

void TSchComponentPainter::AddPartTab(const THostObject& schServer, std::int32_t index) {
  const std::string suffix = std::to_string(index + 1);
  // The name suffix is 1-based: index 0 gives TabSheet_Part1, captioned "Part A".
  TTabSheet& sheet = FTabSheetsHolder->AddPage("TabSheet_Part" + suffix, PartCaption(index));
  auto* holder = &sheet.Add<TExternalFormComponent>("ExternalFormComponent_Part" + suffix);
  holder->SetAlign(TAlign::Client);
  const TComPtr<IDispatch> view = schServer.Call<TComPtr<IDispatch>>(SchServerId::NewSymbolView);
  holder->SetExternalForm(view);
  // A null view gets no listener, but its holder and tab are still recorded.
  THostObject(view).CallIfAssigned(SymbolViewId::RegisterPinSelectionListener, TComPtr<IDispatch>(PinPanel));
  FTabSheetList.push_back(&sheet);
  FExternalFormComponentList.push_back(holder);
}

void TSchComponentPainter::ClearTabs() {
  // Views are unregistered first, while the holder list still reaches them.
  UnregisterListener();
  // Only the sheets are deleted. The holder list is merely cleared, since its entries were added
  // inside those sheets.
  for (TTabSheet* sheet : FTabSheetList) delete sheet;
  FTabSheetList.clear();
  FExternalFormComponentList.clear();
}

template <class... A>
void TSchComponentPainter::CallEveryView(TDispId id, const A&... args) const {
  for (const TExternalFormComponent* holder : FExternalFormComponentList)
    holder->ExternalForm().CallIfAssigned(id, args...);
}

void TSchComponentPainter::DrawComponentPart() {
  for (std::size_t i = 0; i < FExternalFormComponentList.size(); ++i)
    FExternalFormComponentList[i]->ExternalForm().CallIfAssigned(SymbolViewId::Draw, FComponentName, FComponentLibPath,
                                                                  static_cast<std::int32_t>(i + 1), true);
}

void TSchComponentPainter::HighlightPins(const std::string& pinNameList) {
  CallEveryView(SymbolViewId::HighlightPins, pinNameList, std::int32_t{255}, std::int32_t{0});
}
void TSchComponentPainter::ShowAllPins() { CallEveryView(SymbolViewId::ShowAllPins); }
void TSchComponentPainter::ShowSpecifiedPinsOnly(const std::string& pinNameList) {
  CallEveryView(SymbolViewId::ShowPinsOnly, pinNameList);
}
void TSchComponentPainter::ShowPinsAsSelected(const std::string& pinNameList) {
  CallEveryView(SymbolViewId::ShowPinsAsSelected, pinNameList);
}
void TSchComponentPainter::RenameSpecifiedPins(const std::string& pinNamesParam) {
  CallEveryView(SymbolViewId::RenamePins, pinNamesParam);
}
// Show and Hide switch only the page control's visibility; the views and tabs stay as they are.
void TSchComponentPainter::Show() { FTabSheetsHolder->SetVisible(true); }
void TSchComponentPainter::Hide() { FTabSheetsHolder->SetVisible(false); }
