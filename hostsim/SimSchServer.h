// The simulated schematic editor's server, as the client's module "SCH" hands it out once a
// test or quillhost sets it (Client().SetModule("SCH", ...)): it records whether live mode is on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "hostsim/SimObject.h"
#include "hostsim/SimSymbolView.h"

class TSimSchServer : public TSimObject {
 public:
  explicit TSimSchServer(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "SchServer") {}
  bool LiveMode() const { return FLiveMode; }

  // ---- Library components and symbol views ----
  // Symbol views are windows of the desktop: they need its message windows.
  void SetMessageWindows(std::shared_ptr<TSimMessageWindows> windows) { FWindows = std::move(windows); }
  // A component the server finds by name in the library at `libraryPath` (names ignore case).
  void AddComponent(const std::string& name, const std::string& libraryPath, std::int32_t parts);
  const std::vector<TComPtr<TSimSymbolView>>& SymbolViews() const { return FSymbolViews; }
  std::int32_t ReleasedObjects() const { return FReleased; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void SetLiveMode(bool on) { FLiveMode = on; }
  bool FLiveMode = false;

  TComPtr<IDispatch> GetComponent(std::string name, std::string libraryPath);
  TComPtr<IDispatch> NewSymbolView();
  void ReleaseObject(TComPtr<IDispatch>) { ++FReleased; }
  std::shared_ptr<TSimMessageWindows> FWindows;
  std::map<std::string, std::int32_t> FComponents;
  std::vector<TComPtr<TSimSymbolView>> FSymbolViews;
  std::int32_t FReleased = 0;
};
