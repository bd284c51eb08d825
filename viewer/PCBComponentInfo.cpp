/*
 * Builds the list of board components the pins panel can link to. UpdateComponentsList walks every
 * workspace project, keeps the PCB projects, compiles any that has no top-level document yet, and
 * adds each component whose library reference matches the device. Each entry is keyed by its
 * description, and a repeated description, compared ignoring case, is skipped. Components whose
 * linked source resolves to the target project path go to the front, and lookups by description
 * are linear and ignore case.
 */
#include "viewer/PCBComponentInfo.h"

#include "host/HostClient.h"
#include "host/HostFolders.h"
#include "host/HostWorkspace.h"
#include "platform/Files.h"
#include "host/contract/Design.h"
#include "host/contract/Project.h"
#include "host/contract/Workspace.h"
#include "platform/Text.h"


std::string TPCBComponentInfo::GetDescription() const {
  // Uses only the file name of the project path, so project "Main.PrjPcb" with designator "U3"
  // gives "Main.PrjPcb / U3".
  return platform::ExtractFileName(FProjectPath) + " / " + FComponentDesignator;
}

bool TPCBComponentInfoManager::Listed(const std::string& description) const {
  return GetPCBComponentInfoFromDescription(description) != nullptr;
}

bool TPCBComponentInfoManager::MatchesDevice(const std::string& libraryReference) const {
  // Asks the host device manager first, when there is one, and falls back to a case-insensitive
  // text comparison; either match counts.
  const THostObject devices(HostDeviceManager().DispatchPtr());
  if (devices.Assigned() &&
      devices.Call<bool>(DeviceManagerId::SameDevice, libraryReference, FLibraryReference))
    return true;
  return text::EqualsNoCase(libraryReference, FLibraryReference);
}

void TPCBComponentInfoManager::UpdateComponentsList() {
  // The list is cleared first, so each call rebuilds it from scratch.
  FComponentInfos.clear();
  const TWorkspace workspace = HostWorkspace();
  const TClient client = HostClient();
  const std::int32_t projects = workspace.ProjectCount();
  for (std::int32_t p = 0; p < projects; ++p) {
    const THostObject project(workspace.ProjectByIndex(p));
    if (!project.Assigned()) continue;
    const std::string projectPath = project.Call<std::string>(ProjectId::FullPath);
    if (!text::EqualsNoCase(client.DocumentKind(projectPath), "PCBPROJECT")) continue;
    THostObject top(project.Call<TComPtr<IDispatch>>(ProjectId::TopLevelDocument));
    // With no top-level document the project is compiled once and asked again; if one is still
    // missing, the component count is read through CallIfAssigned.
    if (!top.Assigned()) {
      project.Call(ProjectId::Compile);
      top = THostObject(project.Call<TComPtr<IDispatch>>(ProjectId::TopLevelDocument));
    }
    const std::int32_t components = top.CallIfAssigned<std::int32_t>(DocumentId::ComponentCount);
    for (std::int32_t c = 0; c < components; ++c) {
      const THostObject component(top.Call<TComPtr<IDispatch>>(DocumentId::ComponentByIndex, c));
      if (!component.Assigned() || !MatchesDevice(component.Call<std::string>(ComponentId::LibraryReference)))
        continue;
      auto info =
          std::make_unique<TPCBComponentInfo>(projectPath, component.Call<std::string>(ComponentId::Designator));
      std::string description = info->GetDescription();
      // The first component with a given description wins, and "main.prjpcb / u3" counts as the
      // same description as "Main.PrjPcb / U3".
      if (Listed(description)) continue;
      std::string source = component.Call<std::string>(ComponentId::LinkedSourcePath);
      // A relative linked source is joined to the project's folder before being compared with the
      // target path as text, ignoring case.
      if (!source.empty() && IsRelativePath(source)) source = platform::ExtractFilePath(projectPath) + source;
      const bool linksTarget = !source.empty() && text::EqualsNoCase(source, FTargetProjectPath);
      auto entry = std::make_pair(std::move(description), std::move(info));
      // Each target-linked entry is inserted at the very front, so several of them end up in
      // reverse order of discovery.
      if (linksTarget) FComponentInfos.insert(FComponentInfos.begin(), std::move(entry));
      else FComponentInfos.push_back(std::move(entry));
    }
  }
}

const TPCBComponentInfo* TPCBComponentInfoManager::GetPCBComponentInfoFromDescription(
    const std::string& description) const {
  // Returns the first entry whose description matches, ignoring case.
  for (const auto& [text, info] : FComponentInfos)
    if (text::EqualsNoCase(text, description)) return info.get();
  return nullptr;
}

void TPCBComponentInfoManager::FillComponentDescriptions(std::vector<std::string>& descriptions) const {
  // The output is cleared, then filled in list order, so target-linked components come first.
  descriptions.clear();
  for (const auto& entry : FComponentInfos) descriptions.push_back(entry.first);
}
