/*
 * Runs one console program through platform::TProcess and hands its output on line by line.
 * Execute points PATH at the program's environment, creates a pipe for standard output and error
 * when redirecting, and starts the process. When it waits, WaitForProgram polls every 100 ms,
 * processing messages or yielding between polls, and feeds the pipe to a TOutputLineAssembler. The
 * assembler returns each line to DeliverLine, which picks the new-line or update-line handler.
 * FProcess and FExecuting are the shared state: Execute sets both, CloseProcess clears both, Abort
 * and Terminate act only while FExecuting is set, and the destructor aborts.
 */
#include "flow/ConsoleAppWrapper.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "flow/OutputLineAssembler.h"
#include "platform/CommandLine.h"
#include "platform/Environment.h"
#include "platform/MessagePump.h"
#include "platform/Text.h"
#include "platform/TickCounter.h"

namespace {

constexpr int kPollMilliseconds = 100;
// The buffer is 64 KiB, so one Read call in DrainPipe takes at most this many bytes.
constexpr std::size_t kReadChunk = 64 * 1024;

// Empty pieces, such as the one after the block's closing double NUL, are dropped. For example,
// "A=1\0B=2\0\0" gives the two entries "A=1" and "B=2".
std::vector<std::string> SplitEnvironmentBlock(const std::string& block) {
  std::vector<std::string> entries;
  for (std::string_view entry : text::Split(block, '\0'))
    if (!entry.empty()) entries.emplace_back(entry);
  return entries;
}

// While a program runs, the caller's PATH is the one its environment block names, so that the
// program is looked up there; the old value comes back whatever happens.
class TPathSwap {
 public:
  // The match on "PATH=" ignores case, and substr(5) skips those five characters, so "Path=C:\bin"
  // sets PATH to "C:\bin". With no PATH entry, the caller's PATH stays as it is.
  explicit TPathSwap(const std::vector<std::string>& environment) : FSaved(platform::ReadEnvironmentVariable("PATH")) {
    const auto path = std::find_if(environment.begin(), environment.end(),
                                   [](const std::string& entry) { return text::StartsWithNoCase(entry, "PATH="); });
    if (path != environment.end()) platform::WriteEnvironmentVariable("PATH", path->substr(5));
  }
  // The object is a local of Execute, so this restore runs on every way out of Execute, including
  // a throw.
  ~TPathSwap() { platform::WriteEnvironmentVariable("PATH", FSaved); }
  TPathSwap(const TPathSwap&) = delete;
  TPathSwap& operator=(const TPathSwap&) = delete;

 private:
  std::optional<std::string> FSaved;
};

// Reads what the pipe holds now, and no more: a program that writes without pause must not
// keep the caller from its time-out and its messages.
void DrainPipe(platform::TPipe* pipe, std::vector<char>& buffer, TOutputLineAssembler& lines) {
  if (pipe == nullptr) return;
  // The count is taken once, so bytes that arrive while this loop runs wait for the next call.
  std::size_t remaining = pipe->BytesAvailable();
  while (remaining > 0 && !pipe->Ended()) {
    const std::size_t n = pipe->Read(buffer.data(), std::min(remaining, buffer.size()));
    // The min keeps the unsigned count from wrapping below zero if Read reports more bytes than
    // were still counted.
    remaining -= std::min(remaining, n);
    lines.Feed(std::string_view(buffer.data(), n));
  }
}

}  // namespace

TConsoleAppWrapper::TConsoleAppWrapper(std::string applicationName, std::string parameters, std::string envStr,
                                       std::string workDir, TOutputLineEvent onNewLine, TOutputLineEvent onUpdateLine,
                                       bool redirect, bool useProcessMsgs)
    : FApplicationName(std::move(applicationName)),
      FParameters(std::move(parameters)),
      FEnvStr(std::move(envStr)),
      FWorkDir(std::move(workDir)),
      FOnNewLine(std::move(onNewLine)),
      FOnUpdateLine(std::move(onUpdateLine)),
      FRedirect(redirect),
      FUseProcessMsgs(useProcessMsgs),
      FWaitUntilFinish(redirect) {}

TConsoleAppWrapper::~TConsoleAppWrapper() { Abort(); }

std::string TConsoleAppWrapper::CommandLine() const {
  std::string program = FApplicationName;
  // Quotes are added only for a name with a blank and only where they are missing. For example,
  // C:\Program Files\t.exe with the parameters "-v" gives "C:\Program Files\t.exe" -v. With empty
  // parameters, the line ends in a blank.
  if (program.find(' ') != std::string::npos) {
    if (!program.starts_with('"')) program.insert(0, 1, '"');
    if (!program.ends_with('"')) program += '"';
  }
  return program + " " + FParameters;
}

platform::TProcessStartInfo TConsoleAppWrapper::StartInfo(const platform::TPipe* pipe,
                                                          platform::FileHandle stdOutputHandle) const {
  platform::TProcessStartInfo info;
  info.CommandLine = CommandLine();
  // Arguments are parsed from the same string as CommandLine, so the two always agree.
  info.Arguments = platform::ParseCommandLine(info.CommandLine);
  if (!FEnvStr.empty()) info.Environment = SplitEnvironmentBlock(FEnvStr);
  info.WorkingDirectory = FWorkDir;
  if (pipe != nullptr) {
    // A nonzero stdOutputHandle takes standard output only; standard error still goes to the pipe.
    info.StdOutput = stdOutputHandle != 0 ? stdOutputHandle : pipe->WriteEnd();
    info.StdError = pipe->WriteEnd();
  }
  return info;
}

