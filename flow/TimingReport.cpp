/*
 * Extracts a timing summary from a timing-analysis report. TTimingListBuilder scans the lines
 * once, collecting the constraint records that BuildConstraintRecord assembles together with the
 * design statistics lines. TimingSummaryItem then turns each list line into a report item,
 * treating lines that hold a pipe as constraint records. ParseTimingReport reads the file and
 * posts the items to the runner.
 */
#include "flow/TimingReport.h"

#include <unordered_set>

#include "flow/ConstraintRecord.h"
#include "flow/DelimitedText.h"
#include "flow/FrequencyText.h"
#include "flow/ReportText.h"
#include "platform/Text.h"

namespace {

bool HasLowerCase(const std::string& lowerLine, std::string_view lowerWord) {
  return lowerLine.find(lowerWord) != std::string::npos;
}

// A line of dashes or equals signs (a rule, maybe with a title such as "Footnotes").
bool IsRuleLine(std::string_view line) {
  const std::string_view trimmed = text::Trim(line);
  return trimmed.starts_with("---") || trimmed.starts_with("===");
}

// The timing list as it is read, line by line.
class TTimingListBuilder {
 public:
  explicit TTimingListBuilder(const std::vector<std::string>& reportLines) : FLines(reportLines) {}

  std::vector<std::string> Build() {
    for (std::size_t i = 0; i < FLines.size(); ++i) {
      if (!ReadLine(i)) break;
    }
    // The placeholder is appended, after any statistics, only when no constraint ever ended.
    if (!FFoundConstraint) FList.emplace_back(kNoTimingConstraints);
    return std::move(FList);
  }

 private:
  // False when reading stops after this line.
  bool ReadLine(std::size_t i) {
    const std::string& line = FLines[i];
    const std::string lower = text::LowerAscii(line);
    const std::string collapsed = CollapseBlanks(lower);
    // Statistics mode starts at the heading line, but the heading itself is kept out of the
    // statistics by the else branch below.
    if (HasLowerCase(lower, "design statistics")) FInStatistics = true;
    const bool setupRow = HasLowerCase(collapsed, "| setup ");
    const bool holdRow = HasLowerCase(collapsed, "| hold ");
    // A data-sheet table header names both columns on one line; it is no constraint.
    const bool tableHeader = setupRow && holdRow;
    // A timing-constraint line or a setup row starts a new record and discards any unfinished one.
    if (!tableHeader && (HasLowerCase(lower, "timing constraint") || setupRow)) {
      FRecord.clear();
      FInConstraint = true;
    }
    if (FInConstraint && !tableHeader) {
      BuildConstraintRecord(FLines, i, line, FRecord);
      // A minimum-period line or a hold row closes the record; a line that leaves the record empty
      // ends the constraint without adding anything.
      if (HasLowerCase(lower, "minimum period") || holdRow)
        EndConstraint();
      else if (FRecord.empty())
        FInConstraint = false;
    } else if (FInStatistics && !HasLowerCase(lower, "design statistics")) {
      ReadStatistic(line);
    }
    // Reading stops after the maximum-output line of the statistics, which has already been taken
    // as a statistic unless a constraint was open.
    return !(FInStatistics && HasLowerCase(lower, "maximum output"));
  }

  void EndConstraint() {
    if (!FRecord.empty()) {  // never an empty item
      FList.push_back(FRecord);
      FSeen.insert(FRecord);
    }
    // Counts as found even when the record was empty, so the placeholder is not added.
    FFoundConstraint = true;
    FInConstraint = false;
  }

  // The statistics end with the first blank line after them, or with a rule line (the
  // footnotes, the report's closing rule).
  void ReadStatistic(std::string_view line) {
    if (IsRuleLine(line) || (FTookStatistic && text::Trim(line).empty())) {
      FInStatistics = false;
      return;
    }
    std::string_view statistic = text::Trim(line);
    // Everything from the first parenthesis on is cut: "Minimum period: 10.000ns (Maximum
    // frequency: 100.000MHz)" keeps "Minimum period: 10.000ns".
    statistic = text::Trim(statistic.substr(0, statistic.find('(')));
    if (statistic.empty()) return;
    FTookStatistic = true;
    // Constraint records are appended without a check, but a statistic is added only when no list
    // line equal to it, ignoring case, is there yet.
    if (FSeen.insert(std::string(statistic)).second) FList.emplace_back(statistic);
  }

  const std::vector<std::string>& FLines;
  std::vector<std::string> FList;
  std::unordered_set<std::string, text::HashNoCase, text::EqualNoCase> FSeen;  // the list's lines
  std::string FRecord;
  bool FInStatistics = false;
  bool FInConstraint = false;
  bool FFoundConstraint = false;
  bool FTookStatistic = false;
};

std::string UnitAligned(const std::string& value) {
  // Pads the number so the unit lands in the same column: "5.2ns" has its unit at 3, gets three
  // blanks and becomes "   5.2 ns"; from position 6 on, no padding is added.
  const std::size_t unit = text::UpperAscii(value).find("NS");
  if (unit == std::string::npos) return value;
  return PadLeft(value.substr(0, unit), 6 - static_cast<std::ptrdiff_t>(unit)) + " " + value.substr(unit);
}

}  // namespace

std::vector<std::string> TimingSummaryLines(const std::vector<std::string>& reportLines) {
  return TTimingListBuilder(reportLines).Build();
}

std::optional<TReportItem> TimingSummaryItem(std::string_view summaryLine) {
  TReportItem item = SummaryLineItem(kTimingReportGroup, summaryLine);
  // A record must split into exactly four fields, with double quotes protecting pipes, or the line
  // is dropped; an empty third field selects the best-case wording, otherwise it is shown as the
  // error count.
  if (summaryLine.find('|') != std::string_view::npos) {
    const std::vector<std::string> fields = SplitDelimitedText(summaryLine, '"', '|');
    if (fields.size() != 4) return std::nullopt;
    item.Name = fields[0] + " (Constraint = " + FrequencyText(fields[1]) + ")";
    item.Value = fields[2].empty() ? "Best Case Achievable " + FrequencyText(fields[3])
                                   : FrequencyText(fields[3]) + "  [" + fields[2] + " Timing Errors Detected]";
  } else if (text::EqualsNoCase(item.Name, "Minimum Period") && FrequencyText(item.Value) != item.Value) {
    item.Name = "Maximum Frequency";
    item.Value = FrequencyText(item.Value);
  } else {
    item.Value = UnitAligned(item.Value);
  }
  return item;
}

std::vector<TReportItem> TimingReportItems(const std::vector<std::string>& reportLines) {
  std::vector<TReportItem> items;
  for (const std::string& line : TimingSummaryLines(reportLines))
    if (std::optional<TReportItem> item = TimingSummaryItem(line)) items.push_back(std::move(*item));
  return items;
}

void ParseTimingReport(const std::string& reportPath, const TComPtr<IDispatch>& runner) {
  // Without a runner the report is not even read.
  if (!runner) return;
  const auto lines = ReadReportLines(reportPath);
  if (!lines) return;
  PostReportItems(TimingReportItems(*lines), reportPath, runner);
}
