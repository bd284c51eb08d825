/*
 * Routes the register's read and write ids to the stored value, so the plug-in reads back what it
 * last wrote.
 */
#include "hostsim/SimDeviceRegister.h"

#include "host/contract/JTag.h"

bool TSimDeviceRegister::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimDeviceRegister> table{
      {DeviceRegisterId::Read, Op<&TSimDeviceRegister::Read>},
      {DeviceRegisterId::Write, Op<&TSimDeviceRegister::Write>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
