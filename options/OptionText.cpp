/*
 * Converts between the text forms the option model stores and the lists and strings it works with.
 * The comma split trims entries and drops enclosing quotes, so joining and splitting again gives
 * the same entries back only when they hold no comma, edge blanks or enclosing quotes. Lines
 * without CR or LF survive JoinLines then SplitLines. Escape and Unescape round-trip any string
 * because '#' itself is escaped.
 */
#include "options/OptionText.h"

#include "platform/Text.h"

namespace option_text {

std::vector<std::string> SplitCommaText(std::string_view text) {
  std::vector<std::string> entries;
  // A blank text gives no entries, whereas "a,,b" keeps an empty middle entry.
  if (text::Trim(text).empty()) return entries;
  for (std::string_view entry : text::Split(text, ',')) {
    entry = text::Trim(entry);
    if (entry.size() >= 2 && entry.front() == '"' && entry.back() == '"') entry = entry.substr(1, entry.size() - 2);
    entries.emplace_back(entry);
  }
  return entries;
}

std::string JoinCommaText(const std::vector<std::string>& entries) {
  std::string joined;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) joined += ',';
    joined += entries[i];
  }
  return joined;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // CR LF counts as one break: "a\r\nb\n" gives {"a", "b"} and "a\n\nb" gives {"a", "", "b"}.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    joined += line;
    joined += "\r\n";
  }
  return joined;
}

std::string Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    // The code is written as its high and low nibble, so a tab (9) becomes "#09" and '#' (0x23)
    // becomes "#23". Because every '#' is escaped, Unescape can treat any "#XX" as an escape.
    if (code < 32 || c == '#') {
      escaped += '#';
      escaped += kHex[code >> 4];
      escaped += kHex[code & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string Unescape(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must be present and be hex digits, upper- or lower-case. A '#' too near the end,
    // or before a non-hex character, is copied unchanged.
    if (text[i] == '#' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      plain += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

bool ReplaceAllNoCase(std::string& text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty()) return false;
  std::size_t at = text::FindNoCase(text, pattern);
  if (at == std::string::npos) return false;
  std::string result;
  std::size_t from = 0;
  // Each search resumes after the previous match in the original text, so matches never overlap
  // and inserted text is never searched again. For example, "AaA" with pattern "a" and replacement
  // "aa" gives six characters.
  while (at != std::string::npos) {
    result.append(text, from, at - from);
    result += replacement;
    from = at + pattern.size();
    at = text::FindNoCase(text, pattern, from);
  }
  result.append(text, from, std::string::npos);
  text = std::move(result);
  return true;
}

}  // namespace option_text
