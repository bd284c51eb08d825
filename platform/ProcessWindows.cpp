// Started programs on Windows: CreateProcess with the command line as given, standard output
// and error into the caller's pipe, the program and everything it starts held in a job object
// of its own, so that an abort or a time-out ends all of them at once.
#include "platform/Process.h"

#ifdef _WIN32

#include "platform/WindowsHeaders.h"

#include <algorithm>
#include <system_error>

#include "platform/CommandLine.h"
#include "platform/Module.h"
#include "platform/TickCounter.h"
#include "platform/WideText.h"

namespace platform {

namespace {

constexpr DWORD kWaitSliceMs = 5;

[[noreturn]] void RaiseStartError(DWORD error, const std::string& what) {
  throw std::system_error(static_cast<int>(error), std::system_category(), "cannot start " + what);
}

std::string CommandLineOf(const TProcessStartInfo& info) {
  if (!info.CommandLine.empty()) return info.CommandLine;
  std::string line;
  for (std::size_t i = 0; i < info.Arguments.size(); ++i) {
    if (i == 0) {
      const std::string& program = info.Arguments[0];
      line += program.find_first_of(" \t") == std::string::npos ? program : "\"" + program + "\"";
    } else {
      line += " " + QuoteCommandLineArgument(info.Arguments[i]);
    }
  }
  return line;
}

// "NAME=value" entries as the sorted, doubly terminated block CreateProcess takes.
std::wstring EnvironmentBlock(std::vector<std::string> entries) {
  std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
    return text::LessNoCase()(a.substr(0, a.find('=')), b.substr(0, b.find('=')));
  });
  std::wstring block;
  for (const std::string& entry : entries) block += Wide(entry) + L'\0';
  if (block.empty()) block += L'\0';
  return block + L'\0';
}

// An inheritable duplicate of `handle` for the duration of one start (none when `handle` is
// kNoFileHandle): the caller's own ends stay private, so no other start passes them on.
class TInheritedHandle {
 public:
  explicit TInheritedHandle(FileHandle handle) {
    if (handle != kNoFileHandle)
      DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &FHandle, 0, TRUE, DUPLICATE_SAME_ACCESS);
  }
  ~TInheritedHandle() {
    if (FHandle != nullptr) CloseHandle(FHandle);
  }
  TInheritedHandle(const TInheritedHandle&) = delete;
  TInheritedHandle& operator=(const TInheritedHandle&) = delete;
  HANDLE Get(DWORD fallback) const { return FHandle != nullptr ? FHandle : GetStdHandle(fallback); }

 private:
  HANDLE FHandle = nullptr;
};

}  // namespace

std::unique_ptr<TProcess> TProcess::Start(const TProcessStartInfo& info) {
  const std::string commandLine = CommandLineOf(info);
  if (commandLine.empty()) RaiseStartError(ERROR_FILE_NOT_FOUND, "a program without a name");
  const TInheritedHandle output(info.StdOutput);
  const TInheritedHandle error(info.StdError);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = output.Get(STD_OUTPUT_HANDLE);
  startup.hStdError = error.Get(STD_ERROR_HANDLE);

  std::wstring line = Wide(commandLine);
  const std::wstring folder = Wide(info.WorkingDirectory);
  std::wstring environment;
  if (info.Environment) environment = EnvironmentBlock(*info.Environment);
  const DWORD flags = CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP | CREATE_UNICODE_ENVIRONMENT;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags,
                      info.Environment ? environment.data() : nullptr, folder.empty() ? nullptr : folder.c_str(),
                      &startup, &started))
    RaiseStartError(GetLastError(), info.WorkingDirectory.empty() ? commandLine
                                                                  : commandLine + " in " + info.WorkingDirectory);
  // Into its job before it runs a single instruction, so nothing it starts escapes the job.
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job != nullptr && !AssignProcessToJobObject(job, started.hProcess)) {
    CloseHandle(job);
    job = nullptr;
  }
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  return std::unique_ptr<TProcess>(new TProcess(started.dwProcessId, started.hProcess, job));
}

TProcess::TProcess(TProcessId id, void* process, void* job) : FPid(id), FProcess(process), FJob(job) {}

TProcess::~TProcess() {
  if (FTerminated) WaitForSingleObject(FProcess, INFINITE);
  if (FJob != nullptr) CloseHandle(FJob);
  CloseHandle(FProcess);
}

bool TProcess::HasEnded() { return WaitForSingleObject(FProcess, 0) == WAIT_OBJECT_0; }

TWaitResult TProcess::WaitForEnd(int milliseconds, TPipe* output) {
  // A pipe cannot be waited on together with the process: look at both in short slices.
  const bool watchOutput = output != nullptr && !output->Ended();
  const std::uint64_t start = SystemTickCount64();
  for (;;) {
    if (HasEnded()) return TWaitResult::Ended;
    if (watchOutput) {
      DWORD available = 0;
      if (!PeekNamedPipe(output->ReadEnd(), nullptr, 0, nullptr, &available, nullptr)) {
        output->MarkEnded();
        return TWaitResult::OutputReady;
      }
      if (available > 0) return TWaitResult::OutputReady;
    }
    const auto elapsed = static_cast<int>(SystemTickCount64() - start);
    if (elapsed >= milliseconds) return TWaitResult::TimedOut;
    const DWORD slice = std::min<DWORD>(static_cast<DWORD>(milliseconds - elapsed), watchOutput ? kWaitSliceMs : INFINITE);
    const DWORD waited = WaitForSingleObject(FProcess, slice);
    if (waited == WAIT_FAILED) return TWaitResult::Failed;
  }
}

std::uint32_t TProcess::ExitCode() {
  DWORD code = kStillActiveExitCode;
  if (!GetExitCodeProcess(FProcess, &code)) return kStillActiveExitCode;
  return code;
}

void TProcess::Terminate(std::uint32_t exitCode) {
  FTerminated = true;
  if (FJob == nullptr || !TerminateJobObject(FJob, exitCode)) TerminateProcess(FProcess, exitCode);
}

void TProcess::RequestClose() {
  // The program leads a console process group of its own: control-break reaches it and every
  // console program it started; their default handler ends them with the control-C code.
  GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, FPid);
}

void YieldTimeSlice() { SwitchToThread(); }

TProcessId StartIdleHelper() {
  // A suspended copy of this program: it never runs, and it belongs to the caller's job.
  std::wstring line = L"\"" + Wide(ExecutableFile()) + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &startup,
                      &started))
    return 0;
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return started.dwProcessId;
}

void WaitForever() {
  for (;;) Sleep(INFINITE);
}

}  // namespace platform

#endif  // _WIN32
