#include "hostsim/SimDeviceManager.h"

#include "host/HostObject.h"
#include "host/HostWorkspace.h"
#include "host/contract/DeviceInformation.h"
#include "platform/Text.h"

bool TSimDeviceManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimDeviceManager> table{
      {DeviceManagerId::BrowseDevice, Op<&TSimDeviceManager::BrowseDevice>},
      {DeviceManagerId::DeviceInformation, Op<&TSimDeviceManager::DeviceInformation>},
      {DeviceManagerId::SameDevice, Op<&TSimDeviceManager::SameDevice>},
      {DeviceManagerId::FamilyManager, Op<&TSimDeviceManager::FamilyManager>},
      {DeviceManagerId::GenericDeviceManager, Op<&TSimDeviceManager::GenericDeviceManager>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TComPtr<IDispatch> TSimDeviceManager::DeviceInformation(std::string deviceName) {
  for (const TComPtr<IDispatch>& device : FDevices)
    if (text::EqualsNoCase(THostObject(device).Call<std::string>(DeviceInformationId::GetDeviceName), deviceName))
      return device;
  return {};
}

bool TSimDeviceManager::SameDevice(std::string a, std::string b) { return text::EqualsNoCase(a, b); }
