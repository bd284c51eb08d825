// The console runner on real programs: argument vector, one pipe for both outputs, working
// folder and environment, PATH while the program runs, time-out, Abort and Terminate from
// the message pump, and the failure paths.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "flow/ConsoleAppWrapper.h"
#include "platform/Environment.h"
#include "platform/MessagePump.h"
#include "tests/flow/TestClock.h"

namespace fs = std::filesystem;

namespace {

using TLines = std::vector<std::string>;

// A process that has ended but not been collected yet counts as gone.
bool IsRunning(pid_t pid) {
  // /proc/<pid>/stat reads "pid (name) state ...", and the name may itself hold blanks or
  // parentheses. The state letter therefore sits two characters past the last ')'. A Z or X state,
  // or a file that cannot be read, counts as gone.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all;
  if (!std::getline(stat, all)) return false;
  const std::size_t close = all.rfind(')');
  return close != std::string::npos && close + 2 < all.size() && all[close + 2] != 'Z' && all[close + 2] != 'X';
}

// Waits for the process to end: on its process descriptor, for at most a minute (a killed
// process ends at once; the bound only keeps a fault from hanging the test).
bool EndsSoon(pid_t pid) {
  // pidfd_open gives a descriptor that becomes readable when the process ends. If it fails, the
  // process is checked once instead.
  const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidFd < 0) return !IsRunning(pid);  // gone already (or no descriptors: look once)
  pollfd ended{pidFd, POLLIN, 0};
  // poll is restarted only when a signal interrupts it; readiness or the one-minute bound both
  // fall through to the final check.
  while (poll(&ended, 1, 60000) < 0 && errno == EINTR) {
  }
  close(pidFd);
  return !IsRunning(pid);
}

// A time-out that real time never reaches; the tests make it pass with AdvanceTestClock.
constexpr std::int32_t kLongTimeOutSeconds = 3600;
// Twice the time-out in milliseconds: 2 * 3600 * 1000 = 7,200,000 ms. One AdvanceTestClock step of
// this size passes any deadline set when a run starts.
constexpr std::uint64_t kPastTheTimeOutMs = 2 * kLongTimeOutSeconds * 1000ull;

