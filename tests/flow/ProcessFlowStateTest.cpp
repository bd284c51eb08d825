// The up-to-date rule: the state UpdateFlowState computes from outputs and dates, the
// dependency aggregates a category and a running stage feed into it, and the host's day
// numbers the dates are counted in.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "flow/FlowDates.h"
#include "flow/FlowTestTree.h"
#include "support/TempFolder.h"

namespace {

using flow_test::TFlowTest;
using flow_test::TTestStage;

constexpr TProcessFlowState kUpToDate = TProcessFlowState::eFlowState_UpToDate;
constexpr TProcessFlowState kOutOfDate = TProcessFlowState::eFlowState_OutOfDate;
constexpr TProcessFlowState kMissing = TProcessFlowState::eFlowState_Missing;

// StateOfB and StateOfBuild are what B and the category report after Build alone is updated.
struct TStateCase {
  const char* Name;
  bool OutputOfA;
  bool OutputOfB;
  TFlowDateTime DateOfB;  // A's output is dated 1000.25
  TProcessFlowState StateOfB;
  TProcessFlowState StateOfBuild;
};

// Build holds A and B; B depends on A.
class TStateTest : public flow_test::TFlowTest, public ::testing::WithParamInterface<TStateCase> {
 protected:
  TStateTest() {
    AddDependency(*B, *A);
    AddChild(*Build, *A);
    AddChild(*Build, *B);
  }
  // Reads the stored FlowState. The tests call it only after an update, so it shows what that
  // update left.
  TProcessFlowState StateOf(TQuillAbstractProcessFlow& flow) {
    return static_cast<TProcessFlowState>(CallInt(flow, ProcessFlowId::FlowState));
  }

