/*
 * Serves the host's device members for one chain position. Identity queries are forwarded to the
 * driver given at construction, and the name falls back to the chain device's own description when
 * there is no driver. The BSDL entity is fetched once and cached until Refresh, and Refresh also
 * calls the sampler's Forget.
 */
#include "hostsim/SimJTagDevice.h"

#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/JTag.h"
#include "hostsim/SimJTagChain.h"

TSimJTagDevice::TSimJTagDevice(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimJTagChain> chain,
                               std::size_t position, TComPtr<IDispatch> driver)
    : TSimObject(std::move(log), "JTagDevice"), FChain(std::move(chain)), FPosition(position),
      FDriver(std::move(driver)) {}

bool TSimJTagDevice::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimJTagDevice> table{
      {JTagDeviceId::GetBSDLEntity, Op<&TSimJTagDevice::GetBSDLEntity>},
      {JTagDeviceId::GetDeviceInformation, Op<&TSimJTagDevice::GetDeviceInformation>},
      {JTagDeviceId::GetIdentifier1, Op<&TSimJTagDevice::GetIdentifier1>},
      {JTagDeviceId::GetIdentifier2, Op<&TSimJTagDevice::GetIdentifier2>},
      {JTagDeviceId::GetDeviceName, Op<&TSimJTagDevice::GetDeviceName>},
      {JTagDeviceId::Sample, Op<&TSimJTagDevice::Sample>},
      {JTagDeviceId::Refresh, Op<&TSimJTagDevice::Refresh>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

TComPtr<IDispatch> TSimJTagDevice::GetBSDLEntity() {
  // Fetches the entity lazily on the first call.
  if (!FEntityRead) Refresh();
  return FEntity;
}

void TSimJTagDevice::Refresh() {
  // Without a driver the entity becomes null but is still marked as read, so it is not asked for
  // again.
  FEntity = FDriver ? THostObject(FDriver).Call<TComPtr<IDispatch>>(DeviceInformationId::GetBSDLEntity)
                    : TComPtr<IDispatch>();
  FEntityRead = true;
  FSampler.Forget();
}

std::int32_t TSimJTagDevice::GetIdentifier1() {
  // Answers 0 when the position has no driver.
  return FDriver ? THostObject(FDriver).Call<std::int32_t>(DeviceInformationId::GetIdCode) : 0;
}

std::string TSimJTagDevice::GetDeviceName() {
  if (FDriver) return THostObject(FDriver).Call<std::string>(DeviceInformationId::GetDeviceName);
  return FChain->Device(FPosition).Describe();
}

void TSimJTagDevice::Sample(TComPtr<IDispatch> entity) {
  // Samples with the entity passed in, not the cached one. The count rises only if Sample returns
  // without throwing.
  FSampler.Sample(*FChain, FPosition, entity);
  ++FSampleCount;
}