// Each test gets a fresh folder, a recorder of every delivered line and an optional hook that runs
// on each line.
class ConsoleAppWrapperTest : public testing::Test {
 protected:
  void SetUp() override {
    // The blank in the folder name makes every script path need quoting. canonical resolves links,
    // so the path compares equal to what /bin/pwd prints.
    std::string pattern = (fs::temp_directory_path() / "console runner XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FFolder = fs::canonical(pattern);
  }
  void TearDown() override {
    // The pumps installed by tests capture their locals and wrappers, so the pump is cleared
    // before those go away.
    platform::SetMessagePump({});
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
  }

  // An executable /bin/sh script in the test folder.
  std::string Script(const std::string& name, const std::string& body) {
    const fs::path path = FFolder / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    // owner_all gives the owner read, write and execute, so the file can be started and runs
    // through its #! line.
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }

  // Runs `program` with `parameters` through a wrapper that records every line.
  std::uint32_t Run(const std::string& program, const std::string& parameters, std::int32_t timeoutSeconds = 60,
                    bool resetTimeoutOnOutput = false) {
    TConsoleAppWrapper wrapper = MakeWrapper(program, parameters);
    return wrapper.Execute(timeoutSeconds, resetTimeoutOnOutput);
  }

  TConsoleAppWrapper MakeWrapper(const std::string& program, const std::string& parameters,
                                 const std::string& environment = "", const std::string& workDir = "") {
    // The first handler records lines marked "N:", the second marks them "U:". The two trailing
    // true flags switch on output redirection and message pumping, as the tests near the end show.
    return TConsoleAppWrapper(
        program, parameters, environment, workDir,
        [this](const std::string& line) {
          FLines.push_back("N:" + line);
          // The hook runs inside the wrapper's read loop, so tests use it to move the test clock,
          // write to the fifo, queue an abort or throw.
          if (FOnLine) FOnLine(line);
        },
        [this](const std::string& line) { FLines.push_back("U:" + line); }, true, true);
  }

  fs::path FFolder;
  TLines FLines;
  std::function<void(const std::string&)> FOnLine;
};

struct TPrintfCase {
  const char* Format;
  TLines Expected;
};

TEST_F(ConsoleAppWrapperTest, LinesOfPrintfArriveAsTheHostExpects) {
  const std::string long600(600, 'x');
  // Each format is passed in quotes and printf expands its escapes. In the second case the text
  // after a lone carriage return reaches the second handler as U:two.
  const TPrintfCase cases[] = {
      {"a\\r\\nb\\r\\n", {"N:a", "N:b"}},
      {"one\\rtwo\\r\\nthree\\r\\n", {"N:one", "U:two", "N:three"}},
      {"x\\ny\\n", {"N:x", "N:y"}},
      {"\\r\\n\\r\\n", {"N:", "N:"}},
  };
  for (const TPrintfCase& c : cases) {
    FLines.clear();
    EXPECT_EQ(Run("/usr/bin/printf", std::string("\"") + c.Format + "\""), 0u);
    EXPECT_EQ(FLines, c.Expected) << c.Format;
  }
  FLines.clear();
  // A 600-character output with no line end arrives in two pieces of 513 and 87 characters.
  EXPECT_EQ(Run("/usr/bin/printf", long600), 0u);
  EXPECT_EQ(FLines, (TLines{"N:" + long600.substr(0, 513), "N:" + long600.substr(513)}));
}

TEST_F(ConsoleAppWrapperTest, StandardOutputAndErrorShareOnePipeInOrder) {
  const std::string script = Script("both.sh", "printf 'out\\n'; printf 'err\\n' >&2; printf 'out2\\n'");
  EXPECT_EQ(Run(script, ""), 0u);
  EXPECT_EQ(FLines, (TLines{"N:out", "N:err", "N:out2"}));
}

TEST_F(ConsoleAppWrapperTest, ExitCodesPassThrough) {
  EXPECT_EQ(Run("/bin/sh", "-c \"exit 7\""), 7u);
  // Ended by a signal nobody here sent: 128 + the signal, as shells report it.
  EXPECT_EQ(Run("/bin/sh", "-c \"kill -USR1 $$\""), 128u + SIGUSR1);
}

TEST_F(ConsoleAppWrapperTest, ArgumentsReachTheProgramIntactAndAPathWithBlanksIsQuotedOnce) {
  // Both the folder and the file name hold blanks. The script prints each argument in brackets, so
  // empty arguments and blanks inside arguments stay visible.
  const std::string program = Script("tools dir/print args.sh", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done");
  // Parsed by the same rules as ParseCommandLine: back\slash keeps its backslash, "end\\" gives
  // end\, and a"b c"d joins into ab cd.
  const std::string parameters = R"(plain "with blank" "" "say \"hi\"" back\slash "end\\" a"b c"d)";
  EXPECT_EQ(Run(program, parameters), 0u);
  const TLines expected = {"N:[plain]",     "N:[with blank]", "N:[]", "N:[say \"hi\"]",
                           "N:[back\\slash]", "N:[end\\]",       "N:[ab cd]"};
  EXPECT_EQ(FLines, expected);
  FLines.clear();
  // A program name that is already quoted is not quoted again, and the parameters split into two
  // words.
  EXPECT_EQ(Run("\"" + program + "\"", "already quoted"), 0u);
  EXPECT_EQ(FLines, (TLines{"N:[already]", "N:[quoted]"}));
}

TEST_F(ConsoleAppWrapperTest, CommandLineQuotesTheApplicationNameOnlyWhenItHoldsABlank) {
  // Paired or stray quotes around the name are dropped before quoting again, so all four spellings
  // of the blank path give the same line.
  const std::pair<std::string, std::string> cases[] = {
      {"/usr/bin/tool", "/usr/bin/tool -x"},
      {"/opt/my tools/tool", "\"/opt/my tools/tool\" -x"},
      {"\"/opt/my tools/tool\"", "\"/opt/my tools/tool\" -x"},
      {"\"/opt/my tools/tool", "\"/opt/my tools/tool\" -x"},
      {"/opt/my tools/tool\"", "\"/opt/my tools/tool\" -x"},
  };
  for (const auto& [application, commandLine] : cases)
    EXPECT_EQ(MakeWrapper(application, "-x").CommandLine(), commandLine) << application;
}

TEST_F(ConsoleAppWrapperTest, RunsInItsWorkingFolder) {
  TConsoleAppWrapper wrapper = MakeWrapper("/bin/pwd", "", "", FFolder.string());
  EXPECT_EQ(wrapper.Execute(60, false), 0u);
  EXPECT_EQ(FLines, TLines{"N:" + FFolder.string()});
}

TEST_F(ConsoleAppWrapperTest, EnvironmentBlockIsTheWholeEnvironmentAndItsPathFindsTheProgram) {
  fs::create_directories(FFolder / "bin");
  fs::create_symlink("/usr/bin/env", FFolder / "bin" / "show-env");
  const std::optional<std::string> callerPath = platform::ReadEnvironmentVariable("PATH");
  const std::string toolPath = (FFolder / "bin").string() + ":/usr/bin";
  std::optional<std::string> pathDuringRun;
  // The hook reads PATH while the program is still running.
  FOnLine = [&](const std::string&) { pathDuringRun = platform::ReadEnvironmentVariable("PATH"); };

  TConsoleAppWrapper wrapper =
      MakeWrapper("show-env", "", std::string("FOO=bar baz\0Path=", 17) + toolPath + std::string("\0\0", 2));
  EXPECT_EQ(wrapper.Execute(60, false), 0u);
  EXPECT_EQ(FLines, (TLines{"N:FOO=bar baz", "N:Path=" + toolPath}));
  EXPECT_EQ(pathDuringRun, toolPath);
  EXPECT_EQ(platform::ReadEnvironmentVariable("PATH"), callerPath);
}

TEST_F(ConsoleAppWrapperTest, EmptyEnvironmentInheritsTheCallersOne) {
  // With an empty environment string, the child sees a variable set in the test process.
  setenv("CONSOLE_RUNNER_MARK", "inherited", 1);
  EXPECT_EQ(Run("/usr/bin/printenv", "CONSOLE_RUNNER_MARK"), 0u);
  unsetenv("CONSOLE_RUNNER_MARK");
  EXPECT_EQ(FLines, TLines{"N:inherited"});
}

TEST_F(ConsoleAppWrapperTest, TimeOutEndsTheProgramAndItsChildrenWithTheStillActiveCode) {
  // The script puts a sleep in the background, prints its pid and then sleeps itself. The first
  // line moves the clock past the time-out, and EndsSoon checks that the background child ended
  // too, not only the shell.
  const std::string script = Script("slow.sh", "sleep 30 & echo $!; sleep 30");
  FOnLine = [](const std::string&) { testing_support::AdvanceTestClock(kPastTheTimeOutMs); };
  EXPECT_EQ(Run(script, "", kLongTimeOutSeconds), TConsoleAppWrapper::kStillActiveExitCode);
  ASSERT_EQ(FLines.size(), 1u);
  // substr(2) drops the "N:" mark, leaving the pid.
  EXPECT_TRUE(EndsSoon(std::stoi(FLines[0].substr(2)))) << "the program's child survived";
}

TEST_F(ConsoleAppWrapperTest, OutputRestartsTheTimeOutOnlyWhenAsked) {
  // The program prints its next line only when the test lets it (a line on the pipe `go`),
  // and every line it prints moves the clock 60% of the time-out ahead: two lines apart are
  // past the time-out, one line apart is not.
  const std::string go = (FFolder / "go").string();
  ASSERT_EQ(mkfifo(go.c_str(), 0600), 0);
  // Opening the fifo read-write keeps it from blocking on open, and it gives the script's reads a
  // writer, so each read waits for the next line.
  const int goFd = open(go.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(goFd, 0);
  const std::string script = Script("ticker.sh", "for i in 1 2 3 4 5 6 7 8; do echo $i; read next < \"$1\"; done");
  FOnLine = [goFd](const std::string&) {
    // 3600 * 600 = 2,160,000 ms, which is 60% of the 3,600,000 ms time-out. When output restarts
    // the time-out, all 8 lines print; without that, the clock is past the time-out once the
    // second line arrives (120%).
    testing_support::AdvanceTestClock(kLongTimeOutSeconds * 600ull);
    EXPECT_EQ(write(goFd, "\n", 1), 1);
  };
  const std::string parameters = "\"" + go + "\"";  // the folder holds blanks
  EXPECT_EQ(Run(script, parameters, kLongTimeOutSeconds, true), 0u);
  EXPECT_EQ(FLines.size(), 8u);
  FLines.clear();
  EXPECT_EQ(Run(script, parameters, kLongTimeOutSeconds, false), TConsoleAppWrapper::kStillActiveExitCode);
  EXPECT_GE(FLines.size(), 2u);
  EXPECT_LT(FLines.size(), 8u);
  close(goFd);
}

TEST_F(ConsoleAppWrapperTest, AbortQueuedOnTheMessagePumpEndsTheWholeGroup) {
  // wait keeps the shell alive until its background sleep ends, so the run lasts until Abort.
  const std::string script = Script("worker.sh", "sleep 30 & echo $!; wait");
  TConsoleAppWrapper wrapper = MakeWrapper(script, "");
  bool abortQueued = false;
  FOnLine = [&](const std::string&) { abortQueued = true; };
  // The pump is called from inside Execute, so Abort arrives while the run waits. It must also end
  // the background child and give kAbortExitCode.
  platform::SetMessagePump([&] {
    if (abortQueued) wrapper.Abort();
  });
  EXPECT_EQ(wrapper.Execute(60, false), TConsoleAppWrapper::kAbortExitCode);
  ASSERT_EQ(FLines.size(), 1u);
  EXPECT_TRUE(EndsSoon(std::stoi(FLines[0].substr(2)))) << "the program's child survived";
}

TEST_F(ConsoleAppWrapperTest, TerminateLetsAProgramCloseByItself) {
  // The TERM trap prints closing and exits with 3. The 60000 passed to Terminate gives the script
  // time to do that, so its own exit code and last line come through.
  const std::string script = Script("polite.sh", "exec 2>/dev/null; trap 'echo closing; exit 3' TERM; echo ready; while :; do sleep 0.1; done");
  TConsoleAppWrapper wrapper = MakeWrapper(script, "");
  bool ready = false;
  FOnLine = [&](const std::string& line) { ready = ready || line == "ready"; };
  platform::SetMessagePump([&] {
    if (ready) wrapper.Terminate(60000);
  });
  EXPECT_EQ(wrapper.Execute(60, false), 3u);
  EXPECT_EQ(FLines, (TLines{"N:ready", "N:closing"}));
}

TEST_F(ConsoleAppWrapperTest, TerminateAbortsAProgramThatIgnoresTheRequest) {
  // The script ignores TERM, so it is still running when the 200 runs out, and the run ends with
  // kAbortExitCode.
  const std::string script = Script("stubborn.sh", "trap '' TERM; echo ready; while :; do sleep 0.1; done");
  TConsoleAppWrapper wrapper = MakeWrapper(script, "");
  bool ready = false;
  FOnLine = [&](const std::string&) { ready = true; };
  platform::SetMessagePump([&] {
    if (ready) wrapper.Terminate(200);
  });
  EXPECT_EQ(wrapper.Execute(60, false), TConsoleAppWrapper::kAbortExitCode);
}

TEST_F(ConsoleAppWrapperTest, ExecuteDuringARunStartsNothing) {
  const std::string script = Script("twice.sh", "echo one; echo two");
  TConsoleAppWrapper wrapper = MakeWrapper(script, "");
  std::vector<std::uint32_t> inner;
  FOnLine = [&](const std::string& line) {
    // An Execute called from the handler during a run returns 0 and starts nothing, also after
    // Abort on the first line. The outer result is not checked.
    inner.push_back(wrapper.Execute(60, false));
    if (line == "one") wrapper.Abort();  // also after an abort, while the outer run still waits
  };
  wrapper.Execute(60, false);
  EXPECT_EQ(inner, std::vector<std::uint32_t>(inner.size(), 0u));
  EXPECT_FALSE(inner.empty());
  for (const std::string& line : FLines) EXPECT_TRUE(line == "N:one" || line == "N:two") << line;
}

TEST_F(ConsoleAppWrapperTest, MessagesAreProcessedOnlyWhenAsked) {
  int pumped = 0;
  platform::SetMessagePump([&] { ++pumped; });
  const std::string script = Script("short.sh", "echo a; echo b");
  // With the last constructor flag false the pump is never called; with true it is called at least
  // once even in a short run.
  for (const bool useProcessMsgs : {false, true}) {
    pumped = 0;
    TConsoleAppWrapper wrapper(script, "", "", "", {}, {}, true, useProcessMsgs);
    EXPECT_EQ(wrapper.Execute(60, false), 0u);
    EXPECT_EQ(pumped > 0, useProcessMsgs);
  }
}

TEST_F(ConsoleAppWrapperTest, SeparateOutputHandleTakesStandardOutputOnly) {
  const std::string file = (FFolder / "stdout.txt").string();
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  TConsoleAppWrapper wrapper = MakeWrapper(Script("split.sh", "echo out; echo err >&2"), "");
  // The descriptor passed as the third argument takes standard output, so only standard error
  // reaches the handler and the file holds "out\n".
  EXPECT_EQ(wrapper.Execute(60, false, fd), 0u);
  close(fd);
  EXPECT_EQ(FLines, TLines{"N:err"});
  std::stringstream written;
  written << std::ifstream(file).rdbuf();
  EXPECT_EQ(written.str(), "out\n");
}

TEST_F(ConsoleAppWrapperTest, WithoutRedirectExecuteReturnsAtOnce) {
  // With the redirect flag false, Execute returns 0 at once.
  TConsoleAppWrapper wrapper(Script("quiet.sh", "exit 5"), "", "", "", {}, {}, false, true);
  EXPECT_EQ(wrapper.Execute(60, false), 0u);  // not the program's 5: nobody waited for it
}

TEST_F(ConsoleAppWrapperTest, StartFailuresRaiseTheSystemErrorAndRestorePath) {
  const std::optional<std::string> callerPath = platform::ReadEnvironmentVariable("PATH");
  // A program that the block's PATH cannot find throws std::system_error, and the caller's PATH is
  // back afterwards. The length 18 is the 17 characters plus one NUL.
  TConsoleAppWrapper missing = MakeWrapper("no-such-tool-here", "", std::string("PATH=/nonexistent\0", 18));
  EXPECT_THROW(missing.Execute(60, false), std::system_error);
  EXPECT_EQ(platform::ReadEnvironmentVariable("PATH"), callerPath);

  // A missing file, a file without execute permission and a missing working folder each throw
  // std::system_error.
  EXPECT_THROW(Run((FFolder / "absent.sh").string(), ""), std::system_error);
  const std::string notExecutable = (FFolder / "data.txt").string();
  std::ofstream(notExecutable) << "text\n";
  EXPECT_THROW(Run(notExecutable, ""), std::system_error);
  TConsoleAppWrapper badFolder = MakeWrapper("/bin/pwd", "", "", (FFolder / "absent").string());
  EXPECT_THROW(badFolder.Execute(60, false), std::system_error);
}

TEST_F(ConsoleAppWrapperTest, AFailingLineHandlerEndsTheProgram) {
  const std::string script = Script("busy.sh", "sleep 30 & echo $!; wait");
  TConsoleAppWrapper wrapper = MakeWrapper(script, "");
  // The handler's exception leaves Execute, and the script's background child must still end.
  FOnLine = [](const std::string&) { throw std::runtime_error("handler failed"); };
  EXPECT_THROW(wrapper.Execute(60, false), std::runtime_error);
  ASSERT_EQ(FLines.size(), 1u);
  EXPECT_TRUE(EndsSoon(std::stoi(FLines[0].substr(2))));
}

}  // namespace
