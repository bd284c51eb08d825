// quillhost exec: runs a program through the console runner the vendor-tool stages use and
// prints every line it hands on as NEW<TAB>text or UPD<TAB>text, then EXIT<TAB>code.
// Control-C aborts the program (and everything it started) through the message pump.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "flow/ConsoleAppWrapper.h"
#include "platform/CommandLine.h"
#include "platform/MessagePump.h"
#include "tools/quillhost/Verbs.h"

namespace {

// Values bound to the exec verb's options. The time-out defaults to the largest int32 value when
// --timeout is not given.
struct TExecOptions {
  std::int32_t TimeoutSeconds = 2147483647;
  bool ResetTimeoutOnOutput = false;
  std::string WorkDir;
  std::vector<std::string> Environment;
  std::vector<std::string> Command;
};

// A volatile sig_atomic_t is what a signal handler may portably write. The handler only sets it,
// and the message-pump closure calls Abort outside the handler.
volatile std::sig_atomic_t interrupted = 0;

void NoteInterrupt(int) { interrupted = 1; }

// Writes kind, tab, line and newline. fwrite takes the explicit size, so embedded NUL bytes are
// kept. Unlike the flow verbs, the text is not escaped.
void PrintLine(const char* kind, const std::string& line) {
  std::fputs(kind, stdout);
  std::fputc('\t', stdout);
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

// Skips command[0], the program itself. Each remaining argument is quoted by
// QuoteCommandLineArgument and joined with single spaces; {"prog", "-o", "a b"} gives "-o", a
// space, then the quoted form of "a b".
std::string JoinedArguments(const std::vector<std::string>& command) {
  std::string parameters;
  for (std::size_t i = 1; i < command.size(); ++i) {
    if (i > 1) parameters += ' ';
    parameters += platform::QuoteCommandLineArgument(command[i]);
  }
  return parameters;
}

// Ends each entry with a NUL and the whole block with one more. {"A=1", "B=2"} becomes
// "A=1\0B=2\0\0", while an empty list stays an empty string with no terminator.
std::string EnvironmentBlock(const std::vector<std::string>& entries) {
  std::string block;
  for (const std::string& entry : entries) block += entry + '\0';
  return block.empty() ? block : block + '\0';
}

void RunExec(const TExecOptions& options) {
  // Command.front() needs at least one element, which the required "command" option provides.
  TConsoleAppWrapper wrapper(
      options.Command.front(), JoinedArguments(options.Command), EnvironmentBlock(options.Environment),
      options.WorkDir, [](const std::string& line) { PrintLine("NEW", line); },
      [](const std::string& line) { PrintLine("UPD", line); }, true, true);
  // Cleared before the handler is installed, so an interrupt left from an earlier run does not
  // abort this one.
  interrupted = 0;
  auto previousHandler = std::signal(SIGINT, NoteInterrupt);
  // The pump closure captures `wrapper` by reference. `restore` is declared after `wrapper`, so it
  // is destroyed first and the old pump is back in place before `wrapper` goes away.
  platform::MessagePump previousPump = platform::SetMessagePump([&wrapper] {
    if (interrupted) wrapper.Abort();
  });
  // Restores the old pump and then the old SIGINT handler on every exit from RunExec, including an
  // exception thrown by Execute.
  struct TRestore {
    decltype(previousHandler) Handler;
    platform::MessagePump& Pump;
    ~TRestore() {
      platform::SetMessagePump(std::move(Pump));
      std::signal(SIGINT, Handler);
    }
  } restore{previousHandler, previousPump};
  // Execute blocks until the program ends or times out. Its exit code is printed as unsigned.
  const std::uint32_t exitCode = wrapper.Execute(options.TimeoutSeconds, options.ResetTimeoutOnOutput);
  std::printf("EXIT\t%u\n", exitCode);
}

TVerbRegistration registration{
    "exec", "run a program through the console runner: exec [--timeout S] [--cwd DIR] -- PROGRAM [ARGS...]",
    [](CLI::App& cmd) {
      // The shared_ptr keeps the options alive after this setup lambda returns, so the CLI
      // bindings and the returned action share one object.
      auto options = std::make_shared<TExecOptions>();
      cmd.add_option("--timeout", options->TimeoutSeconds, "seconds after which the program is ended (exit code 259)");
      cmd.add_flag("--reset-timeout", options->ResetTimeoutOnOutput, "every output line restarts the time-out");
      cmd.add_option("--cwd", options->WorkDir, "working folder of the program");
      cmd.add_option("--env", options->Environment,
                     "NAME=VALUE for the program's environment (repeatable; when given, the program sees only "
                     "these, and a PATH entry is also where the program is looked up)");
      cmd.add_option("command", options->Command, "the program and its arguments (after --)")->required();
      return [options] { RunExec(*options); };
    }};

}  // namespace
