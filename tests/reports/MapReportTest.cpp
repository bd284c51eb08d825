// The device-resources summary of a map report.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/MapReport.h"
#include "flow/ReportText.h"

namespace {

using TLines = std::vector<std::string>;

// "NAME=VALUE" per item, in posting order.
TLines MapSummary(const std::string& report) {
  // Every item must belong to the map report group. The summary keeps each item's name and value
  // in the order MapReportItems gives them.
  TLines summary;
  for (const TReportItem& item : MapReportItems(SplitReportLines(report))) {
    EXPECT_EQ(item.Group, kMapReportGroup);
    summary.push_back(item.Name + "=" + item.Value);
  }
  return summary;
}

// Report is the whole map report text, and Expected is one NAME=VALUE line per item.
struct TCase {
  const char* Name;
  std::string Report;
  TLines Expected;
};

// A failing case is named by its name rather than by its bytes.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

// "out of " becomes "/" and the count is right-aligned in five columns, so "12 out of   4,656"
// becomes "   12 /  4,656". A seven-character count such as "121,781" gets no padding. A value
// without "out of", such as "4", stays as it is. Only the text "Number of " is dropped, which is
// why "Number with an unused LUT" keeps its first word while "used" is still raised to "Used"
// inside it.
const TCase kCases[] = {
    {"OccupiedSlicesLineUpTheSlash",
     "Logic Utilization:\n  Number of occupied Slices:                    12 out of   4,656    1%\n",
     {"Slices=   12 /  4,656    1%"}},
    {"SlashAtTheSeventhPlaceOrLaterGetsNoBlank",
     "Logic Utilization:\n  Number of Slice LUTs:    2,376 out of  63,400    3%\n  Number of Slice Registers:  "
     "121,781 out of 126,800   96%\n",
     {"Slice LUTs=2,376 / 63,400    3%", "Slice Registers=121,781 /126,800   96%"}},
    {"OldPhrasingIsShortened",
     "Logic Utilization:\n  Total Number 4 input LUTs:   180 out of  27,392    1%\n"
     "  Number of 4 input LUTs:   171 out of  27,392    1%\n  Number of Slices:  98 out of 13,696  1%\n"
     "  Number of bonded IOBs:   12 out of 556  2%\n  Number of GCLKs:  1 out of 16  6%\n"
     "  Number of GCLKIOBs:  1 out of 16  6%\n",
     {"4-Input LUTs - Logic=  171 / 27,392    1%", "4-Input LUTs - Total=  180 / 27,392    1%",
      "Global Clock I/O Buffers=    1 /16  6%", "Global Clocks=    1 /16  6%", "I/O Pins=   12 /556  2%",
      "Slices=   98 /13,696  1%"}},
    {"UsedBecomesUsedWithoutRegardToCaseAlsoInsideAWord",
     "Logic Utilization:\n    Number of fully used LUT-FF pairs:   84 out of 216   38%\n"
     "    Number with an unused LUT:  32 out of  216   14%\n  Number of MUXCYs USED:  36\n",
     {"Fully Used LUT-FF pairs=   84 /216   38%", "MUXCYs Used=36", "Number with an unUsed LUT=   32 / 216   14%"}},
    {"ContainingBecomesWithAndTheFirstLetterIsRaised",
     "Logic Utilization:\n    Number of Slices containing only related logic:  98 out of  98  100%\n"
     "    number of things:  3\n",
     {"Slices with only related logic=   98 / 98  100%", "Things=3"}},
    {"RepeatedLineIsPostedOnceWhateverItsCase",
     "Logic Utilization:\n  Number of BUFGs:  4\n  Number of BSCANs:  0 out of 4  0%\n  NUMBER OF bufgs:  4\n",
     {"BSCANs=    0 /4  0%", "BUFGs=4"}},
    {"SortedWithoutRegardToCase",
     "Logic Utilization:\n  Number of Xz: 1\n  Number of XY: 1\n  Number of Xa: 1\n",
     {"Xa=1", "XY=1", "Xz=1"}},
    {"HeaderSubCountsAndNotesAreSkipped",
     "Slice Logic Utilization:\n  Number of Slice Registers:  140 out of 54,576  1%\n"
     "    Number used as Flip Flops:  137\n    Number used for route-thrus:  2\n"
     "    Number of LUTs used as two LUTs:  4\n  Number of IOB Flip Flops:  3\n"
     "    *See NOTES below for an explanation of the effects of unrelated logic.\n"
     "Slice Logic Distribution:\n",
     {"Slice Registers=  140 /54,576  1%"}},
    {"LineWithoutColonIsANameWithoutValue", "Logic Utilization:\nIO Utilization\n", {"IO Utilization="}},
    {"NothingBeforeTheUtilisationBlock", "Number of errors:  0\nLogic Utilization:\n  Number of BUFGs:  4\n",
     {"BUFGs=4"}},
    {"PeakMemoryUsageEndsTheBlock",
     "Logic Utilization:\n  Number of BUFGs:  4\nPeak Memory Usage:  745 MB\n  Number of MCBs:  0\n", {"BUFGs=4"}},
    {"TotalEquivalentGateCountEndsTheBlock",
     "Logic Utilization:\n  Number of BUFGs:  4\nTotal equivalent gate count for design:  1,883\n", {"BUFGs=4"}},
    {"ReportWithoutUtilisationBlockHasNoItems", "Number of errors:  0\n  Number of BUFGs:  4\n", {}},
};

// Each case runs the whole report through MapSummary and compares the result with Expected.
class MapReportCase : public testing::TestWithParam<TCase> {};

TEST_P(MapReportCase, GivesTheSummary) { EXPECT_EQ(MapSummary(GetParam().Report), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Reports, MapReportCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) { return info.param.Name; });

// Order matters here. For example, "Number of Number of Slices" first becomes "Number of Slices"
// when "Number of Slices" is replaced by "Slices", and then loses "Number of ", leaving "Slices".
TEST(MapReport, NormalisesInTheGivenOrder) {
  // "Number of occupied Slices" is replaced before "Number of Slices" and "Number of " last.
  EXPECT_EQ(NormaliseUsageLine("  Number of occupied Slices: 1 out of 2"), "Slices: 1 /2");
  EXPECT_EQ(NormaliseUsageLine("Number of Number of Slices"), "Slices");
  // A line of only blanks is trimmed to empty.
  EXPECT_EQ(NormaliseUsageLine(" \t "), "");
}

}  // namespace
