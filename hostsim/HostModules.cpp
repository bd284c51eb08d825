/*
 * Loads host module libraries from the System folder beside the executable. A process-wide map
 * keeps each name's outcome, so a failed lookup is not retried either.
 */
#include "hostsim/HostModules.h"

#include <map>

#include "host/HostEntryPoints.h"
#include "platform/Files.h"
#include "platform/Module.h"

namespace hostsim {

bool LoadHostModule(const std::string& name) {
  // Loaded modules stay for the life of the process, as in the host.
  static std::map<std::string, platform::ModuleHandle> loaded;
  const auto it = loaded.find(name);
  // A stored null handle means the file was absent or failed to load, and every later call answers
  // false without touching the disk.
  if (it != loaded.end()) return it->second != nullptr;
  const std::string file = platform::ExtractFilePath(platform::ExecutableFile()) + "System" +
                           platform::kPathDelimiter + platform::ModuleFileName(name);
  platform::ModuleHandle module = platform::FileExists(file) ? platform::LoadModule(file) : nullptr;
  loaded.emplace(name, module);
  return module != nullptr;
}

void LoadResidentHostModules() {
  for (const char* name : {host_modules::kWorkspaceManager, host_modules::kDeviceManager, host_modules::kLibraryManager})
    LoadHostModule(name);
}

}  // namespace hostsim
