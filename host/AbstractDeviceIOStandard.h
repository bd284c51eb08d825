// TAbstractDeviceIOStandard: an I/O standard as the host sees it,
// service name "DeviceIOStandard".
#pragma once

#include <cstdint>
#include <string>

#include "host/SupportService.h"
#include "host/contract/DevicePin.h"

// The pure virtual methods leave every answer to a derived class, which must implement all six.
class TAbstractDeviceIOStandard : public THostVisible<TAbstractDeviceIOStandard, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"DeviceIOStandard"};
  static const TDispatchTable<TAbstractDeviceIOStandard>& DispatchTable();

  virtual std::string GetDisplayName() = 0;
  virtual std::string GetParamName() = 0;
  virtual std::int32_t GetSlewCount() = 0;
  // GetSlewValue and GetDriveStrength take a signed index read from the host's only argument.
  // Which indexes they accept is up to the implementation, and anything they throw reaches the
  // host as 0x8000FFFF.
  virtual std::string GetSlewValue(std::int32_t Index) = 0;
  virtual std::int32_t GetDriveCount() = 0;
  virtual std::string GetDriveStrength(std::int32_t Index) = 0;
};
