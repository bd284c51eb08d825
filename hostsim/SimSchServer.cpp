#include "hostsim/SimSchServer.h"

#include "host/contract/Servers.h"

bool TSimSchServer::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimSchServer> table{
      {SchServerId::SetLiveMode, Op<&TSimSchServer::SetLiveMode>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
