// A Xilinx tool stage run on real processes: small shell scripts the test writes as the stage's
// program, a temporary design folder, and what the host saw (messages panel, flow log, calls).
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "flow/FlowStage_Xilinx_Abstract.h"
#include "flow/FlowTestTree.h"
#include "host/contract/ProcessFlow.h"
#include "hostsim/SimProject.h"
#include "support/TempFolder.h"

namespace vendor_stage_test {

using Lines = std::vector<std::string>;

constexpr const char* kToolLineCallBack = "WorkspaceManager:View";
constexpr const char* kSeparator = "---------------------";

// A translate-like stage: netlist in, database out, two reports, ".ucf" constraints.
class TTestXilinxStage : public TFlowStage_Xilinx_Abstract {
 public:
  TTestXilinxStage(std::string name, std::string program, IDispatch* driver)
      : TFlowStage_Xilinx_Abstract(".edf", ".ngd", ".bld,.log", std::move(name), "&Translate", "Translate the design",
                                   "NGDBuild", std::move(program), driver) {
    SetConstraintsExtension(".ucf");
  }
  std::string ConstraintParameters() override { return ConstraintText; }

  std::string ConstraintText;
};

// Keeps an environment variable as it was before the test (and sets it, given a value).
class TSavedVariable {
 public:
  explicit TSavedVariable(const char* name) : FName(name) {
    if (const char* value = std::getenv(name)) FValue = value;
  }
  TSavedVariable(const char* name, const std::string& value) : TSavedVariable(name) {
    ::setenv(name, value.c_str(), 1);
  }
  ~TSavedVariable() {
    if (FValue)
      ::setenv(FName, FValue->c_str(), 1);
    else
      ::unsetenv(FName);
  }
  TSavedVariable(const TSavedVariable&) = delete;
  TSavedVariable& operator=(const TSavedVariable&) = delete;

 private:
  const char* FName;
  std::optional<std::string> FValue;
};

class TVendorStageTest : public flow_test::TFlowTest {
 protected:
  // The stage with its base path "<folder>/top.edf".
  TComPtr<TTestXilinxStage> MakeStage(const std::string& program, IDispatch* driver = nullptr,
                                      const std::string& name = "Translate") {
    TComPtr<TTestXilinxStage> stage = MakeObject<TTestXilinxStage>(name, program, driver);
    THostObject(stage->AsDispatch()).Call(ProcessFlowId::SetBasePath, Folder.Path() + "top.edf");
    return stage;
  }

  // The stand-in of the vendor's classic tool `tool` ("ngdbuild", "map", ...).
  static std::string StandInTool(const std::string& tool) {
    return testing_support::BinDir() + "/ISE_DS/ISE/bin/lin64/" + tool;
  }

  // An executable shell script `name` in the test folder.
  std::string Script(const std::string& name, const std::string& body) const {
    const std::string path = Folder.Write(name, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
    return path;
  }

  TFlowRunResult Run(TTestXilinxStage& stage) { return RunWith(stage, ProcessFlowId::Run); }

  // The messages the stage posted for tool output lines, as "Class: text".
  Lines ToolMessages() {
    Lines lines;
    for (const TSimPanelMessage& message : Host.Messages().Messages())
      if (message.CallBackProcess == kToolLineCallBack) lines.push_back(message.Class + ": " + message.Text);
    return lines;
  }
  std::size_t ToolMessageCount(const std::string& messageClass) {
    std::size_t count = 0;
    for (const TSimPanelMessage& message : Host.Messages().Messages())
      count += message.CallBackProcess == kToolLineCallBack && message.Class == messageClass ? 1 : 0;
    return count;
  }
  // Every message on the panel, as "Class: text".
  Lines Panel() {
    Lines lines;
    for (const TSimPanelMessage& message : Host.Messages().Messages()) lines.push_back(message.Class + ": " + message.Text);
    return lines;
  }
  // The flow-log lines since the last MarkLog.
  Lines FlowLog() {
    const std::vector<std::string>& all = Host.Workspace().LogLines();
    return Lines(all.begin() + static_cast<std::ptrdiff_t>(std::min(FLogMark, all.size())), all.end());
  }
  void MarkLog() { FLogMark = Host.Workspace().LogLines().size(); }
  bool Logged(const std::string& line) {
    for (const std::string& logged : FlowLog())
      if (logged == line) return true;
    return false;
  }
  // The flow-log lines that start with `prefix`, in order.
  Lines LoggedWith(const std::string& prefix) {
    Lines lines;
    for (const std::string& logged : FlowLog())
      if (logged.rfind(prefix, 0) == 0) lines.push_back(logged);
    return lines;
  }

  // A project of the workspace at `path`, made the stage's project.
  TComPtr<TSimProject> AddProject(TTestXilinxStage& stage, const std::string& path) {
    TComPtr<TSimProject> project = MakeObject<TSimProject>(Host.Workspace().LogPtr(), path);
    Host.Workspace().AddProject(path, AsDispatchPtr(project));
    THostObject(stage.AsDispatch()).Call(ProcessFlowId::ProjectChanged, path);
    return project;
  }

  // The tool runs change the process's environment for the Xilinx tools; it is put back.
  TSavedVariable SavedPath{"PATH"};
  TSavedVariable SavedXilinx{"XILINX"};
  TSavedVariable SavedXilinxDsp{"XILINX_DSP"};
  testing_support::TTempFolder Folder;

 private:
  std::size_t FLogMark = 0;
};

}  // namespace vendor_stage_test
