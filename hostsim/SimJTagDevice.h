// TSimJTagDevice: a device of the simulated chain as the host hands it out (IJTagDevice), one
// object per chain position, made and kept by the chain object. Its entity, device information,
// identifiers and name are those of the driver the host serves the position with (none for a
// device without one); Sample shifts SAMPLE/PRELOAD through the chain, the other devices in
// BYPASS, and writes each boundary cell's captured bit and each scan pin's value into the
// entity's objects (SetCurrentValue).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hostsim/SimBoundarySampler.h"
#include "hostsim/SimObject.h"

class TSimJTagChain;

class TSimJTagDevice : public TSimObject {
 public:
  TSimJTagDevice(std::shared_ptr<THostEventLog> log, std::shared_ptr<TSimJTagChain> chain, std::size_t position,
                 TComPtr<IDispatch> driver);

  std::size_t Position() const { return FPosition; }
  const TComPtr<IDispatch>& Driver() const { return FDriver; }
  // How many samples have been taken.
  int SampleCount() const { return FSampleCount; }
  // The boundary register the latest sample shifted out, cell 0 first.
  const std::vector<bool>& Sampled() const { return FSampler.Captured(); }

  // The members, as the host carries them out.
  TComPtr<IDispatch> GetBSDLEntity();
  TComPtr<IDispatch> GetDeviceInformation() { return FDriver; }
  std::int32_t GetIdentifier1();
  std::int32_t GetIdentifier2() { return 0; }
  std::string GetDeviceName();
  void Sample(TComPtr<IDispatch> entity);
  void Refresh();

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override;

 private:
  std::shared_ptr<TSimJTagChain> FChain;
  std::size_t FPosition;
  TComPtr<IDispatch> FDriver;
  TComPtr<IDispatch> FEntity;  // read on first use and by Refresh
  bool FEntityRead = false;
  TSimBoundarySampler FSampler;
  int FSampleCount = 0;
};
