// A host module's way into the simulated host's core: the core services that the program
// embedding THostSim exports (HostSimCore.h), looked up in the running process on each call.
#pragma once

#include <cstdint>

#include "hostsim/HostSimCore.h"
#include "platform/Export.h"
#include "platform/Module.h"

namespace host_core {

template <class Fn>
Fn Service(const char* name) {
  return reinterpret_cast<Fn>(platform::FindProcessExport(name));
}

inline IDispatch* Object(THostSimObject object) {
  const auto fn = Service<THostSimObjectFn>(hostsim_core_exports::kObject);
  return fn != nullptr ? fn(static_cast<std::int32_t>(object)) : nullptr;
}

}  // namespace host_core
