/*
 * A simulated device object that answers the host device dispatch IDs from its own state, or by
 * calling its driver. JTAG index, chain channel, register objects and debug registers come from
 * what a test sets. Reset, state and programming go through the driver. Any device-information ID
 * left over is forwarded raw to the driver's Invoke.
 */
#include "hostsim/SimQuillDevice.h"

#include "host/HostObject.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/JTag.h"
#include "host/contract/QuillDriver.h"

bool TSimQuillDevice::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimQuillDevice> table{
      {QuillDeviceId::GetJTagIndex, Op<&TSimQuillDevice::GetJTagIndex>},
      {QuillDeviceId::GetJTagChannel, Op<&TSimQuillDevice::GetJTagChannel>},
      {QuillDeviceId::GetDriver, Op<&TSimQuillDevice::GetDriver>},
      {QuillDeviceId::ResetDevice, Op<&TSimQuillDevice::ResetDevice>},
      {QuillDeviceId::DeviceState, Op<&TSimQuillDevice::DeviceState>},
      {QuillDeviceId::ProgramDevice, Op<&TSimQuillDevice::ProgramDevice>},
      {QuillDeviceId::RegisterObject, Op<&TSimQuillDevice::RegisterObject>},
      {QuillDeviceId::ReadRegister, Op<&TSimQuillDevice::ReadRegister>},
      {QuillDeviceId::WriteRegister, Op<&TSimQuillDevice::WriteRegister>},
      {QuillDeviceId::BeginDeviceAccess, Op<&TSimQuillDevice::BeginDeviceAccess>},
      {QuillDeviceId::EndDeviceAccess, Op<&TSimQuillDevice::EndDeviceAccess>},
  };
  // The device's own table is tried first. Every ID from GetIdCode to GetDeviceParameter,
  // inclusive, then goes to the driver with the same parameters, and the driver's HRESULT becomes
  // the status. Without a driver the ID is left unhandled.
  if (table.Dispatch(*this, id, params, result, status)) return true;
  // The device-information getters are the driver's own answers.
  if (id >= DispIdOf(DeviceInformationId::GetIdCode) && id <= DispIdOf(DeviceInformationId::GetDeviceParameter) &&
      FDriver) {
    status = FDriver->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, params, result, nullptr, nullptr);
    return true;
  }
  return false;
}

std::int32_t TSimQuillDevice::Register(std::int32_t reg) const {
  const auto it = FRegisters.find(reg);
  // A register never written reads 0.
  return it != FRegisters.end() ? it->second : 0;
}

TComPtr<IDispatch> TSimQuillDevice::RegisterObject(std::int32_t index) {
  const auto found = FRegisterObjects.find(index);
  return found != FRegisterObjects.end() ? found->second : TComPtr<IDispatch>();
}

bool TSimQuillDevice::ResetDevice() {
  // A refused reset returns false before the driver is called, and so does a device without a
  // driver.
  return !FResetRefused && FDriver && THostObject(FDriver).Call<bool>(QuillDriverId::ResetDevice);
}

std::int32_t TSimQuillDevice::DeviceState() {
  return FDriver ? THostObject(FDriver).Call<std::int32_t>(QuillDriverId::GetDeviceState) : 0;
}

std::int32_t TSimQuillDevice::ProgramDevice(std::string fileName) {
  // Without a driver, state and program both answer 0.
  return FDriver ? THostObject(FDriver).Call<std::int32_t>(QuillDriverId::ProgramDevice, fileName) : 0;
}
