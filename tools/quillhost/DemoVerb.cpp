// quillhost demo: a short tour of what the plug-in answers a host.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "host/HostObject.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/QuillDriver.h"
#include "host/contract/SupportService.h"
#include "hostsim/PluginModule.h"
#include "hostsim/SimArtix7Bench.h"
#include "tools/quillhost/ClockCoreNetlist.h"
#include "tools/quillhost/FlowVerbs.h"
#include "tools/quillhost/MakeBitstream.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/Verbs.h"

namespace {

// Prints one driver kind's device facts, each fetched by its own DeviceInformation call on the
// plug-in's driver for `kind`. The `text` and `number` lambdas only shorten `Call<T>` for string
// and int results. The IDCODE is read as uint32 so that %08X prints it unsigned.
void ShowPart(const TPluginModule& plugin, std::int32_t kind) {
  const THostObject driver(plugin.Driver(kind));
  auto text = [&](TDispId id) { return driver.Call<std::string>(id); };
  auto number = [&](TDispId id) { return driver.Call<std::int32_t>(id); };
  std::printf("  kind %d: %s (IDCODE 0x%08X)\n", kind, text(DeviceInformationId::GetDeviceName).c_str(),
              driver.Call<std::uint32_t>(DeviceInformationId::GetIdCode));
  std::printf("    package %s, %s\n", text(DeviceInformationId::GetPackageId).c_str(),
              text(DeviceInformationId::GetPackageDescription).c_str());
  std::printf("    speed grade %s, temperature grade %s (%s)\n", text(DeviceInformationId::GetSpeedGradeId).c_str(),
              text(DeviceInformationId::GetTemperatureGradeId).c_str(),
              text(DeviceInformationId::GetTemperatureGradeName).c_str());
  std::printf("    %d DSP slices, %d clock managers, %d kbit block RAM, %d configuration bits\n",
              number(DeviceInformationId::GetDSPMultiplierCount), number(DeviceInformationId::GetClockManagerCount),
              number(DeviceInformationId::GetMemorySize), number(DeviceInformationId::GetConfigMemorySize));
  std::printf("    boundary scan: %s, instruction length %d; %d I/O standards\n",
              text(DeviceInformationId::GetBSDLFilename).c_str(), number(DeviceInformationId::GetInstructionLength),
              number(DeviceInformationId::GetIOStandardCount));
}

// Programs the simulated part with a stream made here, showing state and user code around it.
void ShowProgramming(std::int32_t kind) {
  // The folder is shared with ShowBuildFlow, which works in its "design" subfolder.
  // create_directories is a no-op when the folder already exists and throws on failure.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillhost_demo";
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "demo.bit").string();
  // This user code is written into the stream, so ReadUserCode after programming shows a value
  // that differs from the one read before.
  constexpr std::uint32_t kUserCode = 0x20261211u;
  // With jtagClock and textForm both false, this writes a binary .bit file that keeps the stream's
  // default start-up clock. The returned byte count is only printed.
  const std::size_t bytes = WriteDemoBitstream(kind, file, kUserCode, false, false);
  // The driver comes from ChainDriver, the same function the download flow below reaches its
  // driver through.
  const THostObject driver(ChainDriver(kind));
  std::printf("Programming the simulated part of kind %d over JTAG:\n", kind);
  // State and user code are read before ProgramDevice, so the "before" and "after" lines can be
  // compared.
  std::printf("  before: state=%d usercode=0x%08X\n", driver.Call<std::int32_t>(QuillDriverId::GetDeviceState),
              driver.Call<std::uint32_t>(QuillDriverId::ReadUserCode));
  // ProgramDevice takes the file path, and its int result is printed as the bit count.
  const std::int32_t bits = driver.Call<std::int32_t>(QuillDriverId::ProgramDevice, file);
  std::printf("  program %s (%zu bytes made by quillhost): bits=%d\n", file.c_str(), bytes, bits);
  std::printf("  after:  state=%d usercode=0x%08X\n", driver.Call<std::int32_t>(QuillDriverId::GetDeviceState),
              driver.Call<std::uint32_t>(QuillDriverId::ReadUserCode));
  // ResetDevice answers a bool. The state is read again afterwards to show what the reset did.
  const bool reset = driver.Call<bool>(QuillDriverId::ResetDevice);
  std::printf("  reset=%s, then state=%d\n", reset ? "true" : "false",
              driver.Call<std::int32_t>(QuillDriverId::GetDeviceState));
  std::printf("Running the download flow for %s (the host's \"Program FPGA\" stage):\n",
              (folder / "demo.edf").string().c_str());
  // The base names demo.edf in the same folder. The download stage sends the base path with the
  // extension .BIT, so the stream written above must still exist here; it is deleted only after
  // the flow has run.
  TDownloadOptions download;
  download.Kind = kind;
  download.Base = (folder / "demo.edf").string();
  // A failed run only sets exit code 1, so the demo carries on. This throws only when the driver
  // has no download flow.
  DownloadAndReport(download);
  // The error_code overload makes a failed delete neither throw nor end the demo.
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

// Builds a small design, the clock-core netlist the plug-in writes, through the whole build flow
// on the stand-in vendor tools and downloads its bit file into the simulated part.
void ShowBuildFlow(std::int32_t kind) {
  // The design folder is emptied first, so the build starts with no outputs left from an earlier
  // run.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillhost_demo" / "design";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string netlist = (folder / "top.edf").string();
  // Writes the clock-core netlist with design name "top" to top.edf. That path then serves as the
  // base of both the build and the download.
  WriteClockCoreNetlist(kind, "100", {"A:divide:4"}, "top", netlist);
  std::printf("Building %s (a clock core the plug-in wrote) with the build flow:\n", netlist.c_str());
  TBuildOptions build;
  build.Kind = kind;
  build.Base = netlist;
  BuildAndReport(build);
  std::printf("Downloading its bit file:\n");
  TDownloadOptions download;
  download.Kind = kind;
  // Uses the same base as the build, so the download looks for the bit file the build just
  // produced.
  download.Base = netlist;
  DownloadAndReport(download);
}

// The static registration adds the "demo" verb. Its setup lambda adds no options to the CLI::App
// and returns the action that runs when the verb is chosen.
TVerbRegistration registration{"demo", "a short tour of the plug-in on the simulated host", [](CLI::App&) {
  return [] {
    TPluginModule& plugin = Plugin();
    std::printf("Loaded %s\n", plugin.Path().c_str());
    std::printf("The plug-in serves %d device kinds.\n", plugin.DriverCount());
    // Asks driver 0 whether it supports each contract by passing the service name to
    // SupportsService.
    const THostObject first(plugin.Driver(0));
    std::printf("Driver services: QuillDriver=%s DeviceInformation=%s\n",
                first.Call<bool>(SupportServiceId::SupportsService, "QuillDriver") ? "yes" : "no",
                first.Call<bool>(SupportServiceId::SupportsService, "DeviceInformation") ? "yes" : "no");
    std::printf("A few parts:\n");
    // A fixed sample of kinds, not the whole range that the list verb walks.
    for (std::int32_t kind : {0, 4, 24, 46}) ShowPart(plugin, kind);
    // Programming runs before the build flow. Both use kind 0 and the same temporary folder root.
    ShowProgramming(0);
    ShowBuildFlow(0);
  };
}};

}  // namespace
