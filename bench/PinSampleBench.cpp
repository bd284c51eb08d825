// The host's side of one sampling pass over the XC7A200T FFG1156 part (1156 pins, 1658 cells):
// Sample on the chain device through Invoke, as the pins panel calls it every 100 ms: SAMPLE into
// the part, the boundary register shifted out and back, each ball read from its stimulus, and a
// SetCurrentValue into the plug-in's entity for every cell and every pin.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "host/HostObject.h"
#include "host/contract/BSDL.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/JTag.h"
#include "hostsim/PluginModule.h"
#include "hostsim/SimArtix7Bench.h"
#include "hostsim/SimJTagDevice.h"
#include "hostsim/SimPinStimulus.h"

namespace {

// `length` devices, the part in the middle, every ball on a clock or a counter bit.
void BM_SamplePins_FFG1156(benchmark::State& state) {
  const std::string folder = std::string(ARTIX7_BIN_DIR) + "/synthetic-bsdl";
  if (!std::filesystem::exists(folder + "/XC7A200T_FFG1156.bsd")) {
    state.SkipWithError("no synthetic-bsdl/XC7A200T_FFG1156.bsd beside the plug-in");
    return;
  }
  setenv("ARTIX7_BSDL_PATH", folder.c_str(), 1);
  TPluginModule plugin(std::string(ARTIX7_BIN_DIR) + "/Device_Artix7.QLL");
  const int length = static_cast<int>(state.range(0));
  auto bench = std::make_unique<TSimArtix7Bench>(plugin.Driver(46), length, length / 2);
  const TComPtr<IDispatch> entity =
      THostObject(TComPtr<IDispatch>(bench->Driver())).Call<TComPtr<IDispatch>>(DeviceInformationId::GetBSDLEntity);
  TSimPinStimulus stimulus;
  const THostObject described(entity);
  const auto pins = described.Call<std::int32_t>(BSDLEntityId::GetPinCount);
  for (std::int32_t i = 0; i < pins; ++i) {
    const auto ball = THostObject(described.Call<TComPtr<IDispatch>>(BSDLEntityId::GetPin, i))
                          .Call<std::string>(ScanPinId::GetPinNumber);
    stimulus.Set(ball, i % 2 == 0 ? TSimPinDrive{TSimPinDrive::eClock, false, 200, 0}
                                  : TSimPinDrive{TSimPinDrive::eCounter, false, 100, i % 16});
  }
  bench->SetStimulus(stimulus);
  std::uint64_t now = 0;
  bench->SetClock([&now] { return now; });
  const THostObject device(TComPtr<IDispatch>(bench->Channel().DeviceAt(static_cast<std::size_t>(length / 2)).AsDispatch()));
  device.Call(JTagDeviceId::Sample, entity);  // the entity's layout is read on the first sample
  for (auto _ : state) {
    now += 100;
    device.Call(JTagDeviceId::Sample, entity);
  }
  state.counters["TCK/sample"] = static_cast<double>(bench->Chain().TckCount()) / static_cast<double>(state.iterations() + 1);
  bench.reset();
  unsetenv("ARTIX7_BSDL_PATH");
}
BENCHMARK(BM_SamplePins_FFG1156)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
