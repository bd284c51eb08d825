// vivado: the batch tool. "vivado -mode batch -source SCRIPT [-log FILE] [-nojournal]" runs the
// Tcl script in the tool's shell (VivadoShell.h) and ends; the log (vivado.log unless -log or
// -nolog) gets everything printed, also after an error, and the journal (vivado.jou unless
// -journal or -nojournal) the commands run. Only the batch mode is available.
#include <unistd.h>

#include <filesystem>

#include "hostsim/vendortools/ToolSession.h"
#include "hostsim/vendortools/ToolText.h"
#include "hostsim/vendortools/VivadoShell.h"
#include "platform/Text.h"

namespace vendortools {
namespace {

const TSwitchTable kSwitches = {
    {"mode", 1}, {"source", 1}, {"log", 1}, {"nolog"}, {"journal", 1}, {"nojournal"}, {"notrace"}, {"tempDir", 1},
    {"applog"}, {"version"},
};

const TToolInfo kInfo = {"vivado",
                         "Common 17",
                         "\n****** Vivado v2019.1 (64-bit)\n  **** SW Build 2552052 on Fri May 24 14:47:33 MDT 2019\n"
                         "  **** IP Build 2548770 on Fri May 24 18:01:18 MDT 2019",
                         kSwitches,
                         {{170, 69, 69, 69, 161, 69}},
                         "    ** Copyright 1986-2019 Xilinx, Inc. All Rights Reserved.",
                         TToolConsole::eBracketed,
                         true};

std::string Journal(const std::string& script) {
  return "#-----------------------------------------------------------\n# Vivado v2019.1 (64-bit)\n"
         "# SW Build 2552052 on Fri May 24 14:47:33 MDT 2019\n# Start of session at: " + NowText() +
         "\n# Process ID: " + std::to_string(::getpid()) +
         "\n#-----------------------------------------------------------\nsource " + script + "\n";
}

void RunBatch(TToolRun& run) {
  const TToolArguments& arguments = run.Arguments();
  if (arguments.Has("version")) {
    run.Console().Line("Vivado v2019.1 (64-bit)");
    run.Console().Line("SW Build 2552052 on Fri May 24 14:47:33 MDT 2019");
    return;
  }
  if (!arguments.Files().empty())
    throw EToolError(EToolError::eUsage, "Too many positional options when parsing '" + arguments.Files().front() + "'.");
  const std::string mode = arguments.Has("mode") ? arguments.Value("mode") : "gui";
  if (!text::EqualsNoCase(mode, "batch"))
    throw EToolError(EToolError::eBadValue, "Invalid option value '" + mode + "' specified for 'mode'. This installation runs "
                                                                              "only -mode batch.");
  if (!arguments.Has("source"))
    throw EToolError(EToolError::eUsage, "Missing value for option 'source': -mode batch needs a Tcl script (-source FILE).");
  const std::string script = arguments.Value("source");
  // Both files are opened where the tool starts, whatever folder the script changes to.
  auto started = [](const std::string& path) { return std::filesystem::absolute(path).string(); };
  if (!arguments.Has("nolog")) run.LogFile(started(arguments.Has("log") ? arguments.Value("log") : "vivado.log"));
  if (!arguments.Has("nojournal"))
    run.Output(started(arguments.Has("journal") ? arguments.Value("journal") : "vivado.jou"), Journal(script));

  TVivadoShell shell(run);
  shell.Source(script);
  run.SetExitCode(shell.ExitCode().value_or(0));
  run.Console().Message(TToolConsole::eInfo, "Common 17", 206, "Exiting Vivado at " + NowText() + "...");
}

}  // namespace
}  // namespace vendortools

int main(int argc, char** argv) { return vendortools::RunTool(vendortools::kInfo, argc, argv, vendortools::RunBatch); }
