/*
 * Reaches the driver's objects through their dispatch interfaces: the device it programs, with
 * that device's JTAG channel and chain index, and the family name.
 */
#include "jtag/ChainAccess.h"

#include "host/contract/DeviceInformation.h"
#include "host/contract/QuillDriver.h"

namespace jtag {

// Gives nullopt when there is no device or its channel is not assigned.
std::optional<TChainAccess> ChainOf(const TComPtr<IDispatch>& quillDevice) {
  if (!quillDevice) return std::nullopt;
  const TQuillDevice device(quillDevice);
  TJTagChannel channel = device.GetJTagChannel();
  if (!channel.Assigned()) return std::nullopt;
  const std::int32_t index = device.GetJTagIndex();
  return TChainAccess{std::move(channel), index};
}

TComPtr<IDispatch> DriverQuillDevice(IDispatch* driver) {
  return THostObject(driver).Call<TComPtr<IDispatch>>(QuillDriverId::GetQuillDevice);
}

std::string DriverFamilyName(IDispatch* driver) {
  return THostObject(driver).Call<std::string>(DeviceInformationId::GetFamilyName);
}

}  // namespace jtag
