// Programming the XC7A100T sample over Xilinx Virtual Cable, side by side on the same served
// simulated part: quillhost's XVC cable (`quillhost --cable xvc:... program`) and
// openFPGALoader's (`openFPGALoader -c xvc-client -m`), each run as the user runs it, a process
// per configuration; and the plug-in on the XVC channel in this process, without the process
// start. Counters: the XVC messages each sends per configuration (every kind, and of them
// "shift:"), the processor time of the client process (quillhost's includes its busy wait
// after the chain reset) and that of the serving thread. Argument: the server's vector length
// (2048 bytes: the vendor's own server; 32768: quillhost serve-xvc's default).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/HostObject.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/PluginModule.h"
#include "hostsim/SimArtix7.h"
#include "hostsim/SimBitstream.h"
#include "hostsim/HostEventLog.h"
#include "hostsim/SimQuillDevice.h"
#include "hostsim/SimXvcChannel.h"
#include "hostsim/SimXvcServer.h"

extern char** environ;

namespace {

constexpr std::uint32_t kXc7a100t = 0x03631093u;
const char* const kOpenFpgaLoader = "/usr/bin/openFPGALoader";

TPluginModule& XvcPlugin() {
  static TPluginModule plugin(std::string(ARTIX7_BIN_DIR) + "/Device_Artix7.QLL");
  return plugin;
}

// The real XC7A100T bitstream when the samples are present, else a stream of the same size.
const std::string& SamplePath() {
  static const std::string path = [] {
    const std::string sample = std::string(ARTIX7_SHARED_DIR) + "/samples/bit/snake_top_vivado2019_7a100t.bit";
    if (std::filesystem::exists(sample)) return sample;
    const std::string made = (std::filesystem::temp_directory_path() / "artix7_bench_xvc_a100t.bit").string();
    simbitstream::WriteFile(made, simbitstream::Build({.FrameCount = 9464}));
    return made;
  }();
  return path;
}

// One XC7A100T served over XVC from a thread, for as long as a benchmark runs.
class TServedPart {
 public:
  explicit TServedPart(std::uint32_t vectorLength) {
    FPart = &FChain.Add(std::make_unique<TSimArtix7>(kXc7a100t));
    TSimXvcServer::TOptions options;
    options.VectorLength = vectorLength;
    FServer = std::make_unique<TSimXvcServer>(FChain, options);
    FServing = std::thread([this] { FServer->Serve(); });
  }
  ~TServedPart() {
    FServer->Finish();
    FServing.join();
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(FServer->Port()); }
  std::string Port() const { return std::to_string(FServer->Port()); }
  const TSimXvcServer& Server() const { return *FServer; }
  // Processor time the serving thread has used, in seconds.
  double ServerCpuSeconds() {
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(FServing.native_handle(), &clock) != 0 || clock_gettime(clock, &used) != 0) return 0;
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
  }
  const TSimArtix7& Part() const { return *FPart; }

 private:
  TSimJTagChain FChain;
  TSimArtix7* FPart = nullptr;
  std::unique_ptr<TSimXvcServer> FServer;
  std::thread FServing;
};

// Runs a program with its output thrown away; its exit code. Adds the processor time it used
// (user and system) to `cpuSeconds`.
int RunQuietly(const std::vector<std::string>& argv, double& cpuSeconds) {
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  cpuSeconds += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ReportMessages(benchmark::State& state, TServedPart& served, std::uint64_t messages, std::uint64_t shifts,
                    double serverCpuSeconds) {
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["server_cpu_ms"] = (served.ServerCpuSeconds() - serverCpuSeconds) * 1e3 / iterations;
  state.counters["messages"] = static_cast<double>(served.Server().Messages() - messages) / iterations;
  state.counters["shifts"] = static_cast<double>(served.Server().Shifts() - shifts) / iterations;
  if (!served.Part().Configured()) state.SkipWithError(served.Part().Config().WhyNotConfigured().c_str());
}

void ProgramByProcess(benchmark::State& state, const std::vector<std::string>& argvBefore,
                      const std::vector<std::string>& argvAfter, TServedPart& served) {
  const std::uint64_t messages = served.Server().Messages();
  const std::uint64_t shifts = served.Server().Shifts();
  const double serverCpu = served.ServerCpuSeconds();
  double cpuSeconds = 0;
  for (auto _ : state) {
    std::vector<std::string> argv = argvBefore;
    argv.insert(argv.end(), argvAfter.begin(), argvAfter.end());
    if (RunQuietly(argv, cpuSeconds) != 0) {
      state.SkipWithError((argv[0] + " failed").c_str());
      return;
    }
  }
  state.counters["client_cpu_ms"] = cpuSeconds * 1e3 / static_cast<double>(state.iterations());
  ReportMessages(state, served, messages, shifts, serverCpu);
}

void BM_XvcProgram_Quillhost(benchmark::State& state) {
  TServedPart served(static_cast<std::uint32_t>(state.range(0)));
  ProgramByProcess(state, {std::string(ARTIX7_BIN_DIR) + "/quillhost", "--cable", "xvc:" + served.Address()},
                   {"program", "0", SamplePath()}, served);
}
BENCHMARK(BM_XvcProgram_Quillhost)->Arg(2048)->Arg(32768)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

void BM_XvcProgram_OpenFpgaLoader(benchmark::State& state) {
  if (!std::filesystem::exists(kOpenFpgaLoader)) {
    state.SkipWithError("openFPGALoader is not installed");
    return;
  }
  TServedPart served(static_cast<std::uint32_t>(state.range(0)));
  ProgramByProcess(state,
                   {kOpenFpgaLoader, "-c", "xvc-client", "--ip", "127.0.0.1", "--port", served.Port(), "--quiet"},
                   {"-m", SamplePath()}, served);
}
BENCHMARK(BM_XvcProgram_OpenFpgaLoader)->Arg(2048)->Arg(32768)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

// The plug-in's ProgramDevice on the XVC channel in this process: the cable's own cost. This
// program's tick counter is virtual (JTagProgramBench.cpp), so the 40 ms the plug-in waits after
// the chain reset is not in this figure; it is in quillhost's, which runs on the system's clock.
void BM_XvcProgram_PluginInProcess(benchmark::State& state) {
  TServedPart served(static_cast<std::uint32_t>(state.range(0)));
  TComPtr<IDispatch> driver = XvcPlugin().Driver(0);
  auto channel = MakeObject<TSimXvcChannel>(std::make_unique<TSimXvcConnection>(served.Address()), kXc7a100t, 6);
  auto device = MakeObject<TSimQuillDevice>(std::make_shared<THostEventLog>(), driver, channel->PartPosition());
  device->SetJTagChannel(TComPtr<IDispatch>(channel.Get()));
  THostObject(driver).Call<bool>(QuillDriverId::SetQuillDevice, AsDispatchPtr(device));
  const std::uint64_t messages = served.Server().Messages();
  const std::uint64_t shifts = served.Server().Shifts();
  const double serverCpu = served.ServerCpuSeconds();
  for (auto _ : state) THostObject(driver).Call<std::int32_t>(QuillDriverId::ProgramDevice, SamplePath());
  ReportMessages(state, served, messages, shifts, serverCpu);
  THostObject(driver).Call<bool>(QuillDriverId::SetQuillDevice, TComPtr<IDispatch>());
}
BENCHMARK(BM_XvcProgram_PluginInProcess)->Arg(2048)->Arg(32768)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);

}  // namespace
