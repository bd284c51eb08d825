/*
 * Text helpers that ignore the locale. A hand-written UTF-8/UTF-16 converter puts U+FFFD in place
 * of malformed input. ASCII-only case folding is the base of every no-case comparison, search and
 * ordering here. Trimming and splitting return views into the caller's text. Numbers are formatted
 * and parsed with std::to_chars and std::from_chars. FormatGeneral builds its output from
 * to_chars' scientific form, and the parsers trim first and accept a value only when the whole
 * remaining text is consumed.
 */
#include "platform/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace text {

// An invalid lead byte, a truncated sequence, an overlong form or a surrogate becomes one U+FFFD.
// An invalid lead byte or truncated sequence advances a single byte, so decoding picks up again at
// the next byte.
std::u16string ToUtf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    // True only when byte k of the current sequence exists and has the form 10xxxxxx.
    auto cont = [&](std::size_t k) {
      return i + k < utf8.size() && (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    };
    if (c < 0x80) {
      cp = c;
    } else if ((c & 0xE0) == 0xC0 && cont(1)) {
      cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
      len = 2;
      // Rejects overlong forms: C0 80 decodes to 0, below 0x80, so it yields U+FFFD but still
      // consumes both bytes.
      if (cp < 0x80) cp = 0xFFFD;
    } else if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
      len = 3;
      if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    } else if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 12) |
           ((static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu) << 6) |
           (static_cast<unsigned char>(utf8[i + 3]) & 0x3Fu);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    i += len;
    // Code points above the BMP become a surrogate pair. For U+1F600, cp - 0x10000 = 0xF600;
    // 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// A high surrogate followed by a low one is combined into one code point. Any other surrogate
// becomes U+FFFD, which is written as three bytes.
std::string ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    std::uint32_t cp = utf16[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      // Reverses the split: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

// Only A-Z and a-z change, so the bytes of multi-byte UTF-8 sequences pass through as they are.
char ToLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = ToLowerAscii(c);
  return out;
}

std::string UpperAscii(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = ToUpperAscii(c);
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ToLowerAscii(a[i]) != ToLowerAscii(b[i])) return false;
  return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && EqualsNoCase(s.substr(s.size() - suffix.size()), suffix);
}

// Tries every start position from `from`. An empty needle matches at `from` itself, and a `from`
// past the end gives npos.
std::size_t FindNoCase(std::string_view haystack, std::string_view needle, std::size_t from) {
  if (needle.size() > haystack.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= haystack.size(); ++i)
    if (EqualsNoCase(haystack.substr(i, needle.size()), needle)) return i;
  return std::string_view::npos;
}

std::string ReplaceAllNoCase(std::string_view s, std::string_view from, std::string_view to) {
  // An empty `from` would match at the same position forever, because FindNoCase finds an empty
  // needle where it starts.
  if (from.empty()) return std::string(s);
  std::string out;
  std::size_t at = 0;
  // Each search resumes after the matched span, so inserted text is never searched again: ("aXbx",
  // "x", "-") gives "a-b-".
  for (std::size_t found = FindNoCase(s, from); found != std::string_view::npos; found = FindNoCase(s, from, at)) {
    out.append(s.substr(at, found - at)).append(to);
    at = found + from.size();
  }
  return out.append(s.substr(at));
}

