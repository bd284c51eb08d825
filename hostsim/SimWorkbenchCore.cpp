/*
 * Answers the host's Name and Detail queries with the two texts fixed at construction, through a
 * dispatch table built once and shared.
 */
#include "hostsim/SimWorkbenchCore.h"

#include "host/contract/Workspace.h"

bool TSimWorkbenchCore::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimWorkbenchCore> table{
      {WorkbenchCoreId::Name, Op<&TSimWorkbenchCore::Name>},
      {WorkbenchCoreId::Detail, Op<&TSimWorkbenchCore::Detail>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
