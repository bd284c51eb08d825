// Reading the synthetic FFG1156 description (the largest package) and building its entity.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "bsdl/BSDLBuilder.h"
#include "bsdl/BSDLLexer.h"
#include "bsdl/BSDLReader.h"

namespace {

// Reads the whole file into a string; a file that cannot be opened gives an empty string, and
// every benchmark below takes an empty text to mean the file is absent and skips itself.
std::string SyntheticFFG1156() {
  std::ifstream in(std::string(ARTIX7_BIN_DIR) + "/synthetic-bsdl/XC7A200T_FFG1156.bsd", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The lexer alone, the first step of reading.
void BM_TokenizeBSDL_FFG1156(benchmark::State& state) {
  const std::string source = SyntheticFFG1156();
  if (source.empty()) {
    state.SkipWithError("no synthetic-bsdl/XC7A200T_FFG1156.bsd beside the plug-in");
    return;
  }
  // DoNotOptimize keeps each iteration's token result from being discarded as unused.
  for (auto _ : state) benchmark::DoNotOptimize(TokenizeBSDL(source));
  // The byte rate is iterations times text size; for example, 10 iterations over a 2 MB text count
  // 20 MB processed.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_TokenizeBSDL_FFG1156)->Unit(benchmark::kMillisecond);

void BM_ReadBSDL_FFG1156(benchmark::State& state) {
  const std::string source = SyntheticFFG1156();
  if (source.empty()) {
    state.SkipWithError("no synthetic-bsdl/XC7A200T_FFG1156.bsd beside the plug-in");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(ReadBSDL(source, "XC7A200T_FFG1156.bsd"));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_ReadBSDL_FFG1156)->Unit(benchmark::kMillisecond);

void BM_BuildBSDLEntity_FFG1156(benchmark::State& state) {
  const std::string source = SyntheticFFG1156();
  if (source.empty()) {
    state.SkipWithError("no synthetic-bsdl/XC7A200T_FFG1156.bsd beside the plug-in");
    return;
  }
  // The text is read once, before the loop, so only the entity building is timed; this benchmark
  // reports no byte rate because its input is the parameters, not the text.
  const TBSDLDescription description = ReadBSDL(source, "XC7A200T_FFG1156.bsd");
  TBSDLBuildCaches caches;
  // The same caches object is passed to every iteration rather than a new one each time.
  for (auto _ : state) benchmark::DoNotOptimize(BuildBSDLEntity(description.Parameters, caches));
}
BENCHMARK(BM_BuildBSDLEntity_FFG1156)->Unit(benchmark::kMillisecond);

// What the goal is set on: reading the text and building its entity, one after the other.
void BM_ReadAndBuildBSDL_FFG1156(benchmark::State& state) {
  const std::string source = SyntheticFFG1156();
  if (source.empty()) {
    state.SkipWithError("no synthetic-bsdl/XC7A200T_FFG1156.bsd beside the plug-in");
    return;
  }
  // As above, one caches object serves every iteration.
  TBSDLBuildCaches caches;
  // Each iteration reads the text anew and passes the temporary description's parameters straight
  // to the build, so both steps fall inside the timing.
  for (auto _ : state)
    benchmark::DoNotOptimize(BuildBSDLEntity(ReadBSDL(source, "XC7A200T_FFG1156.bsd").Parameters, caches));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_ReadAndBuildBSDL_FFG1156)->Unit(benchmark::kMillisecond);

}  // namespace

#include <cstdlib>

#include "host/Variant.h"
#include "host/contract/DeviceInformation.h"
#include "hostsim/PluginModule.h"

namespace {

// What the host waits for on the first request: a new driver reads the file and builds.
void BM_GetBSDLEntity_FirstCall_FFG1156(benchmark::State& state) {
  const std::string folder = std::string(ARTIX7_BIN_DIR) + "/synthetic-bsdl";
  // Only existence is checked here, since the plug-in reads the file itself from the folder named
  // below.
  if (!std::filesystem::exists(folder + "/XC7A200T_FFG1156.bsd")) {
    state.SkipWithError("no synthetic-bsdl/XC7A200T_FFG1156.bsd beside the plug-in");
    return;
  }
  // The overwrite flag of 1 replaces any value already set; the variable is removed after the loop
  // so it does not outlast this benchmark.
  setenv("ARTIX7_BSDL_PATH", folder.c_str(), 1);
  TPluginModule plugin(std::string(ARTIX7_BIN_DIR) + "/Device_Artix7.QLL");
  for (auto _ : state) {
    // The driver is fetched inside the loop, so each iteration times a newly obtained driver's
    // request.
    TComPtr<IDispatch> driver = plugin.Driver(46);
    // No arguments: the argument and name arrays are null and both counts are zero.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    TVariant entity;
    // The returned HRESULT is not checked; a failed call is seen only through an empty result.
    driver->Invoke(DispIdOf(DeviceInformationId::GetBSDLEntity), IID_NULL, 0, DISPATCH_METHOD, &none, entity.Ptr(),
                   nullptr, nullptr);
    // Reading the returned dispatch pointer keeps the call's result in use.
    benchmark::DoNotOptimize(entity.Raw().pdispVal);
  }
  unsetenv("ARTIX7_BSDL_PATH");
}
BENCHMARK(BM_GetBSDLEntity_FirstCall_FFG1156)->Unit(benchmark::kMillisecond);

}  // namespace
