// quillhost ui KIND pins: the pins panel opened from the hard device viewer on the simulated
// chain, its live values following the balls' stimulus period by period through the real
// boundary-scan sampling, the synthetic description standing in for the vendor's.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestSupport.h"

using testing_support::BinDir;
using testing_support::RunProgram;

namespace {

constexpr const char* kKind = "46";  // XC7A200T in the FFG1156 package
constexpr int kPeriods = 8;
constexpr std::uint64_t kPeriodMs = 100;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Runs quillhost with its error output joined to its output.
std::string Quillhost(const std::vector<std::string>& args, int* exitCode) {
  std::string command = BinDir() + "/quillhost";
  for (const std::string& arg : args) command += " '" + arg + "'";
  return RunProgram({"/bin/sh", "-c", command + " 2>&1"}, exitCode);
}

// "t=MS BALL=V BALL=V ..." lines: the values each ball was reported at, by time.
std::map<std::string, std::map<std::uint64_t, std::string>> ReportedChanges(const std::string& output) {
  std::map<std::string, std::map<std::uint64_t, std::string>> changes;
  for (const std::string& line : Lines(output)) {
    if (line.rfind("t=", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::uint64_t time = 0;
    words >> time;
    for (std::string word; words >> word;) {
      const std::size_t equals = word.find('=');
      if (equals != std::string::npos) changes[word.substr(0, equals)][time] = word.substr(equals + 1);
    }
  }
  return changes;
}

// The final row of `ball`: "Pin Name Number Value Live Port".
std::vector<std::string> RowOf(const std::string& output, const std::string& ball) {
  for (const std::string& line : Lines(output)) {
    std::istringstream words(line);
    std::vector<std::string> fields;
    for (std::string word; words >> word;) fields.push_back(word);
    if (fields.size() >= 4 && fields[1] == ball && line.rfind("  ", 0) == 0) return fields;
  }
  return {};
}

class QuillhostUiPins : public ::testing::Test {
 protected:
  testing_support::TTempFolder Folder;
};

// Each driven ball is reported exactly at the periods its stimulus changes between samples;
// a held ball and the undriven balls (pulled up while the part is unconfigured) once, at the
// first sample, and never again.
TEST_F(QuillhostUiPins, LiveUpdateReportsEachBallWhenItsStimulusChanges) {
  struct TBall {
    const char* Ball;
    const char* Spec;
    std::uint64_t ClockPeriod;  // 0: held at Level
    const char* Level;
  };
  const TBall balls[] = {
      {"AL34", "clock 200", 200, ""},  // changes every sampling period
      {"AM34", "clock 400", 400, ""},  // every second period
      {"AJ33", "1", 0, "1"},
      {"AJ34", "0", 0, "0"},
  };
  std::string stimulus = "# balls of bank 12\n";
  for (const TBall& ball : balls) stimulus += std::string(ball.Ball) + " " + ball.Spec + "\n";
  const std::string file = Folder.Write("s.txt", stimulus);
  const std::string svg = Folder.Sub("p.svg");

  int exitCode = -1;
  const std::string output = Quillhost(
      {"--stimulus", file, "ui", kKind, "pins", "--live", std::to_string(kPeriods), "--svg", svg}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_TRUE(Contains(output, "BSDL: synthetic description ")) << output;
  EXPECT_TRUE(Contains(output, ": 1156 rows\n")) << output;
  EXPECT_TRUE(Contains(output, "rows: 1156\n")) << output;

  const auto changes = ReportedChanges(output);
  for (const TBall& ball : balls) {
    SCOPED_TRACE(ball.Ball);
    std::map<std::uint64_t, std::string> expected;
    std::string last;
    for (int period = 1; period <= kPeriods; ++period) {
      const std::uint64_t t = period * kPeriodMs;
      const std::string value =
          ball.ClockPeriod == 0 ? ball.Level : (t % ball.ClockPeriod >= ball.ClockPeriod / 2 ? "1" : "0");
      if (value != last) expected[t] = value;
      last = value;
    }
    const auto reported = changes.find(ball.Ball);
    ASSERT_NE(reported, changes.end()) << output;
    EXPECT_EQ(reported->second, expected);
    const std::vector<std::string> row = RowOf(output, ball.Ball);
    ASSERT_GE(row.size(), 4u) << output;
    EXPECT_EQ(row[2], last);
    EXPECT_EQ(row[3], "True");
  }
  const auto undriven = changes.find("AN34");
  ASSERT_NE(undriven, changes.end());
  EXPECT_EQ(undriven->second, (std::map<std::uint64_t, std::string>{{kPeriodMs, "1"}}));

  std::ifstream picture(svg);
  const std::string drawn((std::istreambuf_iterator<char>(picture)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(Contains(drawn, "<svg")) << svg;
  EXPECT_TRUE(Contains(drawn, "IO_AL34")) << svg;  // the rows are drawn
}

// No project links a design port to any pin: hiding the unassigned pins leaves no row to sample.
TEST_F(QuillhostUiPins, HidingUnassignedPinsWithoutAProjectLeavesNoRows) {
  int exitCode = -1;
  const std::string output =
      Quillhost({"--pin", "AL34=clock 200", "ui", kKind, "pins", "--hide-unassigned", "--live", "3"}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_TRUE(Contains(output, "Hide Unassigned I/O Pins on: 0 rows\n")) << output;
  EXPECT_TRUE(Contains(output, "t=100 no change\nt=200 no change\nt=300 no change\nrows: 0\n")) << output;
}

// A chain an earlier verb of the run made (here by programming the part) takes its balls from
// the description the panel's verb finds: the driven ball follows its stimulus and the
// undriven ones read the pull-down of a configured part.
TEST_F(QuillhostUiPins, AChainMadeByAnEarlierVerbFollowsTheStimulus) {
  const std::string bitstream = Folder.Sub("x.bit");
  int exitCode = -1;
  const std::string output = Quillhost({"--pin", "AJ33=1", "make-bitstream", kKind, bitstream, "+", "program", kKind,
                                        bitstream, "+", "ui", kKind, "pins", "--live", "1"},
                                       &exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_TRUE(Contains(output, "state=2")) << output;
  const auto changes = ReportedChanges(output);
  ASSERT_TRUE(changes.contains("AJ33")) << output;
  EXPECT_EQ(changes.at("AJ33").at(kPeriodMs), "1") << output;
  ASSERT_TRUE(changes.contains("AJ24")) << output;
  EXPECT_EQ(changes.at("AJ24").at(kPeriodMs), "0") << output;
}

TEST_F(QuillhostUiPins, ABadStimulusIsRefusedBeforeThePanelOpens) {
  struct TCase {
    const char* Name;
    std::vector<std::string> Stimulus;  // options before the verb
    const char* Message;
  };
  const std::string bad = Folder.Write("bad.txt", "AL34 1\nAM34 sometimes\n");
  const TCase cases[] = {
      {"unknown drive in a file", {"--stimulus", bad}, "bad.txt:2: not a pin stimulus"},
      {"missing file", {"--stimulus", Folder.Sub("none.txt")}, "none.txt"},
      {"bad assignment", {"--pin", "AL34"}, "--pin takes BALL="},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> args = c.Stimulus;
    for (const char* word : {"ui", kKind, "pins", "--live", "2"}) args.emplace_back(word);
    int exitCode = 0;
    const std::string output = Quillhost(args, &exitCode);
    EXPECT_NE(exitCode, 0) << output;
    EXPECT_TRUE(Contains(output, c.Message)) << output;
    EXPECT_FALSE(Contains(output, "BSDL:")) << output;
  }
}

// In a terminal, --watch redraws the table on the alternate screen until Ctrl-C, then ends
// cleanly with the cursor and the screen given back.
TEST_F(QuillhostUiPins, WatchRedrawsUntilInterruptedAndGivesTheTerminalBack) {
  const std::vector<std::string> args = {BinDir() + "/quillhost", "--pin", "AL34=clock 200", "ui", kKind, "pins",
                                         "--watch"};
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    execv(argv[0], argv.data());
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  std::string screen;
  const auto readMore = [&] {
    pollfd ready{terminal, POLLIN, 0};
    if (poll(&ready, 1, 60000) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(terminal, buffer, sizeof buffer);
    if (n <= 0) return false;
    screen.append(buffer, static_cast<std::size_t>(n));
    return true;
  };
  const auto redraws = [&] {
    std::size_t count = 0;
    for (std::size_t at = screen.find("pins at 1:"); at != std::string::npos; at = screen.find("pins at 1:", at + 1))
      ++count;
    return count;
  };
  while (redraws() < 2 && readMore()) {
  }
  ASSERT_GE(redraws(), 2u) << screen;
  kill(pid, SIGINT);
  while (readMore()) {
  }
  close(terminal);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << screen;
  EXPECT_EQ(WEXITSTATUS(status), 0) << screen;
  const std::size_t entered = screen.find("\033[?1049h");
  const std::size_t left = screen.rfind("\033[?25h\033[?1049l");
  ASSERT_NE(entered, std::string::npos) << screen;
  ASSERT_NE(left, std::string::npos) << screen;
  EXPECT_LT(entered, left);
  EXPECT_TRUE(Contains(screen.substr(left), "stopped at t=")) << screen.substr(left);
}

}  // namespace
