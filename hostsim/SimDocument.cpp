#include "hostsim/SimDocument.h"

#include "host/HostManagers.h"
#include "host/contract/Workspace.h"

bool TSimDocument::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimDocument> table{
      {DocumentId::BeginModify, Op<&TSimDocument::BeginModify>},
      {DocumentId::EndModify, Op<&TSimDocument::EndModify>},
      {DocumentId::FullPath, Op<&TSimDocument::FullPath>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

bool TSimNotification::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimNotification> table{
      {NotificationId::Kind, Op<&TSimNotification::Kind>},
      {NotificationId::Code, Op<&TSimNotification::Code>},
      {NotificationId::Data, Op<&TSimNotification::Data>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
