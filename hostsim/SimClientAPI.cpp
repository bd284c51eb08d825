/*
 * Routes the client-API object's dispatched calls by ClientAPIId to its private accessors.
 */
#include "hostsim/SimClientAPI.h"

#include "host/HostClient.h"

bool TSimClientAPI::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  // Built on the first call and shared by every instance; ids that are not listed here are left to
  // table.Dispatch.
  static const TDispatchTable<TSimClientAPI> table{
      {ClientAPIId::ClientFolder, Op<&TSimClientAPI::ClientFolder>},
      {ClientAPIId::SetCursor, Op<&TSimClientAPI::SetCursor>},
      {ClientAPIId::RestoreCursor, Op<&TSimClientAPI::RestoreCursor>},
      {ClientAPIId::SuppressLockedFileReports, Op<&TSimClientAPI::SuppressLockedFileReports>},
      {ClientAPIId::ProjectDisplayText, Op<&TSimClientAPI::ProjectDisplayText>},
      {ClientAPIId::HelpDocument, Op<&TSimClientAPI::HelpDocument>},
      {ClientAPIId::HelpPrefix, Op<&TSimClientAPI::HelpPrefix>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