  TComPtr<TProcessFlowCategory> Build = Category("Build");
  // Both outputs share the date 1000.25, so by default B's date equals A's.
  TComPtr<TTestStage> A = Stage("A", 1000.25);
  TComPtr<TTestStage> B = Stage("B", 1000.25);
};

TEST_P(TStateTest, StateFollowsOutputsAndDates) {
  const TStateCase& c = GetParam();
  A->OutputExists = c.OutputOfA;
  B->OutputExists = c.OutputOfB;
  B->Date = c.DateOfB;

  // Only Build is updated, and B's state is read afterwards, so the update on the category must
  // reach its child.
  EXPECT_EQ(UpdatedState(*Build), c.StateOfBuild);
  EXPECT_EQ(StateOf(*B), c.StateOfB);
}

// Against A's 1000.25, B at 1000.5 or at an equal 1000.25 is UpToDate and B at 1000.0 is
// OutOfDate. A missing output of B gives Missing whatever its date. A missing output of A gives B
// OutOfDate despite B's newer date. Build reports B's state in every case.
INSTANTIATE_TEST_SUITE_P(States, TStateTest,
                         ::testing::Values(TStateCase{"NewerOutput", true, true, 1000.5, kUpToDate, kUpToDate},
                                           TStateCase{"EqualDates", true, true, 1000.25, kUpToDate, kUpToDate},
                                           TStateCase{"OlderOutput", true, true, 1000.0, kOutOfDate, kOutOfDate},
                                           TStateCase{"OutputMissing", true, false, 1000.5, kMissing, kMissing},
                                           TStateCase{"DependencyMissing", false, true, 1000.5, kOutOfDate,
                                                      kOutOfDate}),
                         [](const ::testing::TestParamInfo<TStateCase>& info) { return std::string(info.param.Name); });

// The first update changes from Missing and the second changes nothing. Moving B to 999, older
// than A's 1000.25, is a change again.
TEST_F(TStateTest, UpdateFlowStateReportsOnlyAChange) {
  EXPECT_NE(CallInt(*Build, ProcessFlowId::UpdateFlowState), 0);  // from the initial Missing
  EXPECT_EQ(CallInt(*Build, ProcessFlowId::UpdateFlowState), 0);
  B->Date = 999.0;
  EXPECT_NE(CallInt(*Build, ProcessFlowId::UpdateFlowState), 0);
  EXPECT_EQ(StateOf(*B), kOutOfDate);
}

TEST_F(TStateTest, ARunningDependencyCountsAsUpdatedNow) {
  ASSERT_EQ(UpdatedState(*Build), kUpToDate);  // equal dates
  TProcessFlowState whileRunning = kUpToDate;
  // While A's work runs, B's equal date counts as older than A, so B reads OutOfDate. After the
  // run, A's date is still 1000.25 and B is UpToDate again.
  A->Work = [&] {
    whileRunning = UpdatedState(*B);
    return TFlowRunResult::eFlowRun_Success;
  };

  EXPECT_EQ(RunWith(*A, ProcessFlowId::Run), TFlowRunResult::eFlowRun_Success);

  EXPECT_EQ(whileRunning, kOutOfDate);
  EXPECT_EQ(UpdatedState(*B), kUpToDate);
}

TEST_F(TFlowTest, AnEmptyCategoryHasItsOutputAndTakesTheDateOfItsDependencies) {
  TComPtr<TProcessFlowCategory> empty = Category("Empty");
  TComPtr<TTestStage> a = Stage("A", 1234.5);

  // An empty category reports its output as present. With no dependencies its date is 0.0, meaning
  // no date.
  EXPECT_NE(CallInt(*empty, ProcessFlowInternalId::ThisStage_OutputExists), 0);
  EXPECT_EQ(VariantToDouble(Call(*empty, ProcessFlowInternalId::ThisStage_DateTimeUpdated).Value.Raw()), 0.0);

  AddDependency(*empty, *a);
  // With a single dependency dated 1234.5 it takes that date; once the dependency's output is
  // missing it is back to 0.0.
  EXPECT_EQ(VariantToDouble(Call(*empty, ProcessFlowInternalId::ThisStage_DateTimeUpdated).Value.Raw()), 1234.5);
  a->OutputExists = false;
  EXPECT_EQ(VariantToDouble(Call(*empty, ProcessFlowInternalId::ThisStage_DateTimeUpdated).Value.Raw()), 0.0);
}

TEST_F(TFlowTest, AStageWithoutDependenciesAsksItsCategory) {
  TComPtr<TProcessFlowCategory> build = Category("Build");
  TComPtr<TTestStage> source = Stage("Source", 2000.0);
  TComPtr<TTestStage> a = Stage("A", 1500.0);
  AddDependency(*build, *source);
  AddChild(*build, *a);

  // A has no dependencies, so its dependency date comes from Build's dependency Source, 2000.0.
  // A's own 1500.0 is older, hence OutOfDate.
  EXPECT_EQ(VariantToDouble(Call(*a, ProcessFlowInternalId::Dependencies_DateTimeUpdated).Value.Raw()), 2000.0);
  EXPECT_EQ(UpdatedState(*source), kUpToDate);
  EXPECT_EQ(UpdatedState(*a), kOutOfDate);
}

struct TMaxDateCase {
  TFlowDateTime A;
  TFlowDateTime B;
  TFlowDateTime Expected;
};

class TMaxDateTest : public ::testing::TestWithParam<TMaxDateCase> {};

// Zero counts as no date rather than as a number: MaxDate(0, -2.5) is -2.5. Otherwise the larger
// date wins.
TEST_P(TMaxDateTest, ZeroIsNoDate) { EXPECT_EQ(flow_dates::MaxDate(GetParam().A, GetParam().B), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Dates, TMaxDateTest,
                         ::testing::Values(TMaxDateCase{0, 0, 0}, TMaxDateCase{0, -2.5, -2.5},
                                           TMaxDateCase{-2.5, 0, -2.5}, TMaxDateCase{3, 5, 5}, TMaxDateCase{5, 3, 5},
                                           TMaxDateCase{4, 4, 4}));

// Sets the time zone for one test.
class TZoneScope {
 public:
  explicit TZoneScope(const char* zone) {
    // The comma operator both saves the old value and notes that one existed, so the destructor
    // can restore it or unset TZ.
    if (const char* old = std::getenv("TZ")) FOld = old, FHadOld = true;
    setenv("TZ", zone, 1);
    // tzset makes later local-time conversions use the zone just set.
    tzset();
  }
  ~TZoneScope() {
    if (FHadOld)
      setenv("TZ", FOld.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

 private:
  std::string FOld;
  bool FHadOld = false;
};

TEST(FlowDatesTest, DayNumbersCountLocalDaysFrom30December1899) {
  {
    TZoneScope zone("UTC0");
    EXPECT_DOUBLE_EQ(flow_dates::FromTime(0), 25569.0);  // 1 January 1970
    // 86400 + 43200 seconds is one and a half days, so the day number goes from 25569.0 to
    // 25570.5.
    EXPECT_DOUBLE_EQ(flow_dates::FromTime(86400 + 43200), 25570.5);
  }
  TZoneScope zone("EST5");
  // EST5 is five hours behind UTC, so local time 0 falls 5/24 of a day earlier.
  EXPECT_DOUBLE_EQ(flow_dates::FromTime(0), 25569.0 - 5.0 / 24.0);
}

TEST(FlowDatesTest, FileDateTimeIsTheLastWriteOrZero) {
  testing_support::TTempFolder folder;
  const std::string path = folder.Path() + "top.ncd";
  // A file that does not exist gives 0.0.
  EXPECT_EQ(flow_dates::FileDateTime(path), 0.0);

  std::ofstream(path) << "x";
  const auto written = std::chrono::sys_seconds(std::chrono::seconds(1700000000));
  // file_clock::from_sys converts the system-clock time into the clock that last_write_time takes.
  std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(written));
  EXPECT_DOUBLE_EQ(flow_dates::FileDateTime(path), flow_dates::FromTime(1700000000));
}

}  // namespace
