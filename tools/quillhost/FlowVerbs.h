// The download flow as the flow and download verbs (and the demo) run it.
#pragma once

#include <cstdint>
#include <string>

#include "host/ComPtr.h"
#include "platform/OleAuto.h"

namespace CLI {
class App;
}

struct TFlowRunOptions {
  std::string Base;  // the flow's base path
  bool Run = false;  // the default operation
  bool RunAll = false;
  bool IfOutOfDate = false;
  std::string StopAt;  // a stage the runner stops the flow at
  bool ListStages = false;  // one STAGE line per child stage before the result
};

// The run-mode flags of a flow verb (--run, --run-all, --if-out-of-date, one at most) and
// --stop-at; `what` names what runs ("the stage", "every stage").
void AddRunModeFlags(CLI::App& cmd, TFlowRunOptions& options, const std::string& what);

struct TDownloadOptions : TFlowRunOptions {
  std::int32_t Kind = 0;  // the download stage sends the base path with the extension .BIT
};

// How many messages of each kind a run posted.
struct TPostedCounts {
  int Errors = 0;
  int Warnings = 0;
  int Infos = 0;
};

// Brings the flow's state up to date, runs it with a host runner and prints every message, report
// item (ITEM<TAB>GROUP<TAB>NAME<TAB>VALUE) and message box the user saw, then result= and state=;
// sets exit code 1 when the run did not succeed.
TPostedCounts RunFlowAndReport(const TComPtr<IDispatch>& flow, const TFlowRunOptions& options);
void DownloadAndReport(const TDownloadOptions& options);

struct TBuildOptions : TFlowRunOptions {
  std::int32_t Kind = 0;
  std::string Stage;          // one stage of the flow only
  std::string ProjectFolder;  // the project (its options in DIR/project.ini)
  std::string UserId;         // the project's user-ID text
  bool Vivado = false;        // on the stand-in batch tool beside quillhost
};

// Opens the project folder of `options` in the host's workspace (its options kept in
// DIR/project.ini); answers its path, "" without a folder.
std::string OpenProject(const TBuildOptions& options);
// The child stage of `flow` whose stage name is `name` (without regard to case); throws when the
// flow has none.
TComPtr<IDispatch> ChildStageNamed(const TComPtr<IDispatch>& flow, const std::string& name);

// Opens the project, loads the stages' options and runs the driver's build flow (or one stage of
// it), printing what the user sees and one STAGE line per stage.
void BuildAndReport(TBuildOptions options);
