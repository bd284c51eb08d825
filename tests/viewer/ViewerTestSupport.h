// Stand-ins for the host objects around a rack instrument: a driver whose device name and
// device state a test sets, a chain object with a port, and a chain device with or without a
// boundary-scan entity; plus a holder window that records the messages it receives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/ReferencedObject.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/ExternalForm.h"
#include "host/contract/JTag.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/SimObject.h"
#include "platform/WindowMessages.h"

namespace viewer_testing {

// The driver serving the device: its device name and the device state it reports.
class TFakeDriver : public TSimObject {
 public:
  explicit TFakeDriver(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "Driver") {}
  std::string Name = "XC7A100T";
  std::int32_t State = 0;

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TFakeDriver> table{
        {DeviceInformationId::GetDeviceName, Op<&TFakeDriver::DeviceName>},
        {QuillDriverId::GetDeviceState, Op<&TFakeDriver::DeviceState>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  std::string DeviceName() { return Name; }
  std::int32_t DeviceState() { return State; }
};

// The chain object: the port it hands out and the chain device at any index; every other
// member goes to the inner chain object, when there is one.
class TFakeChannel : public TSimObject {
 public:
  explicit TFakeChannel(std::shared_ptr<THostEventLog> log, TComPtr<IDispatch> inner = {})
      : TSimObject(std::move(log), "JTagChannel"), Inner(std::move(inner)) {}
  TComPtr<IDispatch> Inner;
  TComPtr<IDispatch> Port;
  TComPtr<IDispatch> Device;

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TFakeChannel> table{
        {JTagChannelId::GetDevice, Op<&TFakeChannel::GetDevice>},
        {JTagChannelId::GetPort, Op<&TFakeChannel::GetPort>},
    };
    if (table.Dispatch(*this, id, params, result, status)) return true;
    if (!Inner) return false;
    status = Inner->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, params, result, nullptr, nullptr);
    return true;
  }

 private:
  TComPtr<IDispatch> GetDevice(std::int32_t) { return Device; }
  TComPtr<IDispatch> GetPort() { return Port; }
};

// A chain device: its boundary-scan entity (or none), no device information, and its name.
class TFakeJTagDevice : public TSimObject {
 public:
  TFakeJTagDevice(std::shared_ptr<THostEventLog> log, TComPtr<IDispatch> entity)
      : TSimObject(std::move(log), "JTagDevice"), FEntity(std::move(entity)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TFakeJTagDevice> table{
        {JTagDeviceId::GetBSDLEntity, Op<&TFakeJTagDevice::Entity>},
        {JTagDeviceId::GetDeviceInformation, Op<&TFakeJTagDevice::DeviceInformation>},
        {JTagDeviceId::GetDeviceName, Op<&TFakeJTagDevice::DeviceName>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  TComPtr<IDispatch> Entity() { return FEntity; }
  TComPtr<IDispatch> DeviceInformation() { return {}; }
  std::string DeviceName() { return "XC7A100T"; }
  TComPtr<IDispatch> FEntity;
};

// Any host object the plug-in only passes around (a port, an entity).
class TPlainObject : public TSimObject {
 public:
  TPlainObject(std::shared_ptr<THostEventLog> log, std::string name) : TSimObject(std::move(log), std::move(name)) {}

 protected:
  bool DispatchOwn(DISPID, DISPPARAMS*, VARIANT*, HRESULT&) override { return false; }
};

// The host's window holder: its window records every message sent to it.
class TFakeHolder : public TSimObject {
 public:
  explicit TFakeHolder(std::shared_ptr<THostEventLog> log) : TSimObject(std::move(log), "Holder") {
    FWindow = platform::AllocateMessageWindow([this](const platform::TWindowMessage& message) {
      Received.push_back(message);
      return std::intptr_t{0};
    });
  }
  ~TFakeHolder() override { platform::DeallocateMessageWindow(FWindow); }
  std::vector<platform::TWindowMessage> Received;
  platform::TWindowHandle Window() const { return FWindow; }

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    static const TDispatchTable<TFakeHolder> table{
        {ExternalFormHolderId::WindowHandle, Op<&TFakeHolder::WindowHandle>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  std::int32_t WindowHandle() { return static_cast<std::int32_t>(FWindow); }
  platform::TWindowHandle FWindow = 0;
};

}  // namespace viewer_testing
