/*
 * Reads a constraints file line by line, drops text after '#', and joins lines until a ';' closes
 * each constraint. Each constraint is kept in All with the line where it began. Words splits the
 * constraint into words. IsLocation and ReadPeriod then pick out NET ... LOC = locations and the
 * clock period. A later period constraint overwrites an earlier one, so the result holds at most
 * one period. ReadTime converts the period's time to nanoseconds through Nanoseconds.
 */
#include "hostsim/vendortools/UcfConstraints.h"

#include "hostsim/vendortools/ToolError.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

// Converts a period to nanoseconds: 80 MHz gives 1000/80 = 12.5 ns, 50 kHz gives 20000 ns, 2500 ps
// gives 2.5 ns and 0.01 us gives 10 ns. The unit compare ignores case. A zero or negative
// frequency gives 0, and "ns" or any other unit returns the value unchanged.
double Nanoseconds(double value, const std::string& unit) {
  const std::string u = text::LowerAscii(unit);
  if (u == "mhz") return value > 0 ? 1000.0 / value : 0;
  if (u == "khz") return value > 0 ? 1000000.0 / value : 0;
  if (u == "ps") return value / 1000.0;
  if (u == "us") return value * 1000.0;
  return value;
}

// The words of a constraint: quotes removed, "=", "|" and ";" words of their own.
std::vector<std::string> Words(std::string_view constraint) {
  // Example: NET "clk" LOC = P12 gives the words NET, clk, LOC, =, P12. The quotes are dropped,
  // and "=" becomes a word even when nothing separates it from its neighbours.
  std::vector<std::string> words;
  std::string word;
  const auto flush = [&] {
    if (!word.empty()) words.push_back(word);
    word.clear();
  };
  for (const char c : constraint) {
    if (c == '"') continue;
    if (text::IsSpace(c)) {
      flush();
    } else if (c == '=' || c == '|' || c == ';') {
      flush();
      words.emplace_back(1, c);
    } else {
      word += c;
    }
  }
  // Emits the last word when the text ends without a space or separator.
  flush();
  return words;
}

// Compares without case and returns false past the end, so callers can probe indexes beyond the
// last word without checking the size first.
bool Is(const std::vector<std::string>& words, std::size_t at, std::string_view expected) {
  return at < words.size() && text::EqualsNoCase(words[at], expected);
}

// Reads "10 ns", "10ns", "80 MHz" from words[at]; the number of words used, 0 when none.
std::size_t ReadTime(const std::vector<std::string>& words, std::size_t at, TUcfConstraints& ucf) {
  if (at >= words.size()) return 0;
  const std::string& first = words[at];
  // When the word is only digits and dots, unitStart is npos and the whole word is the number. For
  // "10ns" the number is "10" and the unit is "ns".
  const std::size_t unitStart = first.find_first_not_of("0123456789.");
  const std::string number = first.substr(0, unitStart);
  std::string unit = unitStart == std::string::npos ? "" : first.substr(unitStart);
  std::size_t used = 1;
  // A bare number takes the next word as its unit: "10", "ns" uses two words. A failed unit check
  // still returns 0, so ReadPeriod leaves the name and group unset.
  if (unit.empty() && at + 1 < words.size()) {
    unit = words[at + 1];
    used = 2;
  }
  const auto value = text::ParseDouble(number);
  const std::string u = text::LowerAscii(unit);
  if (!value || (u != "ns" && u != "ps" && u != "us" && u != "mhz" && u != "khz")) return 0;
  // Always stored with one space, so "10ns" is kept as "10 ns".
  ucf.PeriodValue = number + " " + unit;
  ucf.PeriodNs = Nanoseconds(*value, unit);
  return used;
}

void ReadHigh(const std::vector<std::string>& words, std::size_t at, TUcfConstraints& ucf) {
  // Only a single word after HIGH is kept: HIGH 40% gives "HIGH 40%". With no HIGH, "HIGH 50%" is
  // used.
  ucf.PeriodHigh = Is(words, at, "HIGH") && at + 1 < words.size() ? "HIGH " + words[at + 1] : "HIGH 50%";
}

// TIMESPEC TS_x = PERIOD group time [HIGH n%], or NET x PERIOD = time [HIGH n%].
void ReadPeriod(const std::vector<std::string>& words, TUcfConstraints& ucf) {
  // Example: TIMESPEC TS_clk = PERIOD clk 10 ns gives the words TIMESPEC, TS_clk, =, PERIOD, clk,
  // 10, ns. The size check guarantees that index 5, where the time starts, exists.
  if (Is(words, 0, "TIMESPEC") && Is(words, 2, "=") && Is(words, 3, "PERIOD") && words.size() > 5) {
    const std::size_t used = ReadTime(words, 5, ucf);
    if (used == 0) return;
    ucf.PeriodName = words[1];
    ucf.PeriodGroup = words[4];
    ReadHigh(words, 5 + used, ucf);
  } else if (Is(words, 0, "NET") && Is(words, 2, "PERIOD") && Is(words, 3, "=")) {
    const std::size_t used = ReadTime(words, 4, ucf);
    if (used == 0) return;
    ucf.PeriodName = "TS_" + words[1];
    ucf.PeriodGroup = words[1];
    ReadHigh(words, 4 + used, ucf);
  }
}

bool IsLocation(const std::vector<std::string>& words) {
  // Needs the net name at index 1 plus at least LOC and = after it. The loop looks for LOC
  // directly followed by "=" anywhere from index 2 on.
  if (!Is(words, 0, "NET") || words.size() < 4) return false;
  for (std::size_t i = 2; i + 1 < words.size(); ++i)
    if (Is(words, i, "LOC") && Is(words, i + 1, "=")) return true;
  return false;
}

}  // namespace

TUcfConstraints ReadUcf(const std::string& path) {
  const auto lines = platform::ReadTextLines(path);
  if (!lines) throw EToolError(EToolError::eMissingFile, "The constraints file \"" + path + "\" cannot be found.");
  TUcfConstraints ucf;
  std::string pending;
  int pendingLine = 0;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    std::string line = (*lines)[i];
    // Comment text is cut before trimming, so a line holding only a comment is skipped like a
    // blank one.
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    if (text::Trim(line).empty()) continue;
    // The line number is taken only when no unfinished text is pending. With "NET a LOC = P1; NET
    // b" followed by "LOC = P2;" on the next line, both constraints report the first line. Only
    // text closed by ';' becomes a constraint.
    if (text::Trim(pending).empty()) pendingLine = static_cast<int>(i) + 1;
    pending += std::string(text::Trim(line)) + " ";
    std::size_t semicolon;
    // One line may close several constraints. Empty ones, as between ";;", are skipped.
    while ((semicolon = pending.find(';')) != std::string::npos) {
      const std::string constraint(text::Trim(std::string_view(pending).substr(0, semicolon)));
      pending.erase(0, semicolon + 1);
      if (constraint.empty()) continue;
      ucf.All.push_back({constraint, pendingLine});
      const std::vector<std::string> words = Words(constraint);
      if (IsLocation(words)) {
        // LocatedNets and LocatedLines are appended together, so the same index pairs a net with
        // its line.
        ucf.LocatedNets.push_back(words[1]);
        ucf.LocatedLines.push_back(pendingLine);
      }
      ReadPeriod(words, ucf);
    }
  }
  return ucf;
}

}  // namespace vendortools
