// TAbstractDeviceInformation: the device-information operations a host asks of a driver,
// in slot order. Service name "DeviceInformation".
#pragma once

#include <cstdint>
#include <string>

#include "host/SupportService.h"
#include "host/contract/DeviceInformation.h"

// Every method is pure virtual, so a derived class implements all of them. Only GetDevicePin,
// GetIOStandard and GetDeviceParameter take an argument; each of the others returns a plain value
// or a host object.
class TAbstractDeviceInformation : public THostVisible<TAbstractDeviceInformation, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"DeviceInformation"};
  static const TDispatchTable<TAbstractDeviceInformation>& DispatchTable();

  // The id code is unsigned 32-bit, so a code with its top bit set keeps its value and does not
  // turn negative.
  virtual std::uint32_t GetIdCode() = 0;
  virtual std::string GetDeviceName() = 0;
  virtual std::string GetDeviceDescription() = 0;
  virtual std::string GetFamilyName() = 0;
  virtual std::string GetFamilyDescription() = 0;
  virtual std::string GetLibraryName() = 0;
  virtual std::string GetVendorPrimitiveLibraryName() = 0;
  virtual std::string GetBaseName() = 0;
  virtual std::int32_t GetEquivalentGatesForBase() = 0;
  virtual std::int32_t GetMaxIOForBase() = 0;
  virtual std::string GetPackageTypeId() = 0;
  virtual std::string GetPackageTypeName() = 0;
  virtual std::string GetPackageTypeDescription() = 0;
  virtual std::string GetPackageId() = 0;
  virtual std::string GetPackageName() = 0;
  virtual std::string GetPackageDescription() = 0;
  virtual std::string GetPackageDimensions() = 0;
  virtual std::string GetTemperatureGradeId() = 0;
  virtual std::string GetTemperatureGradeName() = 0;
  virtual std::string GetTemperatureGradeDescription() = 0;
  virtual std::string GetSpeedGradeId() = 0;
  virtual std::string GetSpeedGradeName() = 0;
  virtual std::string GetSpeedGradeDescription() = 0;
  virtual std::string GetOptionDesignatorId() = 0;
  virtual std::string GetOptionDesignatorName() = 0;
  virtual std::string GetOptionDesignatorDescription() = 0;
  virtual std::string GetBSDLFilename() = 0;
  // GetBSDLEntity, GetDevicePin and GetIOStandard return automation objects for the host to call
  // into, not plain values.
  virtual TComPtr<IDispatch> GetBSDLEntity() = 0;
  virtual std::string GetVendorName() = 0;
  virtual std::int32_t GetInstructionLength() = 0;
  virtual std::int32_t GetDevicePinCount() = 0;
  virtual std::int32_t GetDeviceIOCount() = 0;
  // The pin index is a signed 32-bit value taken from the host's only argument. The range of
  // indexes it accepts is left to the implementation.
  virtual TComPtr<IDispatch> GetDevicePin(std::int32_t Index) = 0;
  virtual std::string GetDownloadFileExtensions() = 0;
  virtual std::int32_t GetDSPMultiplierCount() = 0;
  virtual std::int32_t GetClockManagerCount() = 0;
  virtual std::int32_t GetMemorySize() = 0;
  // The only Boolean answer among these operations.
  virtual bool GetTerminationSupport() = 0;
  virtual std::int32_t GetGlobalClockCount() = 0;
  virtual std::int32_t GetConfigMemorySize() = 0;
  virtual std::int32_t GetDiffPairCount() = 0;
  virtual std::int32_t GetHighSpeedDiffPairCount() = 0;
  virtual std::int32_t GetIOStandardCount() = 0;
  virtual TComPtr<IDispatch> GetIOStandard(std::int32_t Index) = 0;
  virtual std::string GetDeviceDisplayName() = 0;
  // The parameter name arrives as the host's single argument and is converted from its VARIANT to
  // a string before the call.
  virtual std::string GetDeviceParameter(const std::string& Name) = 0;
};
