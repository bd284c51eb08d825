// Walking every pin of the FFG1156 part through Invoke, as a pins panel does when it fills:
// pin number, bank and the sixteen flags of each pin.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/Variant.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "hostsim/PluginModule.h"

namespace {

TPluginModule& Plugin() {
  static TPluginModule plugin(ARTIX7_BIN_DIR "/Device_Artix7.QLL");
  return plugin;
}

// IDispatch::Invoke takes its positional arguments last first, so the VARIANTs are pushed in
// reverse; `args` lives until Invoke returns, which keeps whatever those VARIANTs point at alive
// for the call.
TVariant Call(IDispatch* target, TDispId id, std::vector<TVariant> args = {}) {
  std::vector<VARIANT> reversed;
  for (auto it = args.rbegin(); it != args.rend(); ++it) reversed.push_back(it->Raw());
  // With no arguments the array pointer is null rather than the data of an empty vector, with a
  // count of zero.
  DISPPARAMS params{reversed.empty() ? nullptr : reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
  TVariant result;
  // The HRESULT is ignored; on failure the caller gets `result` as it was constructed.
  target->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, result.Ptr(), nullptr, nullptr);
  return result;
}

// The pin's Boolean getters, between its bank and its differential-pair names.
constexpr DevicePinId kFlagGetters[] = {
    DevicePinId::GetIsIOPin,          DevicePinId::GetIsCLKPin,       DevicePinId::GetIsVREFPin,
    DevicePinId::GetIsSpecialPin,     DevicePinId::GetIsInputOnlyPin, DevicePinId::GetIsDCIP_Pin,
    DevicePinId::GetIsDCIN_Pin,       DevicePinId::GetIsDiffP_Pin,    DevicePinId::GetIsDiffN_Pin,
    DevicePinId::GetIsHDiffP_Pin,     DevicePinId::GetIsHDiffN_Pin,   DevicePinId::GetIsTransmitDiffPin,
    DevicePinId::GetIsReceiveDiffPin, DevicePinId::GetIsClkDiffP_Pin, DevicePinId::GetIsClkDiffN_Pin,
    DevicePinId::GetIsDLLPin};

void BM_WalkFFG1156Pins(benchmark::State& state) {
  TComPtr<IDispatch> driver = Plugin().Driver(42);
  // The pin count is fetched once, outside the timed loop.
  const std::int32_t count = VariantToInt32(Call(driver.Get(), DeviceInformationId::GetDevicePinCount).Raw());
  std::int64_t calls = 0;
  for (auto _ : state) {
    for (std::int32_t i = 0; i < count; ++i) {
      TVariant pin = Call(driver.Get(), DeviceInformationId::GetDevicePin, {TVariant(i)});
      // The pin object is taken from the VARIANT without checking its type.
      IDispatch* object = pin.Raw().pdispVal;
      benchmark::DoNotOptimize(Call(object, DevicePinId::GetPinNumber));
      benchmark::DoNotOptimize(Call(object, DevicePinId::GetIOBank));
      for (DevicePinId flag : kFlagGetters) benchmark::DoNotOptimize(Call(object, flag));
      // Nineteen calls per pin: GetDevicePin, the pin number, the bank and the sixteen flag
      // getters.
      calls += 19;
    }
  }
  state.counters["pins"] = count;
  // kIsRate divides the total call count by the elapsed time, which gives calls per second.
  state.counters["calls/s"] = benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WalkFFG1156Pins)->Unit(benchmark::kMillisecond);

}  // namespace
