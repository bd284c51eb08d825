// How the simulated host's modules reach its core. As in the real host, the entry points of
// the workspace, the device manager with the JTAG ports, the library managers, the VHDL
// synthesizer and the FPGA workbench are exported by separate module libraries
// (hostsim/modules/, built into the host's System folder); the program that embeds THostSim
// exports the functions below, and each module asks them for the installed host's objects.
#pragma once

#include <cstdint>

#include "platform/OleAuto.h"

enum class THostSimObject : std::int32_t {
  Workspace,
  DeviceManager,
  ModelTypeManager,
  LibraryManager,
  VHDLSynthesizer,
  QuillWorkspace,
};

// A new reference to that object of the installed host, or null.
using THostSimObjectFn = IDispatch* (*)(std::int32_t object);
using THostSimJTagPortCountFn = std::int32_t (*)();
using THostSimJTagPortFn = IDispatch* (*)(std::int32_t index);

namespace hostsim_core_exports {
constexpr const char* kObject = "QuillHostSim_Object";
constexpr const char* kJTagPortCount = "QuillHostSim_JTagPortCount";
constexpr const char* kJTagPort = "QuillHostSim_JTagPort";
}  // namespace hostsim_core_exports
