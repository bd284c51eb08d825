// The timing-analysis tool's report as the timing summary: one record per timing constraint
// (its name, the required period, the error count, the best period achieved) and the design
// statistics lines, in the order the report gives them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/ReportItem.h"

inline constexpr std::string_view kNoTimingConstraints = "No timing constraints.";

// The timing list of a report: constraint records and statistics lines, in report order;
// kNoTimingConstraints when the report has no constraint.
std::vector<std::string> TimingSummaryLines(const std::vector<std::string>& reportLines);

// The item of a line of the timing list; none for a record that is not four fields.
std::optional<TReportItem> TimingSummaryItem(std::string_view summaryLine);

// The items of a timing report.
std::vector<TReportItem> TimingReportItems(const std::vector<std::string>& reportLines);

// Reads the timing report at `reportPath` and posts its summary to `runner`. The timing stage
// calls it after a successful run; a missing or unreadable report posts nothing.
void ParseTimingReport(const std::string& reportPath, const TComPtr<IDispatch>& runner);
