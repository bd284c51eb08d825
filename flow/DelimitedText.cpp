#include "flow/DelimitedText.h"

namespace {

bool IsBlankOrControl(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 1 && code <= 32;
}

// Advances `pos` over blanks and control characters.
void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlankOrControl(text[pos])) ++pos;
}

std::string Undoubled(std::string_view quoted, char quote) {
  std::string token;
  token.reserve(quoted.size());
  for (std::size_t i = 0; i < quoted.size(); ++i) {
    token.push_back(quoted[i]);
    if (quoted[i] == quote && i + 1 < quoted.size() && quoted[i + 1] == quote) ++i;
  }
  return token;
}

// The quoted token whose opening quote is at `pos`; `pos` ends after its closing quote, or at
// the end of the text when the quote is never closed (the token then leaves out the text's last
// character).
std::string QuotedToken(std::string_view text, std::size_t& pos, char quote) {
  const std::size_t first = pos + 1;
  std::size_t close = text.find(quote, first);
  while (close != std::string_view::npos && close + 1 < text.size() && text[close + 1] == quote)
    close = text.find(quote, close + 2);
  if (close == std::string_view::npos) {
    pos = text.size();
    const std::size_t length = text.size() - first;
    return Undoubled(text.substr(first, length == 0 ? 0 : length - 1), quote);
  }
  pos = close + 1;
  return Undoubled(text.substr(first, close - first), quote);
}

std::string PlainToken(std::string_view text, std::size_t& pos, char separator) {
  const std::size_t first = pos;
  while (pos < text.size() && static_cast<unsigned char>(text[pos]) > 32 && text[pos] != separator) ++pos;
  return std::string(text.substr(first, pos - first));
}

}  // namespace

std::vector<std::string> SplitDelimitedText(std::string_view text, char quote, char separator) {
  text = text.substr(0, text.find('\0'));  // the text ends at a NUL, as the host's strings do
  std::vector<std::string> tokens;
  std::size_t pos = 0;
  SkipBlanks(text, pos);
  while (pos < text.size()) {
    tokens.push_back(text[pos] == quote ? QuotedToken(text, pos, quote) : PlainToken(text, pos, separator));
    SkipBlanks(text, pos);
    if (pos < text.size() && text[pos] == separator) {
      if (pos + 1 == text.size()) tokens.emplace_back();
      ++pos;
      SkipBlanks(text, pos);
    }
  }
  return tokens;
}
