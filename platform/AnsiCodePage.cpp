/*
 * Converts Windows-1252 bytes to UTF-8. Runs of ASCII bytes are copied unchanged; each byte from
 * 0x80 up is encoded as two or three UTF-8 bytes, with 0x80..0x9F taken from the table and higher
 * bytes mapped to the code point of the same number.
 */
#include "platform/AnsiCodePage.h"

#include <cstdint>

namespace platform {

namespace {

// Windows-1252 0x80..0x9F; the other bytes are the Latin-1 code points of the same number.
constexpr std::uint16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// Code points below 0x800 take two bytes and all others take three; ASCII never reaches here.
// Table values are 16-bit, so three bytes always suffice.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
  }
  out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string out;
  out.reserve(ansi.size());
  // asciiStart marks the first byte of the pending ASCII run, which is appended in one piece
  // before each high byte and once at the end.
  std::size_t asciiStart = 0;
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    const auto byte = static_cast<unsigned char>(ansi[i]);
    if (byte < 0x80) continue;
    out.append(ansi.substr(asciiStart, i - asciiStart));
    // For example, byte 0xE9 is at least 0xA0 and is encoded as 0xC3 0xA9.
    AppendUtf8(out, byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte);
    asciiStart = i + 1;
  }
  return out.append(ansi.substr(asciiStart));
}

}  // namespace platform