std::uint32_t TConsoleAppWrapper::Execute(std::int32_t timeoutSeconds, bool resetTimeoutOnOutput,
                                          platform::FileHandle stdOutputHandle) {
  // A program runs, or an Execute further out still waits for one that was aborted.
  if (FExecuting || FProcess) return 0;
  const TPathSwap pathSwap(SplitEnvironmentBlock(FEnvStr));
  std::optional<platform::TPipe> pipe;
  if (FRedirect) pipe.emplace();
  platform::TPipe* output = pipe ? &*pipe : nullptr;
  // If Start throws, FExecuting stays false and the PATH swap is still undone.
  FProcess = platform::TProcess::Start(StartInfo(output, stdOutputHandle));
  FExecuting = true;
  // The caller's write end is closed once the child holds its own copy, so the pipe can end when
  // the program's copies close.
  if (output != nullptr) output->CloseWriteEnd();
  if (!FWaitUntilFinish) {
    // CloseProcess releases FProcess and clears FExecuting, so Abort and Terminate can no longer
    // reach a program started without waiting.
    CloseProcess();
    return 0;
  }
  try {
    const std::uint32_t exitCode = WaitForProgram(output, timeoutSeconds, resetTimeoutOnOutput);
    CloseProcess();
    return exitCode;
  } catch (...) {
    // A failing line handler must not leave the program running.
    FProcess->Terminate(kAbortExitCode);
    CloseProcess();
    throw;
  }
}

std::uint32_t TConsoleAppWrapper::WaitForProgram(platform::TPipe* pipe, std::int32_t timeoutSeconds,
                                                 bool resetTimeoutOnOutput) {
  // The multiply is done in 64 bits so that large second counts cannot overflow. A timeout of 0 or
  // below is passed at the first check after one 100 ms poll.
  const std::int64_t timeoutMs = static_cast<std::int64_t>(timeoutSeconds) * 1000;
  std::uint64_t timeoutStart = platform::TickCount64();
  TOutputLineAssembler lines(
      [this](TLineKind kind, const std::string& line) { DeliverLine(kind == TLineKind::New, line); },
      [&timeoutStart, resetTimeoutOnOutput] {
        if (resetTimeoutOnOutput) timeoutStart = platform::TickCount64();
      });
  std::vector<char> buffer(kReadChunk);
  bool timedOut = false;
  for (;;) {
    const platform::TWaitResult waited = FProcess->WaitForEnd(kPollMilliseconds, pipe);
    // Only Ended or Failed leaves the loop here; any other wait result goes on to messages,
    // draining and the time check.
    if (waited == platform::TWaitResult::Ended || waited == platform::TWaitResult::Failed) break;
    ProcessMessagesOrYield();
    DrainPipe(pipe, buffer, lines);
    // The unsigned tick difference is cast to signed before it is compared with the signed limit.
    if (static_cast<std::int64_t>(platform::TickCount64() - timeoutStart) > timeoutMs) {
      timedOut = true;
      break;
    }
  }
  // This last drain collects output the program wrote just before it ended or timed out.
  DrainPipe(pipe, buffer, lines);
  // The exit code is read before a timed-out program is terminated, so a time-out returns the code
  // of a still-running process.
  const std::uint32_t exitCode = FProcess->ExitCode();
  lines.Finish();
  if (timedOut) FProcess->Terminate(kAbortExitCode);
  return exitCode;
}

void TConsoleAppWrapper::DeliverLine(bool isNewLine, const std::string& line) {
  // An unset handler is skipped, but messages are still processed after every line.
  const TOutputLineEvent& event = isNewLine ? FOnNewLine : FOnUpdateLine;
  if (event) event(line);
  ProcessMessagesOrYield();
}

void TConsoleAppWrapper::ProcessMessagesOrYield() const {
  if (FUseProcessMsgs)
    platform::ProcessMessages();
  else
    platform::YieldTimeSlice();
}

void TConsoleAppWrapper::CloseProcess() {
  FProcess.reset();
  FExecuting = false;
}

// FProcess stays set, so the guard in Execute keeps refusing new runs until the Execute that is
// still waiting calls CloseProcess.
void TConsoleAppWrapper::Abort() {
  if (!FExecuting) return;
  FProcess->Terminate(kAbortExitCode);
  FExecuting = false;
}

void TConsoleAppWrapper::Terminate(std::uint32_t timeoutMs) {
  if (!FExecuting) return;
  FProcess->RequestClose();
  // The wait is made in slices of at most one second, so HasEnded is checked again at least once a
  // second. For example, 2500 ms is waited as 1000, 1000 and 500.
  const std::uint64_t deadline = platform::TickCount64() + timeoutMs;
  for (;;) {
    const std::uint64_t now = platform::TickCount64();
    if (FProcess->HasEnded() || now >= deadline) break;
    FProcess->WaitForEnd(static_cast<int>(std::min<std::uint64_t>(deadline - now, 1000)));
  }
  // A program still running at the deadline is ended by Abort, with kAbortExitCode.
  if (!FProcess->HasEnded()) Abort();
  FExecuting = false;
}
