// One run of a stand-in tool: the banner, the command line parsed against the tool's switch
// table, the tool's own work, and its outputs written only when the run ended without an error.
//
// Two environment variables change a run, for tests of the flow that runs the tools:
//   ARTIX7_TOOL_REPLAY=FILE  prints FILE (a real vendor log) line by line instead of the tool's
//                            own output; the outputs are written only when the tool's own run
//                            and the log are both free of "ERROR:" lines.
//   ARTIX7_TOOL_SLEEP=N      waits N seconds before the work; "hang" waits until the tool is
//                            ended, with a helper child process in its process group.
// Either may name one tool only: ARTIX7_TOOL_REPLAY_MAP, ARTIX7_TOOL_SLEEP_BITGEN, ... (the
// program name in capitals), which wins over the plain variable.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hostsim/vendortools/ToolConsole.h"
#include "hostsim/vendortools/ToolError.h"
#include "hostsim/vendortools/ToolSwitches.h"

namespace vendortools {

struct TToolInfo {
  std::string_view Program;        // the file name, "ngdbuild"
  std::string_view MessageSource;  // the name in its messages, "NgdBuild"
  std::string_view Release;        // the first banner line
  const TSwitchTable& Switches;
  // The message number of each EToolError kind, in the order of TKind.
  std::array<int, 6> ErrorNumbers;
  // The banner line after Release.
  std::string_view Copyright = "Copyright (c) 1995-2013 Xilinx, Inc.  All rights reserved.";
  TToolConsole::TStyle MessageStyle = TToolConsole::eClassic;
  // The log files are written also when the run failed (the batch tool's log).
  bool LogOnFailure = false;
};

class TToolRun {
 public:
  TToolRun(const TToolInfo& info, TToolArguments arguments, std::vector<std::string> commandLine);

  const TToolArguments& Arguments() const { return FArguments; }
  TToolConsole& Console() { return FConsole; }
  const TToolInfo& Info() const { return FInfo; }
  // The command line as the tool echoes it: program and arguments joined by blanks.
  const std::vector<std::string>& CommandLine() const { return FCommandLine; }

  // Files written at the end of a run without errors, in this order.
  void Output(const std::string& path, std::string content);
  void Output(const std::string& path, const std::vector<std::uint8_t>& bytes);
  // A file that receives everything the run printed (or the replayed log).
  void LogFile(const std::string& path) { FLogFiles.push_back(path); }

  // The exit code of a run that ended without an error (0 unless the tool's script asked for another).
  void SetExitCode(int code) { FExitCode = code; }
  int ExitCode() const { return FExitCode; }

  // Fails with eNoOverwrite when `path` exists and `overwriteSwitch` was not given.
  void CheckOverwrite(const std::string& path, std::string_view overwriteSwitch) const;

  // Writes the outputs and log files (with `replayed`, the lines of a replayed log, instead of
  // the transcript); false, and nothing written, after an error of the run or of the log.
  bool Finish(const std::vector<std::string>* replayed);

 private:
  void WriteLogFiles(const std::vector<std::string>* replayed) const;

  const TToolInfo& FInfo;
  TToolArguments FArguments;
  std::vector<std::string> FCommandLine;
  TToolConsole FConsole;
  std::vector<std::pair<std::string, std::string>> FOutputs;
  std::vector<std::string> FLogFiles;
  int FExitCode = 0;
};

// The main function of a stand-in tool: returns the process exit code (0 when the outputs were
// written, 1 otherwise).
int RunTool(const TToolInfo& info, int argc, char** argv, const std::function<void(TToolRun&)>& work);

}  // namespace vendortools
