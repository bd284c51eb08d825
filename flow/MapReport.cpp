/*
 * Reads a map report's utilisation block, which starts at the first line naming "logic
 * utilization" and ends before a line naming "total equivalent" or "peak memory usage". Its usage
 * lines are rewritten to short names through an ordered list of case-insensitive replacements.
 * Lines that match without regard to case are dropped after the first, and the rest are sorted.
 * Each surviving line becomes a report item, and ParseMapReport posts these items to the runner.
 */
#include "flow/MapReport.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "flow/ReportText.h"
#include "platform/Text.h"

namespace {

// Lines of the utilisation block that are headers, sub-counts or notes, not usage lines;
// compared with the lower-case line.
constexpr std::array<std::string_view, 7> kSkippedWords{"iob flip flop",   "see notes",       "two luts",
                                                        "number used as",  "number used for", "logic utilization",
                                                        "logic distribution"};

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

// The texts the replacements look for, in lower case, to be found in a lower-case line.
const std::array<std::string, kUsageReplacements.size()>& LowerCaseReplacedTexts() {
  // The table is built once, on first use, so the eleven patterns are not lower-cased again for
  // every line.
  static const auto texts = [] {
    std::array<std::string, kUsageReplacements.size()> lower;
    for (std::size_t i = 0; i < lower.size(); ++i) lower[i] = text::LowerAscii(kUsageReplacements[i].From);
    return lower;
  }();
  return texts;
}

bool Contains(const std::string& lowerLine, std::string_view lowerWord) {
  return lowerLine.find(lowerWord) != std::string::npos;
}

// `source` with every `lowerFrom` that `lowerSource` (its lower-case form) holds replaced by `to`.
std::string ReplaceAll(const std::string& source, const std::string& lowerSource, std::string_view lowerFrom,
                       std::string_view to) {
  std::string result;
  std::size_t start = 0;
  // Positions found in `lowerSource` are used to copy from `source`, so the two must have the same
  // length.
  for (std::size_t at = lowerSource.find(lowerFrom); at != std::string::npos;
       at = lowerSource.find(lowerFrom, start)) {
    result.append(source, start, at - start).append(to);
    // The search resumes after each match, so text that has just been inserted is never searched
    // again in this pass.
    start = at + lowerFrom.size();
  }
  return result.append(source, start, std::string::npos);
}

bool IsUsageLine(const std::string& lowerLine) {
  return !lowerLine.empty() && std::none_of(kSkippedWords.begin(), kSkippedWords.end(),
                                             [&lowerLine](std::string_view word) { return Contains(lowerLine, word); });
}

bool EndsUtilisationBlock(const std::string& lowerLine) {
  return Contains(lowerLine, "total equivalent") || Contains(lowerLine, "peak memory usage");
}

}  // namespace

std::string NormaliseUsageLine(std::string_view line) {
  std::string normal(text::Trim(line));
  if (normal.empty()) return normal;
  std::string lower = text::LowerAscii(normal);
  // The order of the replacements matters. "Number of 4 input LUTs" must be rewritten before the
  // catch-all "Number of " removes its prefix. For example, "Number of occupied Slices: 12 out of
  // 4,656" becomes "Number of occupied Slices: 12 /4,656" and then "Slices: 12 /4,656".
  for (std::size_t i = 0; i < kUsageReplacements.size(); ++i) {
    const std::string& from = LowerCaseReplacedTexts()[i];
    if (!Contains(lower, from)) continue;
    normal = ReplaceAll(normal, lower, from, kUsageReplacements[i].To);
    // The lower-case copy is rebuilt after each change so that the next search finds positions in
    // the rewritten text.
    lower = text::LowerAscii(normal);
  }
  normal = std::string(text::Trim(normal));
  // A line left starting with a lower-case ASCII letter after the rewrites gets an upper-case
  // first letter.
  if (!normal.empty() && normal[0] >= 'a' && normal[0] <= 'z') normal[0] = text::ToUpperAscii(normal[0]);
  return normal;
}

std::vector<std::string> MapUsageLines(const std::vector<std::string>& reportLines) {
  std::vector<std::string> usage;
  std::unordered_set<std::string, text::HashNoCase, text::EqualNoCase> seen;
  bool started = false;
  for (const std::string& line : reportLines) {
    const std::string lower = text::LowerAscii(line);
    // The line that opens the block is itself dropped by IsUsageLine, because "logic utilization"
    // is among the skipped words.
    if (!started && Contains(lower, "logic utilization")) started = true;
    if (!started) continue;
    // The block's closing line ends the scan. A report without an opening line yields no usage
    // lines.
    if (EndsUtilisationBlock(lower)) break;
    if (!IsUsageLine(lower)) continue;
    std::string normal = NormaliseUsageLine(line);
    // Duplicates are compared without regard to case, so the first spelling seen is the one kept.
    if (!normal.empty() && seen.insert(normal).second) usage.push_back(std::move(normal));
  }
  std::stable_sort(usage.begin(), usage.end(), text::LessNoCase());
  return usage;
}

TReportItem MapUsageItem(std::string_view usageLine) {
  TReportItem item = SummaryLineItem(kMapReportGroup, usageLine);
  const std::size_t slash = item.Value.find('/');
  // The padding is 6 minus the slash's index, so a value whose slash comes earlier gets more
  // padding and the slashes line up; a slash at index 3, for example, gives 3.
  if (slash != std::string::npos) item.Value = PadLeft(item.Value, 6 - static_cast<std::ptrdiff_t>(slash));
  return item;
}

std::vector<TReportItem> MapReportItems(const std::vector<std::string>& reportLines) {
  std::vector<TReportItem> items;
  for (const std::string& line : MapUsageLines(reportLines)) items.push_back(MapUsageItem(line));
  return items;
}

void ParseMapReport(const std::string& reportPath, const TComPtr<IDispatch>& runner) {
  // Without a runner there is nothing to post to, so the file is not read at all.
  if (!runner) return;
  const auto lines = ReadReportLines(reportPath);
  if (!lines) return;
  PostReportItems(MapReportItems(*lines), reportPath, runner);
}
