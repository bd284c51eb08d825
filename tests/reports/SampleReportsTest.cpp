// The summaries of real map and timing reports (ISE 8.2 to 14.7; LF, CR LF and mixed line
// endings) against the checked-in summaries in data/, each read against its report. The
// reports come from the shared samples folder; without it these tests are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "flow/MapReport.h"
#include "flow/ReportText.h"
#include "flow/TimingReport.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using TLines = std::vector<std::string>;

// The file is read in binary mode so its line endings and byte-order marks reach the decoder
// unchanged. A missing file gives an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Only the .mrp extension marks a map report, and any other file is parsed as a timing report.
bool IsMapReport(const fs::path& report) { return report.extension() == ".mrp"; }

// GROUP<TAB>NAME<TAB>VALUE per item, as quillhost's report verb prints them.
TLines SummaryOf(const fs::path& kindOf, const std::string& reportPath) {
  // kindOf is separate from reportPath so a re-encoded copy with any name is still parsed as the
  // kind of its original. An unreadable file gives one marker line, so it cannot match an empty
  // expected summary.
  const auto lines = ReadReportLines(reportPath);
  if (!lines) return {"unreadable " + reportPath};
  TLines summary;
  for (const TReportItem& item : IsMapReport(kindOf) ? MapReportItems(*lines) : TimingReportItems(*lines))
    summary.push_back(item.Group + "\t" + item.Name + "\t" + item.Value);
  return summary;
}

// For example, design_map.mrp is checked against tests/reports/data/design_map.mrp.items.
fs::path ExpectedSummaryFile(const fs::path& report) {
  return fs::path(testing_support::SourceDir()) / "tests/reports/data" / (report.filename().string() + ".items");
}

// Only regular files are collected from the two sample folders. They are sorted because
// directory_iterator gives no fixed order.
std::vector<fs::path> SampleReportFiles() {
  std::vector<fs::path> reports;
  for (const char* folder : {"samples/mrp", "samples/twr"})
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(testing_support::SharedDir()) / folder))
      if (entry.is_regular_file()) reports.push_back(entry.path());
  std::sort(reports.begin(), reports.end());
  return reports;
}

// Each byte becomes one 16-bit unit with a zero high byte, after the mark. This gives the same
// text only for ASCII input, so for example 'a' becomes "a\0" in little-endian order.
std::string Utf16(const std::string& ascii, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    bytes.push_back(bigEndian ? '\0' : c);
    bytes.push_back(bigEndian ? c : '\0');
  }
  return bytes;
}

class SampleReports : public testing::Test {
 protected:
  // Every test in this fixture is skipped when SharedDir is empty, before any sample folder is
  // listed.
  void SetUp() override {
    if (testing_support::SharedDir().empty()) GTEST_SKIP() << "no shared samples folder beside the project";
  }
};

TEST_F(SampleReports, EachGivesItsCheckedInSummary) {
  for (const fs::path& report : SampleReportFiles()) {
    SCOPED_TRACE(report.filename().string());
    const fs::path expectedFile = ExpectedSummaryFile(report);
    ASSERT_TRUE(fs::exists(expectedFile)) << "no checked-in summary " << expectedFile;
    // The expected file is split with SplitReportLines, so the line endings it was checked in with
    // do not matter.
    EXPECT_EQ(SummaryOf(report, report.string()), SplitReportLines(ReadBytes(expectedFile)));
  }
}

TEST_F(SampleReports, Utf16AndUtf8WithMarkGiveTheSameSummary) {
  const testing_support::TTempFolder folder;
  for (const fs::path& report : SampleReportFiles()) {
    SCOPED_TRACE(report.filename().string());
    const std::string ascii = ReadBytes(report);
    const TLines expected = SummaryOf(report, report.string());
    // The three copies are written to the same names for every report, so each sample overwrites
    // the copies made for the one before.
    EXPECT_EQ(SummaryOf(report, folder.Write("le" + report.extension().string(), Utf16(ascii, false))), expected);
    EXPECT_EQ(SummaryOf(report, folder.Write("be" + report.extension().string(), Utf16(ascii, true))), expected);
    EXPECT_EQ(SummaryOf(report, folder.Write("u8" + report.extension().string(), "\xEF\xBB\xBF" + ascii)), expected);
  }
}

// A report the tools wrote in Windows-1252 comes out as UTF-8.
TEST(Windows1252Reports, MicroAndDegreeComeOutAsUtf8) {
  const testing_support::TTempFolder folder;
  // The file has no mark, so its bytes are read as Windows-1252.
  const std::string map = folder.Write("design_map.mrp",
                                       "Logic Utilization:\r\n  Number of \xB5" "Blaze cores:  1 out of 2  50%\r\n");
  const std::string timing = folder.Write("design.twr",
                                          "Design statistics:\r\n   Junction temperature:  85\xB0" "C\r\n");
  // "1 out of 2" follows the usual rule and becomes "    1 /2". The µ in the name comes out as
  // UTF-8.
  EXPECT_EQ(SummaryOf("x.mrp", map),
            TLines({"Device Resources - Usage Summary\t\xC2\xB5" "Blaze cores\t    1 /2  50%"}));
  // The timing line's value is kept as written after the colon, and a report without constraints
  // still ends with the no-constraints line.
  EXPECT_EQ(SummaryOf("x.twr", timing),
            TLines({"Design Statistics - Timing Summary\tJunction temperature\t85\xC2\xB0" "C",
                    "Design Statistics - Timing Summary\tNo timing constraints.\t"}));
}

}  // namespace
