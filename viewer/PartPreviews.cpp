/*
 * Shows the part's schematic symbol and footprint, or a clickable not-found text for each. The
 * constructor puts both painters and two hidden not-found panels into the sections' contents.
 * Refresh runs LookUp whenever any of the symbol path, footprint name or footprint data file is
 * missing, then shows both previews. LookUp asks the library manager for the symbol's library
 * path, which also reports the library it was found in, then the footprint name in that library,
 * then the footprint data file. The data file comes from the manager for an integrated library,
 * and otherwise is the found library's name with the footprint extension.
 */
#include "viewer/PartPreviews.h"

#include "host/HostEntryPoints.h"
#include "host/HostFolders.h"
#include "host/ParameterList.h"
#include "host/contract/Design.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "widgets/ExtCtrls.h"
#include "widgets/StdCtrls.h"

using namespace widgets;

namespace {
constexpr const char* kFootprintModelType = "PCBLIB";
constexpr const char* kIntegratedLibraryExt = ".IntLib";
constexpr const char* kSchematicLibraryExt = ".SchLib";
constexpr const char* kFootprintLibraryExt = ".PcbLib";

// A case-insensitive suffix test, so "Part.intlib" matches ".IntLib", and a path shorter than the
// extension never matches.
bool HasExtension(const std::string& path, std::string_view extension) {
  return path.size() >= extension.size() &&
         text::EqualsNoCase(std::string_view(path).substr(path.size() - extension.size()), extension);
}
}  // namespace

// Members are initialised in declaration order, so FSource is moved in before FSymbol reads
// FSource.Listener.
TPartPreviews::TPartPreviews(TCollapsibleSection& symbolSection, TCollapsibleSection& footprintSection,
                             TPreviewSource source)
    : FSource(std::move(source)),
      FSymbol(&symbolSection.Content(), FSource.Listener),
      FFootprint(&footprintSection.Content()),
      FSymbolNotFound(&AddNotFoundPanel(symbolSection, "Panel_SymbolNotFound")),
      FFootprintNotFound(&AddNotFoundPanel(footprintSection, "Panel_FootprintNotFound")) {
  // The footprint painter keeps the listener until its preview form exists.
  FFootprint.RegisterSelectionChangedListener(FSource.Listener);
}

// Panels start hidden, and a click on one runs Refresh again so a newly installed library is
// picked up.
TPanel& TPartPreviews::AddNotFoundPanel(TCollapsibleSection& section, const std::string& name) {
  auto& panel = section.Content().Add<TPanel>(name);
  panel.SetAlign(TAlign::Client);
  panel.SetBevelOuter(TBevel::None);
  panel.SetColor(colors::BtnFace);
  panel.SetVisible(false);
  panel.OnClick = [this](TControl&) { Refresh(); };
  return panel;
}

std::string TPartPreviews::SymbolNotFoundText(const std::string& reference, const std::string& libraryName) {
  return "Schematic symbol with library reference " + reference + " cannot be found in installed libraries." +
         " Please install library " + libraryName + " and click here to try again.";
}

std::string TPartPreviews::FootprintNotFoundText(const std::string& reference, const std::string& libraryName) {
  return "Footprint model with library reference " + reference + " cannot be found in installed libraries." +
         " Please install library " + libraryName + " and click here to try again.";
}

void TPartPreviews::LookUpAgain() {
  // Clearing these three values makes the next Refresh perform a fresh LookUp.
  FSchLibraryPath.clear();
  FFootprintName.clear();
  FFootprintDataFile.clear();
  Refresh();
}

void TPartPreviews::InstallLibraryChanged() {
  // Retries only when the install box is on and at least one not-found text is showing.
  if (FSource.InstallLibrary() && (FSymbolNotFound->Visible() || FFootprintNotFound->Visible())) Refresh();
}

void TPartPreviews::Refresh() {
  // A single missing value is enough to look up all three again.
  if (FSchLibraryPath.empty() || FFootprintName.empty() || FFootprintDataFile.empty()) LookUp();
  ShowSymbol();
  ShowFootprint();
}

void TPartPreviews::InstallLibraryFile(const std::string& libraryName) const {
  const THostObject manager(HostLibraryManagerObject());
  if (!manager.Assigned() || libraryName.empty()) return;
  // A relative name is resolved under the plugin library folder and the vendor's subfolder; if the
  // resulting file does not exist, nothing is installed.
  const std::string file = IsRelativePath(libraryName) ? PluginLibraryFolder() + FSource.VendorName() +
                                                             platform::kPathDelimiter + libraryName
                                                       : libraryName;
  if (!platform::FileExists(file)) return;
  manager.Call(IntegratedLibraryManagerId::InstallLibrary, file);
  // Installing "Dev.SchLib" also installs "Dev.PcbLib" from the same folder.
  if (HasExtension(file, kSchematicLibraryExt))
    manager.Call(IntegratedLibraryManagerId::InstallLibrary, platform::ChangeFileExt(file, kFootprintLibraryExt));
}

