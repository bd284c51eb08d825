// A register of a simulated host device (the device object's register object): it keeps the
// value last written, 0 at first.
#pragma once

#include <cstdint>

#include "hostsim/SimObject.h"

class TSimDeviceRegister : public TSimObject {
 public:
  explicit TSimDeviceRegister(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "DeviceRegister") {}

  std::uint32_t Value() const { return FValue; }
  void SetValue(std::uint32_t value) { FValue = value; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::uint32_t Read() { return FValue; }
  void Write(std::uint32_t value) { FValue = value; }

  std::uint32_t FValue = 0;
};
