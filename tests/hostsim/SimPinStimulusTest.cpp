// The pin stimulus: its text form, line by line and from the command line, and the level each
// kind of drive gives at a virtual time.
#include "hostsim/SimPinStimulus.h"

#include <gtest/gtest.h>

#include "host/QuillError.h"
#include "support/TempFolder.h"

namespace {

using TDrive = TSimPinDrive;

// One row: a text line, the ball it must drive as looked up afterwards, and the drive expected,
// written as kind, level, period in milliseconds, bit.
struct TLineCase {
  const char* Line;
  const char* Ball;  // nullptr: the line drives nothing
  TDrive Drive;
};

// Each case parses one line into a fresh stimulus. Leading and trailing blanks and tabs, any case
// of the keyword, a '#' comment with or without a space before it, and a lone carriage return are
// all accepted, and blank or comment-only lines add nothing. A clock takes only a period; a
// counter takes a period and then a bit.
TEST(SimPinStimulus, GoodLinesDriveTheirBall) {
  const TLineCase cases[] = {
      {"A1 0", "A1", {TDrive::eLevel, false, 0, 0}},
      {"A1 1", "A1", {TDrive::eLevel, true, 0, 0}},
      {"  b2\tclock 200  ", "B2", {TDrive::eClock, false, 200, 0}},
      {"AA10 CLOCK 2", "AA10", {TDrive::eClock, false, 2, 0}},
      {"C3 counter 100 2", "C3", {TDrive::eCounter, false, 100, 2}},
      {"C3 Counter 7 0 # the lowest bit", "C3", {TDrive::eCounter, false, 7, 0}},
      {"D4 1#comment right after", "D4", {TDrive::eLevel, true, 0, 0}},
      {"", nullptr, {}},
      {"   ", nullptr, {}},
      {"# a comment", nullptr, {}},
      {"\r", nullptr, {}},
  };
  for (const TLineCase& c : cases) {
    SCOPED_TRACE(c.Line);
    TSimPinStimulus stimulus;
    // The second argument is only the source name used in error messages; nothing is read from
    // disk.
    stimulus.AddText(c.Line, "s.txt");
    if (c.Ball == nullptr) {
      EXPECT_TRUE(stimulus.Empty());
      continue;
    }
    // ASSERT rather than EXPECT, so a missing entry ends the case before drive is dereferenced.
    ASSERT_EQ(stimulus.Size(), 1u);
    const TDrive* drive = stimulus.Find(c.Ball);
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(*drive, c.Drive);
  }
}

// Each bad line is the third line of a text between valid lines, so the message must carry
// "stim.txt:3:" (counting from 1, the comment line included) and the line in single quotes. A
// level is only "0" or "1", a clock period of 1 is refused while 2 is accepted, a counter bit of
// 64 or -1 is refused, and extra words are refused.
TEST(SimPinStimulus, ABadLineNamesTheSourceTheLineNumberAndTheText) {
  const char* bad[] = {
      "A1",              // no drive
      "A1 2",            // not a level
      "A1 01",           //
      "A1 high",         //
      "A1 clock",        // no period
      "A1 clock 0",      // no time between edges
      "A1 clock 1",      //
      "A1 clock -5",     //
      "A1 clock 200 3",  // a clock has no bit
      "A1 counter 100",  // no bit
      "A1 counter 100 64",
      "A1 counter 0 1",
      "A1 counter 100 -1",
      "A1 1 1",
  };
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    TSimPinStimulus stimulus;
    try {
      stimulus.AddText(std::string("# first\nB1 1\n") + line + "\nC1 0\n", "stim.txt");
      // Reached only when AddText returned without throwing.
      ADD_FAILURE() << "accepted";
    } catch (const EQuillError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("stim.txt:3:"), std::string::npos) << message;
      EXPECT_NE(message.find(std::string("'") + line + "'"), std::string::npos) << message;
    }
  }
}

