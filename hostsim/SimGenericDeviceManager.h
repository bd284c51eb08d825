// The simulated generic device manager: devices of the "Generic" family described by the host
// itself, found by the two JTAG identifiers of the chain device. Each describes a BSDL file
// path, a device name and a library name; an unknown pair answers empty texts.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "hostsim/SimObject.h"

struct TSimGenericDevice {
  std::string BSDLFilePath;
  std::string DeviceName;
  std::string LibraryName;
};

class TSimGenericDeviceManager : public TSimObject {
 public:
  explicit TSimGenericDeviceManager(std::shared_ptr<THostEventLog> log)
      : TSimObject(std::move(log), "GenericDeviceManager") {}

  void AddDevice(std::int32_t identifier1, std::int32_t identifier2, TSimGenericDevice device) {
    FDevices[{identifier1, identifier2}] = std::move(device);
  }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  const TSimGenericDevice& Device(std::int32_t identifier1, std::int32_t identifier2) const;
  std::string BSDLFilePath(std::int32_t a, std::int32_t b) { return Device(a, b).BSDLFilePath; }
  std::string DeviceName(std::int32_t a, std::int32_t b) { return Device(a, b).DeviceName; }
  std::string LibraryName(std::int32_t a, std::int32_t b) { return Device(a, b).LibraryName; }

  std::map<std::pair<std::int32_t, std::int32_t>, TSimGenericDevice> FDevices;
};
