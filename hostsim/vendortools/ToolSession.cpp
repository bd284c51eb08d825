#include "hostsim/vendortools/ToolSession.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <thread>

#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Process.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

// The tool's own variable (NAME_PROGRAM) if set, else the common one.
std::optional<std::string> ToolVariable(const std::string& name, std::string_view program) {
  // An empty tool-specific value falls through to the common one, and an empty common value counts
  // as unset. Example: ARTIX7_TOOL_SLEEP_MAP="" with ARTIX7_TOOL_SLEEP=2 gives "2".
  if (auto own = platform::ReadEnvironmentVariable(name + "_" + text::UpperAscii(program)); own && !own->empty())
    return own;
  auto common = platform::ReadEnvironmentVariable(name);
  if (common && common->empty()) return std::nullopt;
  return common;
}

[[noreturn]] void HangWithHelper() {
  const platform::TProcessId helper = platform::StartIdleHelper();
  std::printf("Waiting for the design lock (helper process %d)...\n", static_cast<int>(helper));
  std::fflush(stdout);
  platform::WaitForever();
}

void SleepOrHang(std::string_view program) {
  const auto value = ToolVariable("ARTIX7_TOOL_SLEEP", program);
  if (!value) return;
  if (text::EqualsNoCase(*value, "hang")) HangWithHelper();
  // Non-numeric and non-positive values are ignored; "0.5" sleeps half a second.
  const auto seconds = text::ParseDouble(*value);
  if (seconds && *seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(*seconds));
}

// Prints the log's lines and returns them.
std::vector<std::string> Replay(const std::string& path) {
  const auto lines = platform::ReadTextLines(path);
  if (!lines) {
    std::fprintf(stderr, "cannot read the log to replay: %s\n", path.c_str());
    // An unreadable replay log ends the process at once with exit code 2; no outputs or logs are
    // written.
    std::exit(2);
  }
  for (const std::string& line : *lines) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  std::fflush(stdout);
  return *lines;
}

// Case-insensitive, so the bracketed "ERROR: [..." form matches too.
bool HoldsErrorMessage(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (text::StartsWithNoCase(line, "ERROR:")) return true;
  return false;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

void Banner(TToolConsole& console, const TToolInfo& info) {
  console.Line(info.Release);
  console.Line(info.Copyright);
  console.Line();
}

}  // namespace

TToolRun::TToolRun(const TToolInfo& info, TToolArguments arguments, std::vector<std::string> commandLine)
    : FInfo(info), FArguments(std::move(arguments)), FCommandLine(std::move(commandLine)), FConsole(std::string(info.MessageSource), info.MessageStyle) {}

void TToolRun::Output(const std::string& path, std::string content) { FOutputs.emplace_back(path, std::move(content)); }

void TToolRun::Output(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  FOutputs.emplace_back(path, std::string(bytes.begin(), bytes.end()));
}

// Throws only when the file exists and the switch was not given.
void TToolRun::CheckOverwrite(const std::string& path, std::string_view overwriteSwitch) const {
  if (platform::FileExists(path) && !FArguments.Has(overwriteSwitch))
    throw EToolError(EToolError::eNoOverwrite, "The file \"" + path + "\" exists; use the -" + std::string(overwriteSwitch) +
                                                   " switch to overwrite it.");
}

void TToolRun::WriteLogFiles(const std::vector<std::string>* replayed) const {
  // When replaying, the log files receive the replayed lines rather than the quiet console's
  // transcript.
  const std::string log = replayed != nullptr ? JoinLines(*replayed) : FConsole.TranscriptText();
  for (const std::string& path : FLogFiles) platform::WriteFileReplacing(path, log);
}

bool TToolRun::Finish(const std::vector<std::string>* replayed) {
  // On failure nothing from FOutputs is written; the log files are written only when LogOnFailure
  // is set.
  if (FConsole.Errors() > 0 || (replayed != nullptr && HoldsErrorMessage(*replayed))) {
    if (FInfo.LogOnFailure) WriteLogFiles(replayed);
    return false;
  }
  for (const auto& [path, content] : FOutputs) {
    // Stops at the first output that fails to write, and outputs before it stay written. The error
    // is numbered as eMissingFile, and no log file is written.
    if (!platform::WriteFileReplacing(path, content)) {
      FConsole.Message(TToolConsole::eError, FInfo.ErrorNumbers[EToolError::eMissingFile],
                       "Unable to write the file \"" + path + "\".");
      return false;
    }
  }
  WriteLogFiles(replayed);
  return true;
}

int RunTool(const TToolInfo& info, int argc, char** argv, const std::function<void(TToolRun&)>& work) {
  // Line buffering makes each printed line appear at once when stdout is a pipe.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // words drops the program name for parsing; commandLine keeps it for echoing.
  std::vector<std::string> words(argv + 1, argv + argc);
  std::vector<std::string> commandLine(argv, argv + argc);
  const auto replay = ToolVariable("ARTIX7_TOOL_REPLAY", info.Program);

  // The real console belongs to TToolRun, which exists only after parsing succeeds. The probe
  // prints the banner first, so a parse error follows the banner.
  TToolConsole probe{std::string(info.MessageSource), info.MessageStyle};
  probe.SetQuiet(replay.has_value());
  Banner(probe, info);
  SleepOrHang(info.Program);

  std::optional<TToolRun> run;
  try {
    run.emplace(info, ParseArguments(info.Switches, words), commandLine);
  } catch (const EToolError& error) {
    probe.Message(TToolConsole::eError, info.ErrorNumbers[error.Kind()], error.what());
    // On a parse error the replay log is still printed, but the exit code is 1 whatever the log
    // holds.
    if (replay) Replay(*replay);
    return 1;
  }
  TToolConsole& console = run->Console();
  console.SetQuiet(replay.has_value());
  // Copies the banner lines into the run's transcript so the log file starts with them.
  console.Keep(probe.Transcript());
  try {
    work(*run);
  } catch (const EToolError& error) {
    // An exception from the work does not skip Finish. The error count is now above 0, so Finish
    // returns false.
    console.Message(TToolConsole::eError, info.ErrorNumbers[error.Kind()], error.what());
  } catch (const std::exception& error) {
    // A file that went away or could not be read half-way: the tool's input error.
    console.Message(TToolConsole::eError, info.ErrorNumbers[EToolError::eBadInput], error.what());
  }
  // The exit code set by the work is returned only when Finish succeeds.
  if (!replay) return run->Finish(nullptr) ? run->ExitCode() : 1;
  const std::vector<std::string> replayed = Replay(*replay);
  return run->Finish(&replayed) ? run->ExitCode() : 1;
}

}  // namespace vendortools
