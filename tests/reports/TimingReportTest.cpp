// The timing summary of a timing report: constraint records and design statistics.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/ConstraintRecord.h"
#include "flow/ReportText.h"
#include "flow/TimingReport.h"

namespace {

using TLines = std::vector<std::string>;

// "NAME=VALUE" per item, in posting order.
TLines TimingSummary(const std::string& report) {
  // Lines go through SplitReportLines and then TimingReportItems, and the summary keeps the items
  // in the order they come back, so each expected vector also fixes their order.
  TLines summary;
  for (const TReportItem& item : TimingReportItems(SplitReportLines(report))) {
    // EXPECT_EQ records a failure but lets the loop go on, so an item from another group still
    // shows up in the returned summary.
    EXPECT_EQ(item.Group, kTimingReportGroup);
    summary.push_back(item.Name + "=" + item.Value);
  }
  return summary;
}

// A PERIOD constraint of 20 ns on group clk, which the expected summaries write as 50.000 MHz
// (1000 / 20). Followed by an error-count line and kBestPeriod it makes a posted record; followed
// by kBestPeriod alone it posts nothing.
const std::string kClkConstraint = "Timing constraint: TS_clk = PERIOD TIMEGRP \"clk\" 20 ns HIGH 50%;\n\n";
// Gives the 123.110 MHz in kClkMet and kClkThreeErrors: 1000 / 8.123 = 123.107. Every expected
// frequency keeps five significant figures and is written with three decimals, so 123.11 reads
// 123.110 and 12.424 ns reads 80.489 MHz.
const std::string kBestPeriod = " Minimum period is   8.123ns.\n";
// Expected where the report has no usable constraint: no header at all, an Unconstrained header, a
// table row without a TS name, or a data-sheet header. It comes after any statistics. A constraint
// record with the wrong number of fields gives an empty summary instead.
const std::string kNoConstraints = "No timing constraints.=";
// With no timing errors the value is Best Case Achievable followed by the frequency from the
// minimum period.
const std::string kClkMet = "clk (Constraint = 50.000 MHz)=Best Case Achievable 123.110 MHz";
// With errors the value is the frequency, two blanks and the error count in brackets, without the
// Best Case Achievable words.
const std::string kClkThreeErrors = "clk (Constraint = 50.000 MHz)=123.110 MHz  [3 Timing Errors Detected]";

// The statistics block and what newer tools write after it.
const std::string kStatisticsAndFootnotes =
    "Design statistics:\n"
    "   Minimum period:  12.424ns{1}   (Maximum frequency:  80.489MHz)\n"
    "\n\n"
    "------------------------------------Footnotes-----------------------------------\n"
    "1)  The minimum period statistic assumes all single cycle delays.\n"
    "\n"
    "Analysis completed Mon Feb 13 22:14:26 2017 \n"
    "--------------------------------------------------------------------------------\n"
    "\n"
    "Trace Settings:\n"
    "-------------------------\n"
    "Trace Settings \n"
    "\n"
    "Peak Memory Usage: 693 MB\n";

// A constraint table: each constraint a SETUP row and a HOLD row, its text wrapped into the
// first column of the HOLD row.
const std::string kConstraintTable =
    "  Constraint                                |    Check    | Worst Case |  Best Case | Timing |   Timing   \n"
    "                                            |             |    Slack   | Achievable | Errors |    Score   \n"
    "------------------------------------------------------------------------------------------------------\n"
    "  TS_sys_clk_pin = PERIOD TIMEGRP \"sys_clk_ | SETUP       |     0.076ns|    12.424ns|       0|           0\n"
    "  pin\" 80 MHz HIGH 50%                      | HOLD        |     0.021ns|            |       0|           0\n"
    "------------------------------------------------------------------------------------------------------\n"
    "* TS_clk = PERIOD TIMEGRP \"clk\" 20 ns HIGH  | SETUP       |    -0.500ns|     8.123ns|       3|         150\n"
    "  50%                                       | HOLD        |     0.021ns|            |       0|           0\n";

// The head of a data-sheet table, as ISE 10 writes it.
const std::string kDataSheetSetupHold =
    "Setup/Hold to clock clk\n"
    "------------+------------+------------+------------------+--------+\n"
    "            |  Setup to  |  Hold to   |                  | Clock  |\n"
    "Source      | clk (edge) | clk (edge) |Internal Clock(s) | Phase  |\n"
    "------------+------------+------------+------------------+--------+\n"
    "din         |    1.234(R)|    0.567(R)|clk_BUFGP         |   0.000|\n";

// Name is both the gtest instance name and the label PrintTo prints. Because it is an instance
// name, it must be unique and made only of letters, digits and underscores.
struct TCase {
  const char* Name;
  std::string Report;
  TLines Expected;
};

// A failing case is named by its name rather than by its bytes.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

// Statistic values that carry a unit are padded to six characters and followed by a blank and the
// unit as written, so 0.5NS becomes '   0.5 NS'. A repeated statistic keeps its first spelling.
// Lines after Maximum output required time, such as the TS_late header, are not read.
const TCase kCases[] = {
    // Constraints as the older tools write the count: "M items analyzed, N timing errors detected."
    {"ConstraintMetCountAfterItemsAnalyzed",
     kClkConstraint + " 4016 items analyzed, 0 timing errors detected. (0 setup errors, 0 hold errors)\n" + kBestPeriod,
     {kClkMet}},
    {"ConstraintWithErrorsCountAfterItemsAnalyzed",
     kClkConstraint + " 4016 items analyzed, 3 timing errors detected. (3 setup errors, 0 hold errors)\n" + kBestPeriod,
     {kClkThreeErrors}},
    // ... and as ISE 10 and later write it, on a line of its own.
    {"ConstraintMetCountOnALineOfItsOwn",
     kClkConstraint +
         " 3469964567 paths analyzed, 4625 endpoints analyzed, 0 failing endpoints\n"
         " 0 timing errors detected. (0 setup errors, 0 hold errors, 0 component switching limit errors)\n" +
         kBestPeriod,
     {kClkMet}},
    {"ConstraintWithErrorsCountOnALineOfItsOwn",
     kClkConstraint + " 43467 paths analyzed, 1585 endpoints analyzed, 3 failing endpoints\n"
                      " 3 timing errors detected. (3 setup errors, 0 hold errors)\n" + kBestPeriod,
     {kClkThreeErrors}},
    {"ConstraintLineWrappedBeforeTheDutyCycle",
     "Timing constraint: TS_sys_clk_pin = PERIOD TIMEGRP \"sys_clk_pin\" 80 MHz HIGH \n50%;\n"
     " 0 timing errors detected. (0 setup errors, 0 hold errors)\n Minimum period is  12.424ns.\n",
     {"sys_clk_pin (Constraint = 80MHz)=Best Case Achievable 80.489 MHz"}},
    {"DerivedConstraintNamesItsParent",
     "Timing constraint: TS_clk1 = PERIOD TIMEGRP \"clk1\" TS_clk HIGH 50%;\n"
     " 2 timing errors detected. (2 setup errors, 0 hold errors)\n Minimum period is  12.574ns.\n",
     {"clk1 (Constraint = TS_clk)=79.529 MHz  [2 Timing Errors Detected]"}},
    {"NetPeriodConstraintOfTheOlderToolsIsNamedAfterTheNet",
     "Timing constraint: NET \"clk_100mhz_BUFGP/IBUFG\" PERIOD = 10 ns HIGH 50%;\n\n"
     " 4016 items analyzed, 0 timing errors detected. (0 setup errors, 0 hold errors)\n"
     " Minimum period is   5.342ns.\n",
     {"clk_100mhz_BUFGP/IBUFG (Constraint = 100.000 MHz)=Best Case Achievable 187.200 MHz"}},
    {"RepeatedConstraintIsPostedEachTime",
     kClkConstraint + " 0 timing errors detected.\n" + kBestPeriod + kClkConstraint + " 0 timing errors detected.\n" +
         kBestPeriod,
     {kClkMet, kClkMet}},
    {"UnconstrainedEndsTheSectionWithoutARecord",
     "Timing constraint: Unconstrained = PERIOD TIMEGRP \"clk\" 20 ns HIGH 50%;\n"
     " 0 timing errors detected.\n" + kBestPeriod,
     {kNoConstraints}},
    {"RecordOfThreeFieldsIsNotPosted", kClkConstraint + kBestPeriod, {}},
    {"RecordOfFiveFieldsIsNotPosted",
     "Timing constraint: TS_clk = PERIOD TIMEGRP \"clk\" 20 ns x HIGH 50%;\n 0 timing errors detected.\n" +
         kBestPeriod,
     {}},
    {"NoConstraint", "INFO:Timing:2698 - No timing constraints found, doing default enumeration.\n", {kNoConstraints}},
    {"ConstraintTableRows", kConstraintTable,
     {"sys_clk_pin (Constraint = 80MHz)=Best Case Achievable 80.489 MHz", kClkThreeErrors}},
    {"TableRowOfAConstraintWithoutTsNameIsNoRecord",
     "  NET \"clk\" PERIOD = 10 ns HIGH 50%   | SETUP       |     0.500ns|     9.500ns|       0|           0\n"
     "                                      | HOLD        |     0.021ns|            |       0|           0\n",
     {kNoConstraints}},
    {"DataSheetHeaderIsNoConstraint", kDataSheetSetupHold, {kNoConstraints}},
    {"DataSheetHeaderWithSingleBlanksIsNoConstraint",
     "            | Setup to   | Hold to    |                  | Clock  |\n"
     "Source      | clk (edge) | clk (edge) |Internal Clock(s) | Phase  |\n",
     {kNoConstraints}},
    {"DataSheetHeaderAfterAConstraintAddsNothing",
     kClkConstraint + " 0 timing errors detected.\n" + kBestPeriod + kDataSheetSetupHold, {kClkMet}},
    // Design statistics.
    {"MinimumPeriodBecomesMaximumFrequency",
     "Design statistics:\n   Minimum period:   8.123ns   (Maximum frequency: 123.107MHz)\n",
     {"Maximum Frequency=123.110 MHz", kNoConstraints}},
    {"StatisticValuesLineUpTheUnit",
     "Design statistics:\n   Minimum input required time before clock:   5.123ns\n"
     "   Maximum path delay from/to any node:  12.345ns\n   Maximum net delay:   0.5NS\n",
     {"Minimum input required time before clock= 5.123 ns", "Maximum path delay from/to any node=12.345 ns",
      "Maximum net delay=   0.5 NS", kNoConstraints}},
    {"StatisticWithoutPeriodUnitKeepsItsName", "Design statistics:\n   Minimum period:   8.123\n",
     {"Minimum period=8.123", kNoConstraints}},
    {"RepeatedStatisticIsPostedOnceWhateverItsCase",
     "Design statistics:\n   Maximum net delay:   0.5ns\n   MAXIMUM NET DELAY:   0.5NS\n",
     {"Maximum net delay=   0.5 ns", kNoConstraints}},
    {"BlankLinesBeforeTheFirstStatisticAreSkipped", "Design statistics:\n\n   Minimum period:   8.123ns\n",
     {"Maximum Frequency=123.110 MHz", kNoConstraints}},
    {"ReadingStopsAfterMaximumOutput",
     "Design statistics:\n   Minimum period:   8.123ns   (Maximum frequency: 123.107MHz)\n"
     "   Maximum output required time after clock:   7.5ns\n   Maximum combinational path delay:   9.9ns\n"
     "Timing constraint: TS_late = PERIOD TIMEGRP \"late\" 20 ns HIGH 50%;\n",
     {"Maximum Frequency=123.110 MHz", "Maximum output required time after clock=   7.5 ns", kNoConstraints}},
    {"StatisticsEndBeforeTheFootnotes", kStatisticsAndFootnotes, {"Maximum Frequency=80.489 MHz", kNoConstraints}},
    {"StatisticsEndAtARuleLine",
     "Design statistics:\n   Minimum period:   8.123ns\n-----------------------\nTrace Settings:\n",
     {"Maximum Frequency=123.110 MHz", kNoConstraints}},
    {"StatisticsEndAtABlankLineBeforeAnalysisCompleted",
     "Design statistics:\n   Minimum period:   5.342ns   (Maximum frequency: 187.196MHz)\n\n\n"
     "Analysis completed Mon Dec 19 19:58:44 2016\n",
     {"Maximum Frequency=187.200 MHz", kNoConstraints}},
    {"ConstraintsComeBeforeStatistics",
     kClkConstraint + " 0 timing errors detected.\n" + kBestPeriod +
         "Design statistics:\n   Minimum period:   8.123ns   (Maximum frequency: 123.107MHz)\n",
     {kClkMet, "Maximum Frequency=123.110 MHz"}},
};

// Each kCases entry becomes one test, Reports/TimingReportCase.GivesTheSummary/<Name>.
class TimingReportCase : public testing::TestWithParam<TCase> {};

// The whole vector is compared, so a missing, extra or reordered item fails the case.
TEST_P(TimingReportCase, GivesTheSummary) { EXPECT_EQ(TimingSummary(GetParam().Report), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Reports, TimingReportCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) { return info.param.Name; });

// A SETUP row on the last line has no HOLD row to continue its text, yet a record is still built
// from the row alone. It holds the group clk, the period 20ns with its blank dropped, an empty
// third field and the best case 8.123ns.
TEST(TimingReport, TableRowOnTheLastLineHasNoContinuation) {
  const TLines lines{"  TS_clk = PERIOD TIMEGRP \"clk\" 20 ns HIGH 50% | SETUP | 0.5ns| 8.123ns| 0| 0"};
  std::string record;
  BuildConstraintRecord(lines, 0, lines[0], record);
  EXPECT_EQ(record, "clk|20ns||8.123ns");
}

// Three columns are too few for a record. The record starts as kept so the test can see that
// BuildConstraintRecord wrote nothing, not even an empty string.
TEST(TimingReport, ShortTableRowLeavesTheRecord) {
  const TLines lines{"x | Setup | 1", "y | Hold | 2"};
  std::string record = "kept";
  BuildConstraintRecord(lines, 0, lines[0], record);
  EXPECT_EQ(record, "kept");
}

}  // namespace
