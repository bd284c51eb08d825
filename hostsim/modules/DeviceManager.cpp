// The host's device module: the device manager and the JTAG ports.
#include "hostsim/modules/HostCore.h"

QUILL_EXPORT IDispatch* GetDeviceManager() { return host_core::Object(THostSimObject::DeviceManager); }

QUILL_EXPORT std::int32_t GetJTagPortCount() {
  const auto fn = host_core::Service<THostSimJTagPortCountFn>(hostsim_core_exports::kJTagPortCount);
  return fn != nullptr ? fn() : 0;
}

QUILL_EXPORT IDispatch* GetJTagPort(std::int32_t index) {
  const auto fn = host_core::Service<THostSimJTagPortFn>(hostsim_core_exports::kJTagPort);
  return fn != nullptr ? fn(index) : nullptr;
}
