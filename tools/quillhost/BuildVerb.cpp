// quillhost build KIND BASE [--run|--run-all|--if-out-of-date] [--stage NAME] [--project DIR]
// [--user-id TEXT] [--stop-at NAME]: the driver's build flow (flow kind 0) on the host's vendor
// tools (the stand-in installation beside quillhost unless --vendor-tools names others). It
// opens the project (DIR, its options kept in DIR/project.ini), brings the flow's states up to
// date, runs the flow (or one stage of it) with a host runner, and prints every message
// (CLASS<TAB>TEXT), report item (ITEM<TAB>GROUP<TAB>NAME<TAB>VALUE) and message box, one line per
// stage (STAGE<TAB>name<TAB>last result<TAB>state), then result= and state=.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/ReferencedObject.h"
#include "host/contract/ProcessFlow.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/HostSim.h"
#include "hostsim/SimProject.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Text.h"
#include "tools/quillhost/DeviceVerbs.h"
#include "tools/quillhost/FlowVerbs.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/Verbs.h"

// Opens the project of `folder` in the host's workspace; its path is the folder.
std::string OpenProject(const TBuildOptions& options) {
  if (options.ProjectFolder.empty()) return {};
  if (!platform::DirectoryExists(options.ProjectFolder)) throw EQuillError("no project folder " + options.ProjectFolder);
  const std::string folder = platform::IncludeTrailingPathDelimiter(options.ProjectFolder);
  const auto log = Host().Workspace().LogPtr();
  const TComPtr<TSimProject> project =
      MakeObject<TSimProject>(log, folder, MakeObject<TSimProjectOptionsStorage>(log, folder + "project.ini"));
  if (!options.UserId.empty()) project->SetUserId(options.UserId);
  Host().Workspace().AddProject(folder, TComPtr<IDispatch>(project->AsDispatch()));
  return folder;
}

TComPtr<IDispatch> ChildStageNamed(const TComPtr<IDispatch>& flowObject, const std::string& name) {
  const THostObject flow(flowObject);
  const std::int32_t count = flow.Call<std::int32_t>(ProcessFlowId::GetChildStageCount);
  for (std::int32_t i = 0; i < count; ++i) {
    TComPtr<IDispatch> child = flow.Call<TComPtr<IDispatch>>(ProcessFlowId::GetChildStage, i);
    if (text::EqualsNoCase(THostObject(child).Call<std::string>(ProcessFlowId::StageName), name)) return child;
  }
  throw EQuillError("the build flow has no stage " + name);
}

void BuildAndReport(TBuildOptions options) {
  if (options.Vivado) Host().VendorTools().UseStandInVivado(platform::ExtractFilePath(platform::ExecutableFile()));
  const TComPtr<IDispatch> flow =
      THostObject(ChainDriver(options.Kind)).Call<TComPtr<IDispatch>>(QuillDriverId::FlowStage_Build);
  if (!flow) throw EQuillError("the driver of kind " + std::to_string(options.Kind) + " has no build flow");
  const THostObject root(flow);
  root.Call(ProcessFlowId::SetBasePath, options.Base);
  root.Call(ProcessFlowId::ProjectChanged, OpenProject(options));  // the stages load their options
  options.ListStages = true;
  if (options.Stage.empty()) {
    RunFlowAndReport(flow, options);
    return;
  }
  root.Call(ProcessFlowId::UpdateFlowState);
  RunFlowAndReport(ChildStageNamed(flow, options.Stage), options);
}

namespace {

TVerbRegistration registration{
    "build", "run the driver's build flow (or one stage of it) on the host's vendor tools", [](CLI::App& cmd) {
      auto options = std::make_shared<TBuildOptions>();
      AddKindArgument(cmd, options->Kind);
      cmd.add_option("base", options->Base, "the design's netlist, e.g. /work/top.edf (the flow's base path)")->required();
      AddRunModeFlags(cmd, *options, "every stage");
      cmd.add_option("--stage", options->Stage, "run only this stage (Build, Map, \"Place & Route\", ...)");
      cmd.add_option("--project", options->ProjectFolder, "the project folder; its options live in DIR/project.ini");
      cmd.add_option("--user-id", options->UserId, "the project's user-ID text (needs --project)");
      cmd.add_flag("--vivado", options->Vivado, "run every stage on the stand-in batch tool beside quillhost");
      return [options] { BuildAndReport(*options); };
    }};

}  // namespace
