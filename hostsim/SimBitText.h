// PackBitText: the bit text of the chain members (ShiftBitString and its kin), '0'/'1'
// characters of which the last is shifted first, packed into a run of bits in shifting order.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "hostsim/SimBitRun.h"

namespace sim_bit_text {

// The bits of `word` in the opposite order.
inline std::uint64_t ReverseBits(std::uint64_t word) {
  word = (word >> 32) | (word << 32);
  word = ((word >> 16) & 0x0000FFFF0000FFFFu) | ((word & 0x0000FFFF0000FFFFu) << 16);
  word = ((word >> 8) & 0x00FF00FF00FF00FFu) | ((word & 0x00FF00FF00FF00FFu) << 8);
  word = ((word >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((word & 0x0F0F0F0F0F0F0F0Fu) << 4);
  word = ((word >> 2) & 0x3333333333333333u) | ((word & 0x3333333333333333u) << 2);
  return ((word >> 1) & 0x5555555555555555u) | ((word & 0x5555555555555555u) << 1);
}

#if defined(__SSE2__)
// Sixteen characters as bytes; a character above 255 becomes a byte that is no digit.
inline __m128i LoadSixteen(const char* chars) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars)); }
inline __m128i LoadSixteen(const char16_t* chars) {
  return _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(chars)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars + 8)));
}

// Packs the last 64-character pieces of `text`, 64 bits at a time, into `run` from bit `at`
// on; moves `end` and `at` past what it packed. False when a character is not a binary digit.
// The digit of each character is its low bit; the sixteen of a load come out of movemask in
// memory order, and reversing the 64 of a piece puts the last character first.
template <class Char>
inline bool PackPieces(const Char* text, std::size_t& end, TSimBitRun& run, std::size_t& at) {
  const __m128i one = _mm_set1_epi8(1);
  const __m128i digitOne = _mm_set1_epi8('1');
  for (; end >= 64; end -= 64, at += 64) {
    std::uint64_t digits = 0;
    int allDigits = 0xFFFF;
    for (int piece = 0; piece < 4; ++piece) {
      const __m128i bytes = LoadSixteen(text + end - 64 + 16 * piece);
      allDigits &= _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(bytes, one), digitOne));
      digits |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(bytes, 7))))
                << (16 * piece);
    }
    if (allDigits != 0xFFFF) return false;
    run.OrBits(at, ReverseBits(digits), 64);
  }
  return true;
}
#endif

}  // namespace sim_bit_text

// Packs a bit text, whose last character is shifted first, into `run` from bit `at` on; false
// when a character is not a binary digit. A word of characters at a time: each character's
// low bit is its digit, and the multiply gathers those bits into the top of the word, the
// character at the highest address lowest; the fields fill one 64-bit word before it is stored.
// Where the processor has SSE2, whole 64-character pieces from the end go sixteen at a load.
template <class Char>
inline bool PackBitText(std::basic_string_view<Char> text, TSimBitRun& run, std::size_t at) {
  static_assert(sizeof(Char) == 1 || sizeof(Char) == 2);
  constexpr std::size_t kPerLoad = 8 / sizeof(Char);
  constexpr std::uint64_t kLowBits = sizeof(Char) == 1 ? 0x0101010101010101u : 0x0001000100010001u;
  constexpr std::uint64_t kDigitBase = kLowBits * '0';
  constexpr std::uint64_t kGather = sizeof(Char) == 1 ? 0x8040201008040201u : 0x0008000400020001u;
  constexpr unsigned kFieldShift = 64 - 8 * sizeof(Char);
  std::size_t end = text.size();
#if defined(__SSE2__)
  if (!sim_bit_text::PackPieces(text.data(), end, run, at)) return false;
#endif
  std::uint64_t notDigits = 0;
  std::uint64_t word = 0;
  std::size_t filled = 0;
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

