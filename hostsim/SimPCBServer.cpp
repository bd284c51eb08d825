/*
 * Maps the board server's live-mode and refresh calls onto TSimPCBServer's recording methods,
 * through a table built once on first dispatch.
 */
#include "hostsim/SimPCBServer.h"

#include "host/contract/Servers.h"

bool TSimPCBServer::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimPCBServer> table{
      {PCBServerId::LiveModeOn, Op<&TSimPCBServer::LiveModeOn>},
      {PCBServerId::LiveModeOff, Op<&TSimPCBServer::LiveModeOff>},
      {PCBServerId::Refresh, Op<&TSimPCBServer::Refresh>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
