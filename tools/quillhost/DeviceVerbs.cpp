/*
 * Small helpers shared by the device verbs: a required positional KIND option, the chain driver's
 * device state, and a line saying why the simulated part is not configured.
 */
#include "tools/quillhost/DeviceVerbs.h"

#include <CLI/CLI.hpp>

#include "host/HostObject.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/SimArtix7Bench.h"
#include "tools/quillhost/SimulatedChain.h"

void AddKindArgument(CLI::App& cmd, std::int32_t& kind) {
  cmd.add_option("kind", kind, "driver kind (0..46)")->required();
}

std::int32_t DriverDeviceState(std::int32_t kind) {
  return THostObject(ChainDriver(kind)).Call<std::int32_t>(QuillDriverId::GetDeviceState);
}

std::string ModelLine(std::int32_t kind) {
  if (OnCable()) return {};  // no model to ask: the part is wherever the cable leads
  const TSimArtix7& part = ProcessChain(kind).Part();
  if (part.Configured()) return {};
  return "model: " + part.Config().WhyNotConfigured();
}