void TPartPreviews::LookUp() {
  FLibraryReference = FSource.LibraryReference();
  FLibraryName = FSource.LibraryName();
  if (FSource.InstallLibrary()) InstallLibraryFile(FLibraryName);
  const THostObject manager(HostLibraryManagerObject());
  if (!manager.Assigned()) return;
  // FFoundLibrary is cleared because it is passed in and out, and the manager fills it with the
  // library the symbol was found in.
  FFoundLibrary.clear();
  FSchLibraryPath = manager.Call<std::string>(IntegratedLibraryManagerId::SymbolLibraryPath, FLibraryName,
                                              FLibraryReference, TInOutText{FFoundLibrary});
  FFootprintName = manager.Call<std::string>(IntegratedLibraryManagerId::FootprintName, FLibraryReference,
                                             FFoundLibrary, std::string(kFootprintModelType), std::int32_t{0});
  FFootprintDataFile.clear();
  // Without a found library the data file stays empty, so ShowFootprint shows its not-found text.
  if (FFoundLibrary.empty()) return;
  if (HasExtension(FFoundLibrary, kIntegratedLibraryExt))
    manager.Call<bool>(IntegratedLibraryManagerId::FootprintDataFile, std::int32_t{0}, FFootprintName,
                       std::string(kFootprintModelType), FLibraryReference, FFoundLibrary,
                       TInOutText{FFootprintDataFile});
  else
    FFootprintDataFile = platform::ChangeFileExt(FFoundLibrary, kFootprintLibraryExt);
}

bool TPartPreviews::AssignedPinsOnly(std::string& pins) const {
  // When the box is off this returns false and leaves pins untouched.
  if (!FSource.HideUnassigned()) return false;
  pins.clear();
  // Pins ("3","A") and ("7","B") give "3,7".
  for (const auto& [number, name] : FSource.AssignedPins()) pins += (pins.empty() ? "" : ",") + number;
  return true;
}

std::string TPartPreviews::RenameParameters() const {
  TParameterList names;
  // Adds each assigned pin's number paired with its design name to a parameter list, then returns
  // that list as text.
  for (const auto& [number, name] : FSource.AssignedPins()) names.SetState_AddParameter(number, name);
  return names.GetState_ToString();
}

void TPartPreviews::ShowSymbol() {
  if (FSchLibraryPath.empty()) {
    FSymbol.Hide();
    FSymbolNotFound->SetCaption(SymbolNotFoundText(FLibraryReference, FLibraryName));
    FSymbolNotFound->SetVisible(true);
    return;
  }
  FSymbolNotFound->SetVisible(false);
  FSymbol.Show();
  FSymbol.SetComponent(FLibraryReference, FSchLibraryPath);
  FSymbol.DrawComponentPart();
  std::string pins;
  // Shows only the assigned pins or all pins, and then renames them to their design names.
  if (AssignedPinsOnly(pins))
    FSymbol.ShowSpecifiedPinsOnly(pins);
  else
    FSymbol.ShowAllPins();
  FSymbol.RenameSpecifiedPins(RenameParameters());
}

void TPartPreviews::ShowFootprint() {
  // The footprint needs both a name and a data file before anything is drawn.
  if (FFootprintName.empty() || FFootprintDataFile.empty()) {
    FFootprint.Hide();
    FFootprintNotFound->SetCaption(FootprintNotFoundText(FLibraryReference, FLibraryName));
    FFootprintNotFound->SetVisible(true);
    return;
  }
  FFootprintNotFound->SetVisible(false);
  FFootprint.Show();
  FFootprint.SetFootprint(FFootprintName, FFootprintDataFile);
  FFootprint.DrawFootprintModel();
  std::string pins;
  // When the box is off, no pin filter is sent to the footprint at all.
  if (AssignedPinsOnly(pins)) FFootprint.ShowSpecifiedPinsOnly(pins);
}

void TPartPreviews::ShowOnlyPins(const std::string& pins) {
  FSymbol.ShowSpecifiedPinsOnly(pins);
  FFootprint.ShowSpecifiedPinsOnly(pins);
}

void TPartPreviews::ShowPinsAsSelected(const std::string& pins, bool inSymbol, bool inFootprint) {
  if (inSymbol) FSymbol.ShowPinsAsSelected(pins);
  if (inFootprint) FFootprint.ShowPinsAsSelected(pins);
}
