// One option reload and text build of a stage, as the host causes on every project change:
// the largest default-option file is loaded for a part (the device looked up through the
// host's device manager, which knows the plug-in's catalogue), overlaid with the project's
// values, and turned into the command-file and the command-line lines.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/HostObject.h"
#include "host/ReferencedObject.h"
#include "hostsim/HostSim.h"
#include "hostsim/PluginModule.h"
#include "hostsim/SimProject.h"
#include "options/FPGAOptions.h"

namespace {

constexpr const char* kDevice = "XC7A100T-1CSG324C";
constexpr const char* kTool = "14.7";
constexpr const char* kSection = "Programming File GenerationBitgen";

void BM_BitgenOptionsStageRun(benchmark::State& state) {
  static TPluginModule plugin(ARTIX7_BIN_DIR "/Device_Artix7.QLL");
  THostSim host;
  host.Install();
  host.DeviceManager().AddCatalogue(plugin);
  const auto log = host.DeviceManager().LogPtr();
  const TComPtr<TSimProject> projectObject = MakeObject<TSimProject>(log, "");
  projectObject->Storage().Write(kSection, "FPGA Start-Up Clock", "Cclk");
  projectObject->Storage().Write(kSection, "Enable BitStream Compression", "True");
  const THostObject project(AsDispatchPtr(projectObject));

  TFPGAOptions options(kDevice, kTool);
  std::vector<std::string> cmd;
  std::vector<std::string> scr;
  for (auto _ : state) {
    options.LoadOptions(ARTIX7_BIN_DIR "/DefaultOptions_Xilinx_Bitgen.xml");
    options.LoadFromProject(project, kSection);
    options.GetLines(true, cmd, kDevice, kTool);
    options.GetLines(false, scr, kDevice, kTool);
    benchmark::DoNotOptimize(cmd.data());
    benchmark::DoNotOptimize(scr.data());
    log->Clear();  // the event log would otherwise grow with every run
  }
  state.counters["options"] = options.GetOptionCount();
  state.counters["lines"] = static_cast<double>(cmd.size() + scr.size());
}
BENCHMARK(BM_BitgenOptionsStageRun)->Unit(benchmark::kMicrosecond);

}  // namespace
