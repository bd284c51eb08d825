/*
 * Turns report summary lines into items, pads values into columns, and hands the items to the
 * run's runner with one ReportSummaryLine call each, in list order.
 */
#include "flow/ReportItem.h"

#include "flow/ProcessFlowRef.h"
#include "platform/Text.h"

TReportItem SummaryLineItem(std::string_view group, std::string_view line) {
  const std::size_t colon = line.find(':');
  // Splits at the first colon only: "Time: 12:30" gives the name Time and the value 12:30.
  if (colon == std::string_view::npos) return {std::string(group), std::string(line), {}};
  return {std::string(group), std::string(text::Trim(line.substr(0, colon))),
          std::string(text::Trim(line.substr(colon + 1)))};
}

std::string PadLeft(std::string_view value, std::ptrdiff_t count) {
  std::string padded(count > 0 ? static_cast<std::size_t>(count) : 0, ' ');
  padded += value;
  return padded;
}

void PostReportItems(const std::vector<TReportItem>& items, const std::string& reportPath,
                     const TComPtr<IDispatch>& runner) {
  const TProcessFlowRunner hostRunner(runner);
  for (const TReportItem& item : items) hostRunner.ReportSummaryLine(item.Group, item.Name, item.Value, reportPath);
}
