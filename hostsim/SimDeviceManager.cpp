/*
 * Answers the device manager's dispatch ids and keeps the device-information objects it can hand
 * out. Devices are added one at a time or as a plug-in's whole catalogue, and each add empties the
 * name index. The next DeviceInformation call then rebuilds that index by asking every device its
 * name once, and names match without case.
 */
#include "hostsim/SimDeviceManager.h"

#include "host/HostObject.h"
#include "host/HostWorkspace.h"
#include "host/contract/DeviceInformation.h"
#include "hostsim/PluginModule.h"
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

void TSimDeviceManager::AddDeviceInformation(TComPtr<IDispatch> information) {
  FDevices.push_back(std::move(information));
  // Emptied so the next look-up rebuilds the index and sees the new device.
  FByName.clear();
}

void TSimDeviceManager::AddCatalogue(const TPluginModule& plugin) {
  const std::int32_t count = plugin.DriverCount();
  // Kinds run from 0 to count-1, a null driver is skipped, and a count of 0 or less adds nothing.
  for (std::int32_t kind = 0; kind < count; ++kind)
    if (TComPtr<IDispatch> driver = plugin.Driver(kind)) AddDeviceInformation(std::move(driver));
}

TComPtr<IDispatch> TSimDeviceManager::DeviceInformation(std::string deviceName) {
  // Device names do not change: they are read once per device and looked up by name after.
  if (FByName.empty())
    for (const TComPtr<IDispatch>& device : FDevices)
      FByName.emplace(THostObject(device).Call<std::string>(DeviceInformationId::GetDeviceName), device.Get());
  // An unknown name, or any name when no device was added, gives an empty pointer.
  const auto it = FByName.find(deviceName);
  return it != FByName.end() ? TComPtr<IDispatch>(it->second) : TComPtr<IDispatch>();
}

bool TSimDeviceManager::SameDevice(std::string a, std::string b) { return text::EqualsNoCase(a, b); }
