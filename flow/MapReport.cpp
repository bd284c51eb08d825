#include "flow/MapReport.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "flow/ReportText.h"
#include "platform/Text.h"

namespace {

// Lines of the utilisation block that are headers, sub-counts or notes, not usage lines.
constexpr std::array<std::string_view, 7> kSkippedWords{"IOB FLIP FLOP",   "SEE NOTES",       "TWO LUTS",
                                                        "NUMBER USED AS",  "NUMBER USED FOR", "LOGIC UTILIZATION",
                                                        "LOGIC DISTRIBUTION"};

struct TReplacement {
  std::string_view From;
  std::string_view To;
};

// Applied in this order, each to every occurrence, without regard to case.
constexpr std::array<TReplacement, 11> kUsageReplacements{{
    {"out of ", "/"},
    {"Total Number 4 input LUTs", "4-Input LUTs - Total"},
    {"Number of 4 input LUTs", "4-Input LUTs - Logic"},
    {"Number of occupied Slices", "Slices"},
    {"Number of Slices", "Slices"},
    {"Number of bonded IOBs", "I/O Pins"},
    {"used", "Used"},
    {"GCLKIOBs", "Global Clock I/O Buffers"},
    {"GCLKs", "Global Clocks"},
    {"containing", "with"},
    {"Number of ", ""},
}};

bool Contains(std::string_view line, std::string_view word) {
  return text::FindNoCase(line, word) != std::string_view::npos;
}

std::string ReplaceAllNoCase(std::string_view source, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = text::FindNoCase(source, from); at != std::string_view::npos;
       at = text::FindNoCase(source, from, start)) {
    result.append(source.substr(start, at - start)).append(to);
    start = at + from.size();
  }
  return result.append(source.substr(start));
}

bool IsUsageLine(std::string_view line) {
  if (line.empty()) return false;
  const std::string upper = text::UpperAscii(line);
  return std::none_of(kSkippedWords.begin(), kSkippedWords.end(),
                      [&upper](std::string_view word) { return upper.find(word) != std::string::npos; });
}

bool EndsUtilisationBlock(std::string_view line) {
  return Contains(line, "Total equivalent") || Contains(line, "Peak Memory Usage");
}

}  // namespace

std::string NormaliseUsageLine(std::string_view line) {
  std::string normal(text::Trim(line));
  if (normal.empty()) return normal;
  for (const TReplacement& replacement : kUsageReplacements)
    normal = ReplaceAllNoCase(normal, replacement.From, replacement.To);
  normal = std::string(text::Trim(normal));
  if (!normal.empty() && normal[0] >= 'a' && normal[0] <= 'z') normal[0] = text::ToUpperAscii(normal[0]);
  return normal;
}

std::vector<std::string> MapUsageLines(const std::vector<std::string>& reportLines) {
  std::vector<std::string> usage;
  std::unordered_set<std::string, text::HashNoCase, text::EqualNoCase> seen;
  bool started = false;
  for (const std::string& line : reportLines) {
    if (!started && Contains(line, "Logic Utilization")) started = true;
    if (!started) continue;
    if (EndsUtilisationBlock(line)) break;
    if (!IsUsageLine(line)) continue;
    std::string normal = NormaliseUsageLine(line);
    if (!normal.empty() && seen.insert(normal).second) usage.push_back(std::move(normal));
  }
  std::stable_sort(usage.begin(), usage.end(), text::LessNoCase());
  return usage;
}

TReportItem MapUsageItem(std::string_view usageLine) {
  TReportItem item = SummaryLineItem(kMapReportGroup, usageLine);
  const std::size_t slash = item.Value.find('/');
  if (slash != std::string::npos) item.Value = PadLeft(item.Value, 6 - static_cast<std::ptrdiff_t>(slash));
  return item;
}

std::vector<TReportItem> MapReportItems(const std::vector<std::string>& reportLines) {
  std::vector<TReportItem> items;
  for (const std::string& line : MapUsageLines(reportLines)) items.push_back(MapUsageItem(line));
  return items;
}

void ParseMapReport(const std::string& reportPath, const TComPtr<IDispatch>& runner) {
  if (!runner) return;
  const auto lines = ReadReportLines(reportPath);
  if (!lines) return;
  PostReportItems(MapReportItems(*lines), reportPath, runner);
}
