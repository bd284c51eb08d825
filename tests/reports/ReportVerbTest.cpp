// quillhost report map|timing FILE: the summary a stage would post, from the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

// Holds the printed output and exit code of one run of quillhost's report verb.
struct TRun {
  std::string Output;
  int ExitCode = -1;
};

TRun RunReport(const std::string& kind, const std::string& file) {
  TRun run;
  run.Output =
      testing_support::RunProgram({testing_support::BinDir() + "/quillhost", "report", kind, file}, &run.ExitCode);
  return run;
}

// The output is returned even when the exit code is wrong, so the comparison that follows still
// shows what was printed.
std::string Report(const std::string& kind, const std::string& file) {
  const TRun run = RunReport(kind, file);
  EXPECT_EQ(run.ExitCode, 0);
  return run.Output;
}

// Each item is printed on its own line as group, name and value separated by tabs. The value keeps
// its leading blanks. The timing value "5.123ns" is printed as " 5.123 ns", and a timing report
// without constraints also prints the "No timing constraints." line with an empty value.
TEST(ReportVerb, PrintsGroupNameAndValueWithItsLeadingBlanks) {
  const testing_support::TTempFolder folder;
  const std::string map =
      folder.Write("design_map.mrp", "Logic Utilization:\r\n  Number of occupied Slices:  12 out of   4,656    1%\r\n");
  const std::string timing = folder.Write(
      "design.twr", "Design statistics:\n   Minimum input required time before clock:   5.123ns\n");
  EXPECT_EQ(Report("map", map), "Device Resources - Usage Summary\tSlices\t   12 /  4,656    1%\n");
  EXPECT_EQ(Report("timing", timing),
            "Design Statistics - Timing Summary\tMinimum input required time before clock\t 5.123 ns\n"
            "Design Statistics - Timing Summary\tNo timing constraints.\t\n");
}

// A missing file exits with 1 and an unknown kind exits with some non-zero code. In both cases
// nothing is printed.
TEST(ReportVerb, MissingFileOrUnknownKindFails) {
  const testing_support::TTempFolder folder;
  const TRun missing = RunReport("timing", folder.Path() + "missing.twr");
  EXPECT_EQ(missing.ExitCode, 1);
  EXPECT_EQ(missing.Output, "");
  const TRun unknownKind = RunReport("par", folder.Write("design.par", "x\n"));
  EXPECT_NE(unknownKind.ExitCode, 0);
  EXPECT_EQ(unknownKind.Output, "");
}

}  // namespace
