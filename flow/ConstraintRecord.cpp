#include "flow/ConstraintRecord.h"

#include <optional>

#include "flow/DelimitedText.h"
#include "platform/Text.h"

namespace {

constexpr std::string_view kRecordSeparator = "|";

bool Contains(std::string_view line, std::string_view word) {
  return text::FindNoCase(line, word) != std::string_view::npos;
}

// Up to `count` characters of `s` from `first`; nothing for a count below 1 or a start past the
// end.
std::string_view Copy(std::string_view s, std::size_t first, std::ptrdiff_t count) {
  if (count <= 0 || first >= s.size()) return {};
  return s.substr(first, static_cast<std::size_t>(count));
}

// The text between the last double quote of `text` (or `from`, when that lies further on) and
// the blank before "HIGH": the requirement of a PERIOD constraint. None unless both are found in
// this order.
std::optional<std::string> RequirementBeforeHigh(std::string_view text, std::size_t from) {
  const std::size_t high = text::UpperAscii(text).find("HIGH");
  std::size_t quote = text.rfind('"');
  if (high == std::string::npos || quote == std::string_view::npos) return std::nullopt;
  if (from != std::string_view::npos && from > quote) quote = from;
  if (quote >= high) return std::nullopt;
  return std::string(text::Trim(Copy(text, quote + 1, static_cast<std::ptrdiff_t>(high - quote) - 2)));
}

void EraseBlank(std::string& text, std::size_t at) {
  if (at != std::string::npos) text.erase(at, 1);
}

// "Minimum period is  12.424ns.": the best period, without the full stop.
void AddBestPeriod(std::string_view line, std::string& record) {
  const std::string_view trimmed = text::Trim(line);
  const std::size_t blank = trimmed.rfind(' ');
  if (trimmed.empty() || blank == std::string_view::npos) return;
  const std::string_view last = trimmed.substr(blank + 1);
  record.append(kRecordSeparator).append(last.substr(0, last.empty() ? 0 : last.size() - 1));
}

// "Timing constraint: TS_clk = PERIOD TIMEGRP "clk" 20 ns HIGH 50%;" starts the record "clk|20ns".
// The older form "Timing constraint: NET "clk" PERIOD = 20 ns HIGH 50%;" names the net in
// quotes before the "=": the record is then the net's name and the requirement after the "=".
void StartConstraint(std::string_view line, std::string& record) {
  const std::size_t colon = line.find(':');
  const std::size_t equals = line.find('=');
  if (colon == std::string_view::npos || equals == std::string_view::npos || colon >= equals) return;
  std::string name(text::Trim(Copy(line, colon + 1, static_cast<std::ptrdiff_t>(equals - colon) - 2)));
  if (text::EqualsNoCase(name, "Unconstrained")) return;
  const std::size_t openQuote = name.find('"');
  const bool quotedName = openQuote != std::string::npos;
  if (quotedName) {
    const std::size_t closeQuote = name.find('"', openQuote + 1);
    name = name.substr(openQuote + 1, closeQuote == std::string::npos ? std::string::npos : closeQuote - openQuote - 1);
  }
  if (name.starts_with("TS_")) name.erase(0, 3);
  record = name;
  std::optional<std::string> requirement = RequirementBeforeHigh(line, quotedName ? equals : std::string_view::npos);
  if (!requirement) return;
  EraseBlank(*requirement, requirement->rfind(' '));
  record.append(kRecordSeparator).append(*requirement);
}

// The error count: "4016 items analyzed, 0 timing errors detected." as the older tools write
// it, or "0 timing errors detected." on a line of its own. No errors add an empty field.
void AddErrorCount(std::string_view line, std::string& record) {
  const std::size_t errors = text::FindNoCase(line, "timing errors");
  if (errors == std::string_view::npos) return;
  const std::size_t analyzed = text::FindNoCase(line, "analyzed");
  const std::string_view count =
      analyzed != std::string_view::npos && analyzed < errors
          ? text::Trim(Copy(line, analyzed + 10, static_cast<std::ptrdiff_t>(errors - analyzed) - 11))
          : text::Trim(line.substr(0, errors));
  const std::optional<std::int64_t> number = text::ParseInt(count);
  if (!number) return;
  record.append(kRecordSeparator);
  if (*number != 0) record.append(count);
}

// A table row between bars, as the tokeniser reads it with the bar as its quote.
std::vector<std::string> TableRowTokens(std::string_view row) {
  std::string quoted;
  quoted.reserve(row.size() + 2);
  quoted.append(1, '|').append(row).append(1, '|');
  return SplitDelimitedText(quoted, '|', ',');
}

std::string TrimmedToken(const std::vector<std::string>& tokens, std::size_t index) {
  return index < tokens.size() ? std::string(text::Trim(tokens[index])) : std::string();
}

// A row of a constraint table, right-aligned columns between "|": constraint text, "SETUP",
// worst slack, best period, errors, score. The constraint text may go on in the first column
// of the next row (the "HOLD" row).
void AddTableRow(const std::vector<std::string>& reportLines, std::size_t index, std::string_view line,
                 std::string& record) {
  const std::vector<std::string> row = TableRowTokens(line);
  if (row.size() < 5) return;  // not a row of the table
  std::string constraint = TrimmedToken(row, 0);
  const std::string errors = TrimmedToken(row, 4);
  if (index + 1 < reportLines.size() && reportLines[index + 1].find('|') != std::string::npos)
    constraint += TrimmedToken(TableRowTokens(reportLines[index + 1]), 0);
  if (constraint.find("TS_") == std::string::npos) return;

  const std::size_t start = constraint.starts_with("TS_") ? 3 : constraint.starts_with("* TS_") ? 5 : 0;
  const std::size_t blank = constraint.find(' ', 3);
  const std::ptrdiff_t nameLength =
      blank == std::string::npos ? -1 : static_cast<std::ptrdiff_t>(blank) - static_cast<std::ptrdiff_t>(start);
  record.append(kRecordSeparator).append(text::Trim(Copy(constraint, start, nameLength)));

  std::string requirement = RequirementBeforeHigh(constraint, std::string_view::npos).value_or("");
  EraseBlank(requirement, requirement.find(' '));
  const std::string errorField = text::EqualsNoCase(errors, "0|") ? "|" : errors;
  record.append(kRecordSeparator).append(requirement).append(kRecordSeparator).append(errorField);
  record.append(TrimmedToken(row, 3));
  record.erase(0, 1);
  EraseBlank(record, record.rfind('|'));
}

}  // namespace

void BuildConstraintRecord(const std::vector<std::string>& reportLines, std::size_t index, std::string_view line,
                           std::string& record) {
  if (Contains(line, "Minimum period"))
    AddBestPeriod(line, record);
  else if (Contains(line, "Timing Constraint"))
    StartConstraint(line, record);
  else if (Contains(line, "errors detected"))
    AddErrorCount(line, record);
  else if (Contains(line, "| Setup "))
    AddTableRow(reportLines, index, line, record);
}
