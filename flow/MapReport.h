// The map tool's report as the device-resources summary: the lines of its utilisation block,
// normalised to short names, each once whatever its letter case, sorted without regard to case,
// with the "/" of "used / available" lined up.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "flow/ReportItem.h"

// A line of the utilisation block in its short form ("Number of occupied Slices: 12 out of
// 4,656" becomes "Slices: 12 /4,656"); "" for a blank line.
std::string NormaliseUsageLine(std::string_view line);

// The usage lines of a map report, in the order they are posted.
std::vector<std::string> MapUsageLines(const std::vector<std::string>& reportLines);

// The item of a usage line.
TReportItem MapUsageItem(std::string_view usageLine);

// The items of a map report.
std::vector<TReportItem> MapReportItems(const std::vector<std::string>& reportLines);

// Reads the map report at `reportPath` and posts its summary to `runner`. The map stage calls
// it after a successful run when the report exists; an unreadable report posts nothing.
void ParseMapReport(const std::string& reportPath, const TComPtr<IDispatch>& runner);
