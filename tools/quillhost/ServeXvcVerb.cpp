// quillhost serve-xvc KIND --port P [--bind ADDR] [--vector-length N]: serves the simulated chain
// over Xilinx Virtual Cable 1.0 until SIGINT or SIGTERM, then prints the part's state. XVC
// clients (openFPGALoader's xvc-client cable, another quillhost with --cable) program the
// part through it.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>

#include "hostsim/SimArtix7Bench.h"
#include "hostsim/SimXvcServer.h"
#include "tools/quillhost/DeviceVerbs.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/Verbs.h"

namespace {

TSimXvcServer* gServing = nullptr;

extern "C" void StopServingXvc(int) {
  if (gServing != nullptr) gServing->Stop();
}

struct TServeXvcOptions {
  std::int32_t Kind = 0;
  int Port = 2542;
  std::string Bind = TSimSocketServer::kLoopback;
  std::uint32_t VectorLength = TSimXvcServer::kDefaultVectorLength;
};

void Serve(const TServeXvcOptions& options) {
  ChainDriver(options.Kind);
  TSimXvcServer::TOptions serverOptions;
  serverOptions.Address = options.Bind;
  serverOptions.Port = static_cast<std::uint16_t>(options.Port);
  serverOptions.VectorLength = options.VectorLength;
  TSimXvcServer server(ProcessChain(options.Kind).Chain(), serverOptions);
  gServing = &server;
  auto previousInt = std::signal(SIGINT, StopServingXvc);
  auto previousTerm = std::signal(SIGTERM, StopServingXvc);
  std::fprintf(stderr, "xvc: serving the simulated chain on %s:%u, vector length %u bytes (%u bits a shift) (Ctrl-C ends)\n",
               server.Address().c_str(), server.Port(), server.VectorLength(), server.MaxBitsPerShift());
  std::fflush(stderr);
  server.Serve();
  std::signal(SIGINT, previousInt);
  std::signal(SIGTERM, previousTerm);
  gServing = nullptr;
  std::fprintf(stderr, "xvc: %d session(s), %llu messages, %llu shifts, %llu TCK cycles, TCK period %u ns\n",
               server.Sessions(), static_cast<unsigned long long>(server.Messages()),
               static_cast<unsigned long long>(server.Shifts()), static_cast<unsigned long long>(server.Clocks()),
               server.PeriodNs());
  if (const std::string why = server.LastError(); !why.empty()) std::fprintf(stderr, "xvc: refused: %s\n", why.c_str());
  if (const std::string why = ModelLine(options.Kind); !why.empty()) std::printf("%s\n", why.c_str());
  std::printf("state=%d\n", DriverDeviceState(options.Kind));
}

TVerbRegistration registration{
    "serve-xvc", "serve the simulated chain over Xilinx Virtual Cable (XVC 1.0)", [](CLI::App& cmd) {
      auto options = std::make_shared<TServeXvcOptions>();
      AddKindArgument(cmd, options->Kind);
      cmd.add_option("--port", options->Port, "TCP port (0: any free one; default 2542)")->check(CLI::Range(0, 65535));
      cmd.add_option("--bind", options->Bind, "IPv4 address to listen on (default 127.0.0.1; 0.0.0.0: every one)");
      cmd.add_option("--vector-length", options->VectorLength,
                     "bytes of TMS and TDI one shift may carry together, as getinfo: reports it")
          ->check(CLI::Range(2u, 1u << 24));
      return [options] { Serve(*options); };
    }};

}  // namespace
