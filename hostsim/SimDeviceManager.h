// The simulated device manager: finds device information by device name among the drivers
// the host knows, and records browse requests.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "hostsim/SimFamilyManager.h"
#include "hostsim/SimGenericDeviceManager.h"
#include "hostsim/SimObject.h"
#include "platform/Text.h"

class TPluginModule;

class TSimDeviceManager : public TSimObject {
 public:
  TSimDeviceManager(std::shared_ptr<THostEventLog> log, std::string name)
      : TSimObject(log, std::move(name)),
        FFamilies(MakeObject<TSimFamilyManager>(log)),
        FGenericDevices(MakeObject<TSimGenericDeviceManager>(log)) {}

  // A driver (or any device-information object) the manager can find by its device name.
  void AddDeviceInformation(TComPtr<IDispatch> information);
  // Every driver of a loaded plug-in: the manager then knows the plug-in's whole catalogue.
  void AddCatalogue(const TPluginModule& plugin);
  // The device family manager and the generic device manager the device manager hands out.
  TSimFamilyManager& Families() { return *FFamilies; }
  TSimGenericDeviceManager& GenericDevices() { return *FGenericDevices; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  void BrowseDevice(std::string, std::string) {}
  TComPtr<IDispatch> DeviceInformation(std::string deviceName);
  bool SameDevice(std::string a, std::string b);
  TComPtr<IDispatch> FamilyManager() { return AsDispatchPtr(FFamilies); }
  TComPtr<IDispatch> GenericDeviceManager() { return AsDispatchPtr(FGenericDevices); }

  TComPtr<TSimFamilyManager> FFamilies;
  TComPtr<TSimGenericDeviceManager> FGenericDevices;
  std::vector<TComPtr<IDispatch>> FDevices;
  // Device name -> the first device of that name; filled on the first look-up after an add.
  std::unordered_map<std::string, IDispatch*, text::HashNoCase, text::EqualNoCase> FByName;
};