// Compares the lower-cased bytes as unsigned, so bytes of 0x80 and above sort after ASCII. When
// one string is a prefix of the other, the shorter sorts first: "ab" < "Abc", and "abc" < "ABD".
bool LessNoCase::operator()(std::string_view a, std::string_view b) const {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const char x = ToLowerAscii(a[i]);
    const char y = ToLowerAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

// Counts every control byte from 1 to 31 as space. NUL and bytes of 0x80 and above never count,
// whether char is signed or not.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f' || (c > 0 && c < ' '); }

std::string_view TrimLeft(std::string_view s) {
  std::size_t b = 0;
  while (b < s.size() && IsSpace(s[b])) ++b;
  return s.substr(b);
}

std::string_view TrimRight(std::string_view s) {
  std::size_t e = s.size();
  while (e > 0 && IsSpace(s[e - 1])) --e;
  return s.substr(0, e);
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

// Keeps empty parts: n separators give n + 1 parts, so "a,,b" gives "a", "", "b", and empty input
// gives one empty part. The parts are views into `s`, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i) {
    if (i == s.size() || s[i] == separator) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

std::string FormatInt(std::int64_t value) {
  // The 24 bytes hold the 20 characters of the most negative int64 value.
  char buffer[24];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  return std::string(buffer, end);
}

std::string FormatDouble(double value) {
  char buffer[64];
  // to_chars with no format writes the shortest text that reads back to the same double.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  (void)ec;
  return std::string(buffer, end);
}

// Traced with 1234.5678 and 6 digits: scientific with 5 decimals gives "1.23457e+03", so the
// exponent is 3 and the digits are "123457". Since 3 < 6, fixed notation puts 4 digits before the
// point: "1234.57".
std::string FormatGeneral(double value, int digits) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  // Round to `digits` significant digits, then print the shortest text of that rounding in
  // fixed notation, or scientific notation when the exponent is out of the fixed range.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
  (void)ec;
  std::string sci(buffer, end);
  const auto epos = sci.find('e');
  // std::stoi accepts the sign that to_chars writes after 'e', as in "+03" or "-04".
  const int exponent = std::stoi(sci.substr(epos + 1));
  std::string mantissa = sci.substr(0, epos);
  const bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string significant;
  for (char c : mantissa)
    if (c != '.') significant.push_back(c);
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  std::string out;
  if (negative) out.push_back('-');
  // Scientific notation when the exponent is at least `digits` or below -5. With 6 digits, 1e7
  // prints "1E7" and 1.5e-7 prints "1.5E-7".
  if (exponent >= digits || exponent < -5) {
    out.push_back(significant[0]);
    if (significant.size() > 1) {
      out.push_back('.');
      out.append(significant, 1, std::string::npos);
    }
    out.append(exponent < 0 ? "E-" : "E");
    out.append(std::to_string(exponent < 0 ? -exponent : exponent));
  } else if (exponent < 0) {
    out.append("0.");
    // With a negative exponent the zeros after the point number -exponent - 1: 0.00012 (exponent
    // -4) gives "0." + "000" + "12".
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(significant);
  } else {
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    if (significant.size() <= intDigits) {
      out.append(significant);
      // Pads whole numbers whose trailing zeros were stripped: 1200 gives digits "12", 4 integer
      // digits, so "1200".
      out.append(intDigits - significant.size(), '0');
    } else {
      out.append(significant, 0, intDigits);
      out.push_back('.');
      out.append(significant, intDigits, std::string::npos);
    }
  }
  return out;
}

std::string FormatFixed(double value, int decimals) {
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  // When the fixed text does not fit the buffer, the shortest form is returned instead.
  if (ec != std::errc()) return FormatDouble(value);
  return std::string(buffer, end);
}

// A sign comes before any hex prefix, so "-$FF" gives -255. The "0x" test comes before the bare
// "x" test, so "0x1F" is read as hex and not rejected at the 'x'.
std::optional<std::int64_t> ParseInt(std::string_view s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s[0] == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  } else if (!s.empty() && (s[0] == 'x' || s[0] == 'X')) {
    base = 16;
    s.remove_prefix(1);
  }
  // Rejects text that was only a sign or a prefix, such as "-" or "$".
  if (s.empty()) return std::nullopt;
  std::uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  // The whole rest must be digits of the base: "12ab" in decimal and "--5" both fail, and values
  // beyond 64 bits give result_out_of_range.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  // "-9223372036854775808" passes with magnitude 2^63, while the same digits without a sign fail.
  if (base == 10 && magnitude > (negative ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull)) return std::nullopt;
  const auto value = static_cast<std::int64_t>(magnitude);
  // The negation is done in unsigned arithmetic, so a magnitude of 2^63 converts to the most
  // negative int64.
  return negative ? static_cast<std::int64_t>(0 - magnitude) : value;
}

std::optional<double> ParseDouble(std::string_view s) {
  s = Trim(s);
  // A leading '+' is removed here because from_chars does not accept one.
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  // Plain decimal notation only: no "inf", "nan" or hexadecimal forms.
  for (char c : s)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) return std::nullopt;
  double value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // Also fails for out-of-range input such as "1e999", which from_chars reports as
  // result_out_of_range.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return value;
}

}  // namespace text
