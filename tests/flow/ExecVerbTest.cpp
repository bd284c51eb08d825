// quillhost exec: the console runner from the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

// Prefixes the quillhost binary and the exec verb; quillhost itself must exit 0 even when the
// program it ran exits with another code.
std::string Exec(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {testing_support::BinDir() + "/quillhost", "exec"});
  int exitCode = -1;
  const std::string out = testing_support::RunProgram(arguments, &exitCode);
  EXPECT_EQ(exitCode, 0);
  return out;
}

TEST(ExecVerb, PrintsEveryLineAndTheExitCode) {
  // A CR LF ends a line (NEW); a lone CR makes the next text replace that line (UPD); a plain LF
  // also ends one. Arguments with spaces, quotes, backslashes or no characters at all must reach
  // the program unchanged.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--", "/usr/bin/printf", "a\\r\\nb\\r\\n"}, "NEW\ta\nNEW\tb\nEXIT\t0\n"},
      {{"--", "/usr/bin/printf", "one\\rtwo\\r\\nthree\\r\\n"}, "NEW\tone\nUPD\ttwo\nNEW\tthree\nEXIT\t0\n"},
      {{"--", "printf", "x\\ny\\n"}, "NEW\tx\nNEW\ty\nEXIT\t0\n"},
      {{"--", "/bin/sh", "-c", "exit 4"}, "EXIT\t4\n"},
      {{"--cwd", "/", "--", "/bin/pwd"}, "NEW\t/\nEXIT\t0\n"},
      {{"--env", "A=1", "--", "/usr/bin/env"}, "NEW\tA=1\nEXIT\t0\n"},
      {{"--", "/bin/sh", "-c", "printf '[%s]' \"$@\"", "sh", "a b", "", "q\"t", "b\\"},
       "NEW\t[a b][][q\"t][b\\]\nEXIT\t0\n"},
  };
  for (const auto& [arguments, expected] : cases) EXPECT_EQ(Exec(arguments), expected) << arguments.back();
}

// 600 characters with no line end come out as one line of 513 characters and one of the remaining
// 87.
TEST(ExecVerb, ALongLineIsCutAfter513Characters) {
  const std::string line(600, 'z');
  EXPECT_EQ(Exec({"--", "/usr/bin/printf", line}),
            "NEW\t" + line.substr(0, 513) + "\nNEW\t" + line.substr(513) + "\nEXIT\t0\n");
}

// On time-out, the EXIT line reports 259 instead of any code the program itself would have given.
TEST(ExecVerb, TimeOutGivesTheStillActiveCode) {
  // Nothing is printed before the time-out, so the output does not depend on how fast the
  // program starts.
  EXPECT_EQ(Exec({"--timeout", "1", "--", "/bin/sh", "-c", "sleep 30"}), "EXIT\t259\n");
}

// Not through Exec, which expects exit 0: here quillhost itself must exit with 1.
TEST(ExecVerb, AProgramThatCannotStartFails) {
  int exitCode = 0;
  testing_support::RunProgram({testing_support::BinDir() + "/quillhost", "exec", "--", "/no/such/program"}, &exitCode);
  EXPECT_EQ(exitCode, 1);
}

}  // namespace
