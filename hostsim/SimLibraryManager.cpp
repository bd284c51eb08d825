/*
 * Simulates the host's integrated library manager over a list of libraries, each with a path,
 * components and an installed flag. Library matches paths without regard to case, and Find does
 * the same for component references. Only installed libraries answer the queries. Two members are
 * handled by hand in DispatchOwn because they also write their answer back through the last
 * argument; the others go through the dispatch table.
 */
#include "hostsim/SimLibraryManager.h"

#include "host/Variant.h"
#include "host/contract/Design.h"
#include "platform/Files.h"
#include "platform/Text.h"


namespace {

// The text argument `index` counted from the last (DISPPARAMS holds them last-first).
std::string TextFromEnd(const DISPPARAMS* params, UINT index) {
  // Index 0 is the last argument. An index past the end gives empty text instead of reading
  // outside rgvarg.
  return index < params->cArgs ? VariantToString(params->rgvarg[index]) : std::string();
}

// Writes `value` through the last argument when it is a text passed by reference.
void WriteBackLast(const DISPPARAMS* params, const std::string& value) {
  if (params->cArgs == 0) return;
  const VARIANT& v = params->rgvarg[0];
  // Only a by-reference BSTR with a non-null pointer is written; any other argument is left alone.
  if (v.vt != (VT_BSTR | VT_BYREF) || v.pbstrVal == nullptr) return;
  // The string the argument held is freed before being replaced, as COM does for in/out BSTR
  // arguments.
  SysFreeString(*v.pbstrVal);
  *v.pbstrVal = AllocBstr(value);
}

void SetTextResult(VARIANT* result, const std::string& value) {
  if (result == nullptr) return;
  result->vt = VT_BSTR;
  result->bstrVal = AllocBstr(value);
}

}  // namespace

const TSimLibraryManager::TComponent* TSimLibraryManager::TLibrary::Find(const std::string& reference) const {
  // The first match wins, so with duplicate references the later components are never found.
  for (const TComponent& c : Components)
    if (text::EqualsNoCase(c.Reference, reference)) return &c;
  return nullptr;
}

void TSimLibraryManager::AddLibrary(const std::string& path, std::vector<TComponent> components, bool installed) {
  // Duplicate paths are not checked; Library always returns the first one added.
  FLibraries.push_back({path, std::move(components), installed});
}

void TSimLibraryManager::SetInstalled(const std::string& path, bool installed) {
  // An unknown path is ignored.
  if (TLibrary* library = Library(path)) library->Installed = installed;
}

bool TSimLibraryManager::Installed(const std::string& path) const {
  const TLibrary* library = Library(path);
  return library != nullptr && library->Installed;
}

TSimLibraryManager::TLibrary* TSimLibraryManager::Library(const std::string& path) {
  for (TLibrary& library : FLibraries)
    if (text::EqualsNoCase(library.Path, path)) return &library;
  return nullptr;
}

const TSimLibraryManager::TLibrary* TSimLibraryManager::Library(const std::string& path) const {
  // The const overload reuses the non-const search, which changes nothing.
  return const_cast<TSimLibraryManager*>(this)->Library(path);
}

bool TSimLibraryManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  // Handled before the table because these two build their own result and write back through the
  // last argument.
  if (id == DispIdOf(IntegratedLibraryManagerId::SymbolLibraryPath)) {
    status = GetSymbolLibraryPath(params, result);
    return true;
  }
  if (id == DispIdOf(IntegratedLibraryManagerId::FootprintDataFile)) {
    status = GetFootprintDataFile(params, result);
    return true;
  }
  static const TDispatchTable<TSimLibraryManager> table{
      {IntegratedLibraryManagerId::InstallLibrary, Op<&TSimLibraryManager::InstallLibrary>},
      {IntegratedLibraryManagerId::FootprintName, Op<&TSimLibraryManager::GetFootprintName>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

bool TSimLibraryManager::InstallLibrary(std::string path) {
  TLibrary* library = Library(path);
  // An unknown path answers false; it does not add a library.
  if (library == nullptr) return false;
  library->Installed = true;
  return true;
}

HRESULT TSimLibraryManager::GetSymbolLibraryPath(DISPPARAMS* params, VARIANT* result) {
  if (params == nullptr || params->cArgs < 3) return DISP_E_BADPARAMCOUNT;
  // Counted from the last argument: index 2 is the library name and index 1 the component
  // reference, while index 0 receives the answer.
  const std::string libraryName = TextFromEnd(params, 2);
  const std::string reference = TextFromEnd(params, 1);
  std::string found;
  // The first installed library that holds the reference wins. An empty name accepts any library;
  // otherwise the name must equal the full path or its file name part.
  for (const TLibrary& library : FLibraries)
    if (library.Installed && library.Find(reference) != nullptr &&
        (libraryName.empty() || text::EqualsNoCase(library.Path, libraryName) ||
         text::EqualsNoCase(platform::ExtractFileName(library.Path), libraryName))) {
      found = library.Path;
      break;
    }
  // When nothing matches, both the written-back argument and the result are empty text.
  WriteBackLast(params, found);
  SetTextResult(result, found);
  return S_OK;
}

std::string TSimLibraryManager::GetFootprintName(std::string reference, std::string foundLibrary, std::string,
                                                 std::int32_t) {
  const TLibrary* library = Library(foundLibrary);
  // An uninstalled library answers an empty footprint, the same as an unknown one.
  if (library == nullptr || !library->Installed) return {};
  const TComponent* component = library->Find(reference);
  return component != nullptr ? component->Footprint : std::string();
}

HRESULT TSimLibraryManager::GetFootprintDataFile(DISPPARAMS* params, VARIANT* result) {
  if (params == nullptr || params->cArgs < 6) return DISP_E_BADPARAMCOUNT;
  // Of the six or more arguments, only the second from last, the library found earlier, is read.
  const std::string foundLibrary = TextFromEnd(params, 1);
  const TLibrary* library = Library(foundLibrary);
  // The data file is the library's own path, or empty when the library is unknown or not
  // installed.
  const std::string dataFile = library != nullptr && library->Installed ? library->Path : std::string();
  WriteBackLast(params, dataFile);
  if (result != nullptr) {
    result->vt = VT_BOOL;
    // The result is true only when a path was written back.
    result->boolVal = dataFile.empty() ? VARIANT_FALSE : VARIANT_TRUE;
  }
  return S_OK;
}
