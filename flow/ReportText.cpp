/*
 * Loads a report file whole in binary, converts it to UTF-8 according to its byte-order mark, and
 * splits it into lines; CollapseBlanks is the separate per-line normaliser the parsers apply.
 */
#include "flow/ReportText.h"

#include <fstream>

#include "platform/AnsiCodePage.h"
#include "platform/Text.h"

namespace {

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  // A trailing odd byte is dropped; each pair forms one UTF-16 code unit, with the high byte first
  // when bigEndian is set.
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  }
  return text::ToUtf8(units);
}

}  // namespace

std::string DecodeReportText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
  if (bytes.starts_with("\xFF\xFE")) return Utf16ToUtf8(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return Utf16ToUtf8(bytes.substr(2), true);
  return platform::AnsiToUtf8(bytes);
}

std::vector<std::string> SplitReportLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.emplace_back(text.substr(start, end - start));
    if (end == text.size()) break;
    // A CR directly followed by LF is one break: "a\r\n\nb\r" gives a, an empty line and b, with
    // no empty line after the final CR.
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadReportLines(const std::string& path) {
  // The file is opened at its end so tellg gives the size; reading then restarts at offset zero,
  // and any failure yields nullopt.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return SplitReportLines(DecodeReportText(bytes));
}

std::string CollapseBlanks(std::string_view line) {
  const std::string_view trimmed = text::Trim(line);
  std::string collapsed;
  collapsed.reserve(trimmed.size());
  // Only the space character collapses, so tabs inside the line stay as they are.
  for (const char c : trimmed)
    if (c != ' ' || collapsed.empty() || collapsed.back() != ' ') collapsed.push_back(c);
  return collapsed;
}
