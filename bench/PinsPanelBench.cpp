// One sampling pass of the pins panel over the 1156-pin part (kind 46): reading every scan pin's
// value, updating the value column of the rows, the comma list of pins at 1 and the went-high /
// went-low lists. The host's Sample is replaced by a chain device that only flips the values
// of every seventh pin in the entity, so that the figure is the panel's own.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "bsdl/BSDLBuilder.h"
#include "bsdl/BSDLReader.h"
#include "host/SupportService.h"
#include "host/contract/JTag.h"
#include "hostsim/PluginModule.h"
#include "hostsim/SimQuillDevice.h"
#include "viewer/HardDevicePinsPanel.h"

namespace {

constexpr int kKind1156 = 46;

TPluginModule& Plugin() {
  static TPluginModule plugin(ARTIX7_BIN_DIR "/Device_Artix7.QLL");
  return plugin;
}

class TFlippingChainDevice : public THostVisible<TFlippingChainDevice, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 0> kServiceNames{};
  static const TDispatchTable<TFlippingChainDevice>& DispatchTable() {
    static const TDispatchTable<TFlippingChainDevice> table{
        {JTagDeviceId::GetBSDLEntity, Op<&TFlippingChainDevice::GetBSDLEntity>},
        {JTagDeviceId::GetDeviceInformation, Op<&TFlippingChainDevice::GetDeviceInformation>},
        {JTagDeviceId::GetDeviceName, Op<&TFlippingChainDevice::GetDeviceName>},
        {JTagDeviceId::Sample, Op<&TFlippingChainDevice::Sample>},
    };
    return table;
  }
  TFlippingChainDevice(TBSDLEntity& entity, TComPtr<IDispatch> information)
      : FEntity(entity), FInformation(std::move(information)) {}

  TComPtr<IDispatch> GetBSDLEntity() { return TComPtr<IDispatch>(FEntity.AsDispatch()); }
  TComPtr<IDispatch> GetDeviceInformation() { return FInformation; }
  std::string GetDeviceName() { return "XC7A200T"; }
  void Sample(TComPtr<IDispatch>) {
    for (std::size_t i = FPhase; i < FEntity.Pins.size(); i += 7) FEntity.Pins[i]->CurrentValue ^= 1;
    FPhase = (FPhase + 1) % 7;
  }

 private:
  TBSDLEntity& FEntity;
  TComPtr<IDispatch> FInformation;
  std::size_t FPhase = 0;
};

void BM_PinsPanelSamplingPass(benchmark::State& state) {
  std::ifstream in(std::string(ARTIX7_BIN_DIR) + "/synthetic-bsdl/XC7A200T_FFG1156.bsd", std::ios::binary);
  if (!in) {
    state.SkipWithError("no synthetic-bsdl/XC7A200T_FFG1156.bsd beside the plug-in");
    return;
  }
  std::stringstream source;
  source << in.rdbuf();
  TBSDLBuildCaches caches;
  const std::unique_ptr<TBSDLEntity> entity = BuildBSDLEntity(ReadBSDL(source.str(), "XC7A200T_FFG1156.bsd").Parameters, caches);
  TComPtr<IDispatch> driver = Plugin().Driver(kKind1156);
  auto device = MakeObject<TFlippingChainDevice>(*entity, driver);
  auto quillDevice = MakeObject<TSimQuillDevice>(std::make_shared<THostEventLog>(), driver, 0);
  {
    THardDevicePinsPanel panel(TComPtr<IDispatch>(quillDevice->AsDispatch()), TComPtr<IDispatch>(device->AsDispatch()));
    panel.SetState_Controls();
    panel.Show();
    for (auto _ : state) panel.SamplePins();
    state.counters["pins"] = static_cast<double>(panel.ScanPinLinks_UnSorted().size());
  }
}
BENCHMARK(BM_PinsPanelSamplingPass)->Unit(benchmark::kMicrosecond);

}  // namespace
