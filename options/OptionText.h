// Text forms the option model reads and writes: comma texts of value lists, line lists, the
// "#XX" escaping of texts kept in the project, and case-insensitive replacement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace option_text {

// "a, b,c" -> {"a", "b", "c"}: entries are trimmed, one pair of enclosing double quotes is
// removed; an empty text is an empty list.
std::vector<std::string> SplitCommaText(std::string_view text);
std::string JoinCommaText(const std::vector<std::string>& entries);

// Splits at CR LF, LF or CR; a final line break does not start another line.
std::vector<std::string> SplitLines(std::string_view text);
// Every line followed by a line break.
std::string JoinLines(const std::vector<std::string>& lines);

// Every character below 32 and every '#' becomes '#' and two upper-case hex digits.
std::string Escape(std::string_view text);
// The reverse: '#' with two hex digits after it becomes that character; any other '#' stays.
std::string Unescape(std::string_view text);

// Replaces every occurrence of `pattern` (compared without case) by `replacement`; true when
// anything was replaced. An empty pattern replaces nothing.
bool ReplaceAllNoCase(std::string& text, std::string_view pattern, std::string_view replacement);

}  // namespace option_text
