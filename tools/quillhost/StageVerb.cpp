// quillhost stage KIND NAME BASE [--cmd|--scr] [--stop-at NAME]: one Xilinx tool stage of the
// build flow on its own (NAME is the stage's name or its tool's: Build/NGDBuild, Map/MAP, "Place &
// Route"/PAR, "Timing Analysis"/trce, Bitgen, PromGen), with its default options and the host's
// vendor tools (the stand-in installation beside quillhost unless --vendor-tools names others).
// It runs the stage with a host runner and prints what the user sees, like download, and last
// errors=N warnings=N infos=N, the messages of each kind it posted. --cmd and --scr print the
// lines of the tool's command file or command line instead of running.
//
// A stand-in tool prints a real vendor log instead of its own output when ARTIX7_TOOL_REPLAY
// names it, so a log's classification can be checked from the command line.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "flow/XilinxStages.h"
#include "host/QuillError.h"
#include "host/contract/ProcessFlow.h"
#include "tools/quillhost/DeviceVerbs.h"
#include "tools/quillhost/FlowVerbs.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/Verbs.h"

namespace {

struct TStageOptions : TFlowRunOptions {
  std::int32_t Kind = 0;
  std::string Name;
  bool Cmd = false;
  bool Scr = false;
};

void PrintCommandLines(TFlowStage_VendorProcess& stage, bool cmd) {
  std::vector<std::string> lines;
  bool readOnly = false;
  stage.BuildCommandLines(cmd ? &lines : nullptr, cmd ? nullptr : &lines, readOnly, true);
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

void RunStage(const TStageOptions& options) {
  const TComPtr<TFlowStage_Xilinx_Tool> stage = MakeXilinxStage(options.Name, ChainDriver(options.Kind));
  if (!stage)
    throw EQuillError("no stage " + options.Name +
                      " (Build/NGDBuild, Map/MAP, \"Place & Route\"/PAR, \"Timing Analysis\"/trce, Bitgen, PromGen)");
  stage->SetBasePath(options.Base);
  stage->ProjectChanged("");  // loads the stage's default options
  if (options.Cmd || options.Scr) {
    PrintCommandLines(*stage, options.Cmd);
    return;
  }
  const TPostedCounts counts = RunFlowAndReport(TComPtr<IDispatch>(stage->AsDispatch()), options);
  std::printf("errors=%d warnings=%d infos=%d\n", counts.Errors, counts.Warnings, counts.Infos);
}

TVerbRegistration registration{
    "stage", "run one Xilinx tool stage of the build flow on its own, or print its command lines", [](CLI::App& cmd) {
      auto options = std::make_shared<TStageOptions>();
      AddKindArgument(cmd, options->Kind);
      cmd.add_option("name", options->Name, "the stage or its tool: Build, Map, \"Place & Route\", ... or NGDBuild, MAP, PAR, ...")
          ->required();
      cmd.add_option("base", options->Base, "the flow's base path (the design's netlist, e.g. /work/top.edf)")->required();
      auto* cmdFlag = cmd.add_flag("--cmd", options->Cmd, "print the lines of the tool's command file instead of running");
      auto* scrFlag = cmd.add_flag("--scr", options->Scr, "print the lines of the tool's command line instead of running");
      cmdFlag->excludes(scrFlag);
      cmd.add_flag("--if-out-of-date", options->IfOutOfDate, "run only when the stage is not up to date");
      cmd.add_option("--stop-at", options->StopAt, "press stop as soon as the stage of this name starts");
      return [options] { RunStage(*options); };
    }};

}  // namespace
