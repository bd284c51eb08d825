// The whole classic build flow of the driver on the stand-in tools, as the host runs it: every
// run starts from the netlist alone. The figure that matters is the plug-in's own CPU time per
// stage (this process's CPU time, the tools' being their own processes' time), besides the
// wall time of the whole flow with the tools.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "host/HostObject.h"
#include "host/ReferencedObject.h"
#include "host/contract/ClockCore.h"
#include "host/contract/ProcessFlow.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/HostSim.h"
#include "hostsim/PluginModule.h"
#include "hostsim/SimProcessFlowRunner.h"
#include "hostsim/SimTargetCore.h"
#include "hostsim/SimTextFile.h"

namespace {

double CpuSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The clock-core netlist the driver writes, as the design to build.
void WriteNetlist(IDispatch* driver, const std::string& path) {
  auto core = MakeObject<TSimTargetCore>();
  core->SetInputFrequency(100);
  core->Output('A') = TSimTargetOutput{1, 4, true};  // divide by 4
  core->SetCoreName("top");
  auto file = MakeObject<TSimTextFile>();
  const THostObject generator(THostObject(driver).Call<TComPtr<IDispatch>>(QuillDriverId::ClockGeneratorTargetCore));
  generator.Call(TargetCoreGeneratorId::GenerateTargetCore, TComPtr<IDispatch>(file->AsDispatch()),
                 TComPtr<IDispatch>(core->AsDispatch()));
  std::ofstream(path) << file->Text();
}

void BM_ClassicBuildFlow(benchmark::State& state) {
  static TPluginModule plugin(ARTIX7_BIN_DIR "/Device_Artix7.QLL");
  THostSim host;
  host.Install();
  host.VendorTools().UseStandInXilinxTools(ARTIX7_BIN_DIR);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "artix7_bench_build";
  const TComPtr<IDispatch> driver = plugin.Driver(0);
  const THostObject flow(THostObject(driver).Call<TComPtr<IDispatch>>(QuillDriverId::FlowStage_Build));
  const std::string base = (folder / "top.edf").string();
  flow.Call(ProcessFlowId::SetBasePath, base);
  flow.Call(ProcessFlowId::ProjectChanged, std::string());
  const auto runner = MakeObject<TSimProcessFlowRunner>(host.Workspace().LogPtr());
  double pluginCpu = 0;
  double toolCpu = 0;
  std::int64_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteNetlist(driver.Get(), base);
    host.Log().Clear();
    state.ResumeTiming();
    const double self = CpuSeconds(RUSAGE_SELF);
    const double children = CpuSeconds(RUSAGE_CHILDREN);
    const auto result = flow.Call<std::int32_t>(ProcessFlowId::Run, TComPtr<IDispatch>(runner->AsDispatch()));
    pluginCpu += CpuSeconds(RUSAGE_SELF) - self;
    toolCpu += CpuSeconds(RUSAGE_CHILDREN) - children;
    ++runs;
    if (result != 3) state.SkipWithError("the build flow did not succeed");
  }
  constexpr double kStages = 6;
  state.counters["plugin_cpu_ms_per_stage"] = runs > 0 ? pluginCpu * 1000 / static_cast<double>(runs) / kStages : 0;
  state.counters["tools_cpu_ms_per_flow"] = runs > 0 ? toolCpu * 1000 / static_cast<double>(runs) : 0;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ClassicBuildFlow)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
