// One line of a report summary as the host's runner shows it: group, item name and value; the
// report's path goes with every item when it is posted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/ComPtr.h"
#include "platform/OleAuto.h"

struct TReportItem {
  std::string Group;
  std::string Name;
  std::string Value;

  bool operator==(const TReportItem&) const = default;
};

inline constexpr std::string_view kMapReportGroup = "Device Resources - Usage Summary";
inline constexpr std::string_view kTimingReportGroup = "Design Statistics - Timing Summary";

// The item of a summary line: the whole line as its name and no value, or, when the line holds
// a colon, the trimmed text before the first colon as the name and the trimmed rest as the
// value.
TReportItem SummaryLineItem(std::string_view group, std::string_view line);

// `count` blanks in front of `value`, none when `count` is not positive: lines the slash or unit
// of a value up in a fixed-width column.
std::string PadLeft(std::string_view value, std::ptrdiff_t count);

// Hands each item to the run's runner (IProcessFlowRunner) with `reportPath`; without a runner
// nothing is posted.
void PostReportItems(const std::vector<TReportItem>& items, const std::string& reportPath,
                     const TComPtr<IDispatch>& runner);
