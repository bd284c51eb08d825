/*
 * Works out the folders and files the plug-in and host use. The plug-in folder comes from the
 * module containing this code, and the host folder from an override or else the executable. Host
 * files are searched for in the host's System folder and then in each registered plug-in folder,
 * in registry order. LoadHostModule, used by the entry points, loads a module file only when the
 * process does not have that module already.
 */
#include "host/HostFolders.h"

#include "host/HostClient.h"
#include "platform/Files.h"
#include "platform/Module.h"

namespace {

// Empty means no override; SetHostFolderOverride fills it.
std::string& HostFolderOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

void SetHostFolderOverride(std::string folder) { HostFolderOverride() = std::move(folder); }

std::string PluginFolder() {
  // The address of this function picks out the plug-in's own module, not the executable; it is
  // computed once and then kept.
  static const std::string folder = platform::ExtractFilePath(platform::ModuleFileOf(
      reinterpret_cast<const void*>(&PluginFolder)));
  return folder;
}

std::string PluginLibraryFolder() { return PluginFolder() + "Library" + platform::kPathDelimiter; }

std::string HostFolder() {
  // The override gets a trailing delimiter, so "C:\Host" becomes "C:\Host\".
  if (!HostFolderOverride().empty()) return platform::IncludeTrailingPathDelimiter(HostFolderOverride());
  return platform::ExtractFilePath(platform::ExecutableFile());
}

std::string HostSystemFolder() { return HostFolder() + "System" + platform::kPathDelimiter; }

std::vector<std::string> RegisteredPluginFolders() {
  std::vector<std::string> folders;
  // Outside a host the registry is unassigned, Count answers 0 and the list is empty.
  const TPluginRegistry registry = HostClient().PluginRegistry();
  const std::int32_t count = registry.Count();
  for (std::int32_t i = 0; i < count; ++i) {
    const TPluginRegistryItem item = registry.Item(i);
    // Unassigned items, skipped items and empty folders are left out.
    if (!item.Assigned() || item.Skipped()) continue;
    const std::string folder = item.Folder();
    if (!folder.empty()) folders.push_back(platform::IncludeTrailingPathDelimiter(folder));
  }
  return folders;
}

std::string EmbeddedExtensionFolder() {
  // The System folder wins over the registered folders, and the first folder holding the file is
  // answered.
  if (!platform::FindFileIgnoringCase(HostSystemFolder() + kToolchainManagerFile).empty()) return HostSystemFolder();
  for (const std::string& folder : RegisteredPluginFolders())
    if (!platform::FindFileIgnoringCase(folder + kToolchainManagerFile).empty()) return folder;
  // When no folder holds the file, the answer is a lone delimiter.
  return std::string(1, platform::kPathDelimiter);
}

std::string FindHostFile(std::string_view name) {
  const std::string inSystem = HostSystemFolder() + std::string(name);
  // Answers the path as FindFileIgnoringCase reports it, or empty when the file is found nowhere.
  if (std::string found = platform::FindFileIgnoringCase(inSystem); !found.empty()) return found;
  for (const std::string& folder : RegisteredPluginFolders())
    if (std::string found = platform::FindFileIgnoringCase(folder + std::string(name)); !found.empty()) return found;
  return {};
}

std::string TempFolder() { return platform::TempFolder(); }

std::string NewTempFileName() { return platform::NewUniqueFile(platform::TempFolder(), "Pro"); }

bool IsRelativePath(std::string_view path) {
  // "Library\a.txt" is relative; "C:\a.txt", "\\srv\a" and "\a" are not.
  return path.find(':') == std::string_view::npos && !path.starts_with("\\\\") &&
         !path.starts_with(platform::kPathDelimiter);
}

void* LoadHostModule(const std::string& name) {
  // A module the process already has is answered as it is; otherwise the file FindHostFile finds
  // is loaded, and null is answered when there is none.
  if (platform::ModuleHandle loaded = platform::FindLoadedModule(name)) return loaded;
  const std::string file = FindHostFile(name);
  return file.empty() ? nullptr : platform::LoadModule(file);
}
