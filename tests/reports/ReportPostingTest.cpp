// What the map and timing stages hand the host's runner: one report item per summary line,
// each with the report's path, through the runner's report-item member.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/MapReport.h"
#include "flow/TimingReport.h"
#include "host/ReferencedObject.h"
#include "host/contract/ProcessFlow.h"
#include "hostsim/SimProcessFlowRunner.h"
#include "hostsim/SimWorkspace.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"

namespace {

using testing_support::THostTest;

// The simulated runner writes to the host workspace's log, so its calls can be counted through
// Host.Log().
class ReportPosting : public THostTest {
 protected:
  ReportPosting() : Runner(MakeObject<TSimProcessFlowRunner>(Host.Workspace().LogPtr())) {}

  // Each recorded summary line is joined as group, item, value and path with bars, in the order
  // the runner received them.
  std::vector<std::string> Posted() const {
    std::vector<std::string> posted;
    for (const TSimReportSummaryLine& line : Runner->SummaryLines())
      posted.push_back(line.Group + "|" + line.Item + "|" + line.Value + "|" + line.ReportPath);
    return posted;
  }

  testing_support::TTempFolder Folder;
  TComPtr<TSimProcessFlowRunner> Runner;
};

// The report uses CR LF endings. BUFGs is posted before Slices because items are sorted by name,
// and each item is one ReportSummaryLine call, which gives the count of 2.
TEST_F(ReportPosting, MapReportPostsEachUsageLineWithThePath) {
  const std::string path = Folder.Write(
      "design_map.mrp", "Logic Utilization:\r\n  Number of occupied Slices:  12 out of   4,656    1%\r\n"
                        "  Number of BUFGs:  4\r\nPeak Memory Usage:  157 MB\r\n");
  ParseMapReport(path, AsDispatchPtr(Runner));
  EXPECT_EQ(Posted(), (std::vector<std::string>{
                          "Device Resources - Usage Summary|BUFGs|4|" + path,
                          "Device Resources - Usage Summary|Slices|   12 /  4,656    1%|" + path,
                      }));
  EXPECT_EQ(Host.Log().Count("ProcessFlowRunner", ProcessFlowRunnerId::ReportSummaryLine), 2u);
}

// The constraint's 20 ns period is shown as 50.000 MHz. The best case is worked out from 8.123 ns
// as 123.110 MHz, not copied from the report's own 123.107MHz.
TEST_F(ReportPosting, TimingReportPostsEachTimingLineWithThePath) {
  const std::string path = Folder.Write(
      "design.twr", "Timing constraint: TS_clk = PERIOD TIMEGRP \"clk\" 20 ns HIGH 50%;\n"
                    " 0 timing errors detected.\n Minimum period is   8.123ns.\n"
                    "Design statistics:\n   Minimum period:   8.123ns   (Maximum frequency: 123.107MHz)\n");
  ParseTimingReport(path, AsDispatchPtr(Runner));
  EXPECT_EQ(Posted(),
            (std::vector<std::string>{
                "Design Statistics - Timing Summary|clk (Constraint = 50.000 MHz)|Best Case Achievable 123.110 MHz|" +
                    path,
                "Design Statistics - Timing Summary|Maximum Frequency|123.110 MHz|" + path,
            }));
}

// A missing report posts nothing at all, not even the line saying there are no constraints.
TEST_F(ReportPosting, MissingTimingReportPostsNothing) {
  ParseTimingReport(Folder.Path() + "design.twr", AsDispatchPtr(Runner));
  EXPECT_TRUE(Runner->SummaryLines().empty());
}

// A timing report with no constraint gives one line with an empty value.
TEST_F(ReportPosting, TimingReportWithoutConstraintsPostsTheOneLine) {
  const std::string path = Folder.Write("design.twr", "Data Sheet report:\n");
  ParseTimingReport(path, AsDispatchPtr(Runner));
  EXPECT_EQ(Posted(), (std::vector<std::string>{"Design Statistics - Timing Summary|No timing constraints.||" + path}));
}

// With a null runner both parsers run through without throwing, and no runner call of any kind is
// logged. The timing parser is even given a map report here.
TEST_F(ReportPosting, WithoutRunnerNothingIsPostedAndNothingFails) {
  const std::string path = Folder.Write("design_map.mrp", "Logic Utilization:\n  Number of BUFGs:  4\n");
  EXPECT_NO_THROW(ParseMapReport(path, TComPtr<IDispatch>()));
  EXPECT_NO_THROW(ParseTimingReport(path, TComPtr<IDispatch>()));
  EXPECT_EQ(Host.Log().Count("ProcessFlowRunner"), 0u);
}

}  // namespace