// Windows line endings are accepted, and a repeated ball replaces its earlier drive instead of
// adding one, so Size stays 2.
TEST(SimPinStimulus, BallsAreFoundWithoutRegardToCaseAndALaterLineWins) {
  TSimPinStimulus stimulus;
  stimulus.AddText("aa1 1\r\nAB2 clock 10\r\nAA1 0\r\n", "s");
  EXPECT_EQ(stimulus.Size(), 2u);
  // "aa1 1" is followed by "AA1 0"; the later level 0 wins.
  EXPECT_EQ(stimulus.ValueAt("AA1", 0), false);
  // A clock of period 10 is low for times 0 to 4 and high from 5.
  EXPECT_EQ(stimulus.ValueAt("ab2", 5), true);
  // A ball with no drive gives nullopt, which the sampling tests replace with the pull level.
  EXPECT_EQ(stimulus.ValueAt("AC3", 0), std::nullopt);
}

// AddFile reads lines as AddText does; AddAssignment takes "ball=drive" in the same drive syntax.
// A later assignment replaces the file's drive: B2 goes from counter to clock 200.
TEST(SimPinStimulus, FilesAndCommandLineAssignments) {
  testing_support::TTempFolder folder;
  TSimPinStimulus stimulus;
  stimulus.AddFile(folder.Write("s.txt", "A1 1\nB2 counter 10 1\n"));
  stimulus.AddAssignment("B2=clock 200");
  stimulus.AddAssignment("c3=0");
  EXPECT_EQ(*stimulus.Find("A1"), (TDrive{TDrive::eLevel, true, 0, 0}));
  EXPECT_EQ(*stimulus.Find("B2"), (TDrive{TDrive::eClock, false, 200, 0}));
  EXPECT_EQ(*stimulus.Find("C3"), (TDrive{TDrive::eLevel, false, 0, 0}));

  EXPECT_THROW(stimulus.AddFile(folder.Path() + "missing.txt"), EQuillError);
  const std::string bad = folder.Write("bad.txt", "A1 1\n\nA2 maybe\n");
  try {
    stimulus.AddFile(bad);
    ADD_FAILURE() << "accepted";
  } catch (const EQuillError& error) {
    EXPECT_NE(std::string(error.what()).find(bad + ":3: "), std::string::npos) << error.what();
  }
  // Refused: no '=', an empty ball, an empty drive, a bad level, a ball with a space, and a clock
  // without a period.
  for (const char* assignment : {"A1", "=1", "A1=", "A1=2", "A 1=1", "A1=clock"})
    EXPECT_THROW(stimulus.AddAssignment(assignment), EQuillError) << assignment;
}

struct TLevelCase {
  TDrive Drive;
  std::uint64_t Ms;
  bool Level;
};

// A clock of 200 is low for 0 to 99 and high for 100 to 199, so 1000099, which is 5000 periods
// plus 99, is low. A counter of period 100 holds t/100: at 1200 it holds 12, binary 1100, so bit 2
// is 1, while at 800 it holds 8, binary 1000, and bit 2 is 0.
TEST(SimPinStimulus, DrivesFollowTheVirtualClock) {
  const TDrive clock200{TDrive::eClock, false, 200, 0};
  const TDrive clock3{TDrive::eClock, false, 3, 0};
  const TDrive counterBit0{TDrive::eCounter, false, 100, 0};
  const TDrive counterBit2{TDrive::eCounter, false, 100, 2};
  const TLevelCase cases[] = {
      {{TDrive::eLevel, true, 0, 0}, 123456, true},
      {{TDrive::eLevel, false, 0, 0}, 0, false},
      // low for the first half of each period, from time 0
      {clock200, 0, false},   {clock200, 99, false},  {clock200, 100, true},  {clock200, 199, true},
      {clock200, 200, false}, {clock200, 300, true},  {clock200, 1000099, false},
      {clock3, 0, false},     {clock3, 1, true},      {clock3, 2, true},      {clock3, 3, false},
      // the counter steps every period: 0, 1, 2, ... from time 0
      {counterBit0, 0, false}, {counterBit0, 99, false}, {counterBit0, 100, true}, {counterBit0, 200, false},
      {counterBit2, 399, false}, {counterBit2, 400, true}, {counterBit2, 799, true}, {counterBit2, 800, false},
      {counterBit2, 1200, true},
  };
  for (const TLevelCase& c : cases) {
    // Kind is printed as its enum value.
    SCOPED_TRACE(::testing::Message() << "kind " << c.Drive.Kind << " period " << c.Drive.PeriodMs << " bit "
                                      << c.Drive.Bit << " at " << c.Ms);
    EXPECT_EQ(c.Drive.ValueAt(c.Ms), c.Level);
  }
}

}  // namespace
