// Text helpers shared by every subsystem: UTF-8/UTF-16 conversion, ASCII case-insensitive
// comparison, trimming, and locale-free number formatting and parsing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace text {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

char ToLowerAscii(char c);
char ToUpperAscii(char c);
std::string LowerAscii(std::string_view s);
std::string UpperAscii(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);
bool EndsWithNoCase(std::string_view s, std::string_view suffix);
std::size_t FindNoCase(std::string_view haystack, std::string_view needle, std::size_t from = 0);
// `s` with every occurrence of `from` (found without regard to case) replaced by `to`, left to
// right, the replaced text not searched again.
std::string ReplaceAllNoCase(std::string_view s, std::string_view from, std::string_view to);
// Strict weak order for maps keyed without case.
struct LessNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// Hash and equality for unordered containers keyed without case; both are transparent, so a
// std::string_view finds a std::string key without a copy. The hash is deliberately not
// noexcept: the standard library then keeps each key's hash beside it, and a look-up walking a
// bucket compares those instead of hashing every key it meets again.
struct HashNoCase {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the lower-cased bytes
    for (const char c : s) {
      const unsigned char u = static_cast<unsigned char>(c);
      hash = (hash ^ (u >= 'A' && u <= 'Z' ? u + 32u : u)) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
  }
};
struct EqualNoCase {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }
};

bool IsSpace(char c);
std::string_view Trim(std::string_view s);
std::string_view TrimLeft(std::string_view s);
std::string_view TrimRight(std::string_view s);
std::vector<std::string_view> Split(std::string_view s, char separator);

// Numbers with '.' whatever the locale.
std::string FormatInt(std::int64_t value);
std::string FormatDouble(double value);                 // shortest text that reads back exactly
std::string FormatGeneral(double value, int digits);    // general format, up to `digits` significant digits
std::string FormatFixed(double value, int decimals);
std::optional<std::int64_t> ParseInt(std::string_view s);  // sign, decimal, or hex after "$", "x", "0x"
std::optional<double> ParseDouble(std::string_view s);     // whole text must be a number

}  // namespace text
