// PackBitText: the bit text of the chain members (ShiftBitString and its kin), '0'/'1'
// characters of which the last is shifted first, packed into a run of bits in shifting order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "hostsim/SimBitRun.h"

// Packs a bit text, whose last character is shifted first, into `run` from bit `at` on; false
// when a character is not a binary digit. A word of characters at a time: each character's
// low bit is its digit, and the multiply gathers those bits into the top of the word, the
// character at the highest address lowest; the fields fill one 64-bit word before it is stored.
template <class Char>
inline bool PackBitText(std::basic_string_view<Char> text, TSimBitRun& run, std::size_t at) {
  static_assert(sizeof(Char) == 1 || sizeof(Char) == 2);
  constexpr std::size_t kPerLoad = 8 / sizeof(Char);
  constexpr std::uint64_t kLowBits = sizeof(Char) == 1 ? 0x0101010101010101u : 0x0001000100010001u;
  constexpr std::uint64_t kDigitBase = kLowBits * '0';
  constexpr std::uint64_t kGather = sizeof(Char) == 1 ? 0x8040201008040201u : 0x0008000400020001u;
  constexpr unsigned kFieldShift = 64 - 8 * sizeof(Char);
  std::uint64_t notDigits = 0;
  std::uint64_t word = 0;
  std::size_t filled = 0;
  std::size_t end = text.size();
  for (; end >= kPerLoad; end -= kPerLoad) {
    std::uint64_t chars;
    std::memcpy(&chars, text.data() + end - kPerLoad, 8);
    notDigits |= (chars & ~kLowBits) ^ kDigitBase;
    word |= (((chars & kLowBits) * kGather) >> kFieldShift) << filled;
    filled += kPerLoad;
    if (filled == 64) {
      run.OrBits(at, word, 64);
      at += 64;
      word = 0;
      filled = 0;
    }
  }
  if (notDigits != 0) return false;
  if (filled > 0) run.OrBits(at, word, filled);
  at += filled;
  for (; end > 0; --end, ++at) {
    const Char c = text[end - 1];
    if (c != '0' && c != '1') return false;
    if (c == '1') run.SetBit(at, true);
  }
  return true;
}

