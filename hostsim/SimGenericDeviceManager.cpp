/*
 * Answers the host's three generic-device queries by looking up the device stored under an
 * identifier pair. A pair that was never added yields a default device whose three texts are
 * empty.
 */
#include "hostsim/SimGenericDeviceManager.h"

#include "host/contract/Workspace.h"

bool TSimGenericDeviceManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimGenericDeviceManager> table{
      {GenericDeviceManagerId::BSDLFilePath, Op<&TSimGenericDeviceManager::BSDLFilePath>},
      {GenericDeviceManagerId::DeviceName, Op<&TSimGenericDeviceManager::DeviceName>},
      {GenericDeviceManagerId::LibraryName, Op<&TSimGenericDeviceManager::LibraryName>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

const TSimGenericDevice& TSimGenericDeviceManager::Device(std::int32_t identifier1, std::int32_t identifier2) const {
  // Function-local static, so the returned reference stays valid after the call returns.
  static const TSimGenericDevice kNone;
  const auto it = FDevices.find({identifier1, identifier2});
  return it != FDevices.end() ? it->second : kNone;
}
