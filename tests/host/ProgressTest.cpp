/*
 * Tests the progress helpers: ProgressPercent turns a count of done steps and a total into a whole
 * percentage, and ProgressBegin, ProgressStep, ProgressSteps and ProgressEnd keep a stack of
 * records whose top one drives the host's status-bar progress. Each percentage point gained is
 * sent as its own status-bar call, so the simulated GUIManager's Steps count equals the percentage
 * reached. ProgressDepth counts the stack even with no host, so a record a test leaves open would
 * carry into the next test.
 */
#include "host/Progress.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/contract/HostManagers.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"

using testing_support::THostTest;

TEST(ProgressPercent, RoundsHalvesToEvenAndCaps) {
  struct TCase {
    std::int64_t Current, Total;
    std::int32_t Expected;
  } cases[] = {
      {1, 0, 100},   {0, 10, 0},   {1, 200, 0},   // 0.5 rounds to even 0
      {3, 200, 2},                                 // 1.5 rounds to 2
      {5, 200, 2},                                 // 2.5 rounds to 2
      {1, 3, 33},    {2, 3, 67},   {7, 5, 100},   // never above 100
      {1, 8, 12},                                  // 12.5 rounds to 12
  };
  for (const TCase& c : cases) EXPECT_EQ(ProgressPercent(c.Current, c.Total), c.Expected) << c.Current << "/" << c.Total;
}

class Progress : public THostTest {
 protected:
  // Ending every record still open keeps a failed test from leaving the depth above zero for the
  // next one.
  void TearDown() override {
    while (ProgressDepth() > 0) ProgressEnd();
  }
  std::vector<std::string> StatusCalls() const { return Host.Log().Lines({"GUIManager"}); }
  static std::string StatusBar(const std::string& arguments) {
    return testing_support::LoggedCall("GUIManager", GUIManagerId::StatusBar, arguments);
  }
};

TEST_F(Progress, BeginStepEndDriveTheStatusBar) {
  ProgressBegin("Programming Device Via JTag...", 4);
  ProgressStep();
  ProgressEnd();
  // Begin sends two calls, one step of four reaches 25 %, sent as 25 single advances, and End
  // sends two more.
  std::vector<std::string> expected{StatusBar("-3, \"\""), StatusBar("-5, \"Programming Device Via JTag...\"")};
  expected.insert(expected.end(), 25, StatusBar("-7, \"\""));
  expected.push_back(StatusBar("-6, \"\""));
  expected.push_back(StatusBar("-4, \"\""));
  EXPECT_EQ(StatusCalls(), expected);
  ASSERT_EQ(Host.GUIManager().ProgressRuns().size(), 1u);
  EXPECT_EQ(Host.GUIManager().ProgressRuns()[0].Steps, 25);
  EXPECT_TRUE(Host.GUIManager().ProgressRuns()[0].Finished);
}

TEST_F(Progress, ATotalOfZeroAdvancesAllAtOnceAndATotalOf200ByOnePercentPerTwoSteps) {
  ProgressBegin("zero", 0);
  ProgressStep();
  ProgressEnd();
  ProgressBegin("two hundred", 200);
  ProgressStep();
  ProgressStep();
  ProgressEnd();
  const auto& runs = Host.GUIManager().ProgressRuns();
  ASSERT_EQ(runs.size(), 2u);
  // With total zero the first step counts as done, so all 100 points go at once.
  EXPECT_EQ(runs[0].Steps, 100);
  // Two steps of 200 make 1 %.
  EXPECT_EQ(runs[1].Steps, 1);
}

TEST_F(Progress, RecordsNestAndOnlyTheTopOneAdvances) {
  ProgressBegin("outer", 2);
  ProgressBegin("inner", 4);
  ProgressStep();  // inner: 25 %
  ProgressEnd();
  // The inner record is gone, so this step moves the outer one: 1 of 2 is 50 %.
  ProgressStep();  // outer: 50 %
  ProgressEnd();
  const auto& runs = Host.GUIManager().ProgressRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].Caption, "outer");
  EXPECT_EQ(runs[0].Steps, 50);
  EXPECT_EQ(runs[1].Caption, "inner");
  EXPECT_EQ(runs[1].Steps, 25);
  EXPECT_EQ(ProgressDepth(), 0u);
}

// Steps given in bunches move the host's bar exactly as the same steps one by one, at every
// point between the bunches, whatever the total (including rounding halves and running past it).
TEST_F(Progress, StepsInBunchesMoveTheBarAsTheSameStepsOneByOne) {
  // The bar is read after each bunch in both runs, so any point where ProgressSteps rounds
  // differently from repeated ProgressStep shows up; negative and very large totals are included.
  struct TCase {
    std::int64_t Total;
    std::vector<std::int64_t> Bunches;
  } cases[] = {
      {0, {1, 1}},
      {1, {0, 1, 3}},
      {3, {1, 1, 1, 1}},
      {8, {7, 1, 7, 1, 5}},
      {200, {1, 1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89}},
      {333, {7, 1, 7, 1, 100, 250}},
      {1000, {499, 1, 1, 4, 495, 1}},
      {3825888, {224, 7, 1, 7, 1, 38258, 1, 1912719, 1874670}},
      {-5, {1, 2, 3}},
  };
  for (const TCase& c : cases) {
    std::vector<std::int32_t> bunched, single;
    ProgressBegin("bunched", c.Total);
    for (const std::int64_t n : c.Bunches) {
      ProgressSteps(n);
      bunched.push_back(Host.GUIManager().ProgressRuns().back().Steps);
    }
    ProgressEnd();
    ProgressBegin("one by one", c.Total);
    for (const std::int64_t n : c.Bunches) {
      for (std::int64_t i = 0; i < n; ++i) ProgressStep();
      single.push_back(Host.GUIManager().ProgressRuns().back().Steps);
    }
    ProgressEnd();
    EXPECT_EQ(bunched, single) << "total " << c.Total;
  }
}

// With no record open, step and end send nothing to the host.
TEST_F(Progress, StepAndEndWithoutARecordDoNothing) {
  ProgressStep();
  ProgressEnd();
  EXPECT_TRUE(StatusCalls().empty());
}

TEST_F(Progress, StatusTextGoesToItsPane) {
  SetStatusText(2, "Ready");
  EXPECT_EQ(Host.GUIManager().Panes().at(2), "Ready");
}

// No fixture here, so no host is installed; the record is still pushed and popped.
TEST(ProgressWithoutHost, IsSkippedButStillCountsRecords) {
  ProgressBegin("no host", 10);
  ProgressStep();
  EXPECT_EQ(ProgressDepth(), 1u);
  ProgressEnd();
  EXPECT_EQ(ProgressDepth(), 0u);
}
