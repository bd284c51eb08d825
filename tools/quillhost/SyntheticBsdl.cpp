#include "tools/quillhost/SyntheticBsdl.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "bsdl/BSDLFileSource.h"
#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/DeviceInformation.h"
#include "hostsim/PluginModule.h"
#include "hostsim/SimArtix7Bench.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/Verbs.h"

namespace {

std::string SyntheticFolder() {
  return platform::IncludeTrailingPathDelimiter(platform::ExtractFilePath(platform::ExecutableFile())) +
         "synthetic-bsdl";
}

// A file of the synthetic descriptions: in the folder beside quillhost or one of that name.
bool IsSynthetic(const std::string& path) {
  return std::filesystem::path(path).parent_path().filename() == std::filesystem::path(SyntheticFolder()).filename();
}

void ChooseDescriptionOf(const THostObject& driver) {
  const std::string file = driver.Call<std::string>(DeviceInformationId::GetBSDLFilename);
  if (driver.Call<TComPtr<IDispatch>>(DeviceInformationId::GetBSDLEntity)) {
    // Where the folders of ARTIX7_BSDL_PATH have it (--bsdl-dir), as the plug-in looks there.
    const std::string found = FindBSDLFile(file).value_or(file + " (the plug-in's own)");
    std::printf("BSDL: %s%s\n", IsSynthetic(found) ? "synthetic description " : "", found.c_str());
    return;
  }
  const std::string folder = SyntheticFolder();
  const std::string path = platform::ReadEnvironmentVariable("ARTIX7_BSDL_PATH").value_or("");
  platform::WriteEnvironmentVariable("ARTIX7_BSDL_PATH",
                                     path.empty() ? folder : path + platform::PathListSeparator() + folder);
  if (!driver.Call<TComPtr<IDispatch>>(DeviceInformationId::GetBSDLEntity))
    throw EQuillError("no boundary-scan description " + file + " was found, nor a synthetic one in " + folder);
  std::printf("BSDL: synthetic description %s (no vendor description %s was found)\n",
              FindBSDLFile(file).value_or(folder).c_str(), file.c_str());
}

}  // namespace

void ChooseBoundaryScanDescription(std::int32_t kind) {
  // On a driver of its own: the simulated part takes its balls and cells from the description
  // its driver finds when the chain is made.
  const THostObject driver(Plugin().Driver(kind));
  if (!driver.Assigned()) throw EQuillError("the plug-in has no driver of kind " + std::to_string(kind));
  ChooseDescriptionOf(driver);
  if (!OnCable()) ProcessChain(kind).DescribePins();
}
