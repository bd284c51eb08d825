// The simulated host's module libraries in the process. Like the real host, it has its
// resident modules (workspace, devices, libraries) loaded from the start and loads the others
// when asked (client 507). The module files are those in the System folder beside the
// running program; a module without a file there is left to the plug-in's own lookup.
#pragma once

#include <string>

namespace hostsim {

// Loads the module `name` once (later calls do nothing); false when it has no file here.
bool LoadHostModule(const std::string& name);
void LoadResidentHostModules();

}  // namespace hostsim
