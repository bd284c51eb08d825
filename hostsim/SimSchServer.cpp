/*
 * A simulated schematic server that answers live mode, component lookup, symbol-view creation and
 * object release by dispatch ID. Components are registered by name and library path under a
 * case-free key. Each lookup and each new symbol view creates a fresh object, and the server keeps
 * every view it creates.
 */
#include "hostsim/SimSchServer.h"

#include "host/contract/Design.h"
#include "host/contract/Servers.h"
#include "platform/Text.h"

namespace {
// "Res" in "lib/a.SchLib" gives the key "RES|LIB/A.SCHLIB".
std::string ComponentKey(const std::string& name, const std::string& libraryPath) {
  return text::UpperAscii(name) + "|" + text::UpperAscii(libraryPath);
}
}  // namespace

bool TSimSchServer::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimSchServer> table{
      {SchServerId::SetLiveMode, Op<&TSimSchServer::SetLiveMode>},
      {SchServerId::ComponentByName, Op<&TSimSchServer::GetComponent>},
      {SchServerId::NewSymbolView, Op<&TSimSchServer::NewSymbolView>},
      {SchServerId::ReleaseObject, Op<&TSimSchServer::ReleaseObject>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

void TSimSchServer::AddComponent(const std::string& name, const std::string& libraryPath, std::int32_t parts) {
  // Adding the same name and library again replaces the part count.
  FComponents[ComponentKey(name, libraryPath)] = parts;
}

TComPtr<IDispatch> TSimSchServer::GetComponent(std::string name, std::string libraryPath) {
  const auto it = FComponents.find(ComponentKey(name, libraryPath));
  if (it == FComponents.end()) return {};
  // An unknown name or library answers an empty pointer. A found one gets a new component object
  // carrying its part count.
  return AsDispatchPtr(MakeObject<TSimSchComponent>(LogPtr(), it->second));
}

TComPtr<IDispatch> TSimSchServer::NewSymbolView() {
  // Each view receives the message windows set at the time of the call.
  FSymbolViews.push_back(MakeObject<TSimSymbolView>(LogPtr(), FWindows));
  return AsDispatchPtr(FSymbolViews.back());
}
