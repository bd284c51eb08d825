/*
 * Holds the process-wide state the verbs share: the verb registry, the plug-in path, the loaded
 * plug-in, the simulated host and the exit code. TVerbRegistration objects fill the registry as
 * namespace-scope objects are initialised. The plug-in and the host are created on first use, and
 * StartHost replaces any host already running. The plug-in path must therefore be set before the
 * first Plugin() or StartHost call to take effect. AttachedDriver joins the two: it asks the
 * plug-in for a driver of a kind and attaches that driver to the host.
 */
#include "tools/quillhost/Verbs.h"

#include <memory>

#include "host/QuillError.h"
#include "hostsim/HostSim.h"
#include "hostsim/PluginModule.h"
#include "platform/Files.h"
#include "platform/Module.h"

namespace {
std::string gPluginPath;
std::unique_ptr<TPluginModule> gPlugin;
std::unique_ptr<THostSim> gHost;
int gExitCode = 0;
}  // namespace

std::vector<TVerb>& RegisteredVerbs() {
  // A function-local static, so registrations run from other files' static initialisers find the
  // vector constructed whatever the initialisation order.
  static std::vector<TVerb> verbs;
  return verbs;
}

TVerbRegistration::TVerbRegistration(std::string name, std::string description,
                                     std::function<std::function<void()>(CLI::App&)> setup) {
  RegisteredVerbs().push_back({std::move(name), std::move(description), std::move(setup), {}});
}

void SetPluginPath(const std::string& path) { gPluginPath = path; }

TPluginModule& Plugin() {
  if (!gPlugin) gPlugin = std::make_unique<TPluginModule>(gPluginPath.empty() ? TPluginModule::DefaultPath() : gPluginPath);
  return *gPlugin;
}

THostSim& Host() {
  if (!gHost) StartHost({});
  return *gHost;
}

void StartHost(const THostOptions& options) {
  gHost = std::make_unique<THostSim>();
  gHost->Install();
  gHost->SetEchoMessageBoxes(true);
  const std::string pluginPath = gPluginPath.empty() ? TPluginModule::DefaultPath() : gPluginPath;
  if (options.DefaultRegistry) gHost->PluginRegistry().Add(platform::ExtractFilePath(pluginPath));
  for (const std::string& folder : options.RegistryFolders)
    gHost->PluginRegistry().Add(platform::IncludeTrailingPathDelimiter(folder));
  // Without a configuration the host finds the stand-in vendor tools installed beside quillhost.
  if (options.VendorTools.empty())
    gHost->VendorTools().UseStandInXilinxTools(platform::ExtractFilePath(platform::ExecutableFile()));
  else if (!gHost->VendorTools().LoadConfiguration(options.VendorTools))
    throw EQuillError("cannot read the vendor-tool configuration " + options.VendorTools);
}

void StopHost() { gHost.reset(); }

TComPtr<IDispatch> AttachedDriver(std::int32_t kind) {
  TComPtr<IDispatch> driver = Plugin().Driver(kind);
  if (driver) Host().AttachDevice(driver);
  return driver;
}

void SetExitCode(int code) { gExitCode = code; }
int ExitCode() { return gExitCode; }
