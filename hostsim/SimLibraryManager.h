// The simulated host's integrated library manager: libraries known by path, each installed or
// only installable, each holding components by library reference with their footprint names.
// It answers a component's symbol library path, its footprint name and the footprint's data
// file from the installed libraries, and installs a known library by path.
#pragma once

#include <string>
#include <vector>

#include "hostsim/SimObject.h"

class TSimLibraryManager : public TSimObject {
 public:
  struct TComponent {
    std::string Reference;
    std::string Footprint;
  };
  explicit TSimLibraryManager(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "LibraryManager") {}

  // A library the host knows by path (not installed until installed or SetInstalled).
  void AddLibrary(const std::string& path, std::vector<TComponent> components, bool installed = false);
  void SetInstalled(const std::string& path, bool installed);
  bool Installed(const std::string& path) const;

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  struct TLibrary {
    std::string Path;
    std::vector<TComponent> Components;
    bool Installed = false;
    const TComponent* Find(const std::string& reference) const;
  };
  TLibrary* Library(const std::string& path);
  const TLibrary* Library(const std::string& path) const;

  bool InstallLibrary(std::string path);
  // The path of the installed library named `libraryName` (path or file name; any when empty) that
  // holds `reference`; the found library is written back into the last argument.
  HRESULT GetSymbolLibraryPath(DISPPARAMS* params, VARIANT* result);
  std::string GetFootprintName(std::string reference, std::string foundLibrary, std::string modelType, std::int32_t);
  // The data file of a footprint: the found library itself, written into the last argument.
  HRESULT GetFootprintDataFile(DISPPARAMS* params, VARIANT* result);

  std::vector<TLibrary> FLibraries;
};
