// The simulated device manager: finds device information by device name among the drivers
// the host knows, and records browse requests.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "hostsim/SimObject.h"
#include "platform/Text.h"

class TPluginModule;

class TSimDeviceManager : public TSimObject {
 public:
  using TSimObject::TSimObject;

  // A driver (or any device-information object) the manager can find by its device name.
  void AddDeviceInformation(TComPtr<IDispatch> information);
  // Every driver of a loaded plug-in: the manager then knows the plug-in's whole catalogue.
  void AddCatalogue(const TPluginModule& plugin);

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void BrowseDevice(std::string, std::string) {}
  TComPtr<IDispatch> DeviceInformation(std::string deviceName);
  bool SameDevice(std::string a, std::string b);
  TComPtr<IDispatch> FamilyManager() { return {}; }
  TComPtr<IDispatch> GenericDeviceManager() { return {}; }

  std::vector<TComPtr<IDispatch>> FDevices;
  // Device name -> the first device of that name; filled on the first look-up after an add.
  std::unordered_map<std::string, IDispatch*, text::HashNoCase, text::EqualNoCase> FByName;
};
