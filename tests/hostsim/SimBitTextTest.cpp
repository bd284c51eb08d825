// Packing the chain members' bit texts: every length, both character widths, any starting bit,
// against the rule itself (the last character is the first bit).
#include "hostsim/SimBitText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

template <class Char>
std::basic_string<Char> RandomDigits(std::size_t length, std::mt19937& random) {
  std::basic_string<Char> text(length, Char('0'));
  for (Char& c : text) c = (random() & 1u) != 0 ? Char('1') : Char('0');
  return text;
}

// Bit `at + i` is the digit of the character i places from the end; the bits around stay as
// they were.
template <class Char>
void ExpectPacked(const std::basic_string<Char>& text, std::size_t at, std::uint64_t background) {
  TSimBitRun run;
  run.Assign(at + text.size() + 70);
  for (std::size_t i = 0; i < run.Size(); i += 64) run.OrBits(i, background, std::min<std::size_t>(64, run.Size() - i));
  TSimBitRun before = run;
  ASSERT_TRUE(PackBitText(std::basic_string_view<Char>(text), run, at)) << text.size();
  for (std::size_t i = 0; i < run.Size(); ++i) {
    const bool inText = i >= at && i < at + text.size();
    const bool expected = before.Bit(i) || (inText && text[text.size() - 1 - (i - at)] == Char('1'));
    ASSERT_EQ(run.Bit(i), expected) << "length " << text.size() << " at " << at << " bit " << i;
  }
}

template <class Char>
void PacksEveryLength() {
  std::mt19937 random(7);
  for (std::size_t length = 0; length <= 200; ++length)
    for (const std::size_t at : {0u, 1u, 37u, 64u})
      for (const std::uint64_t background : {std::uint64_t{0}, std::uint64_t{0x8000000000000001u}})
        ExpectPacked(RandomDigits<Char>(length, random), at, background);
}

// Near misses: neighbours of the digits, a digit with its top bit set and, in wide texts,
// characters whose low byte is a digit.
template <class Char>
std::vector<Char> OtherCharacters() {
  std::vector<Char> others{Char('2'), Char('0' - 1), Char(' '), Char(0), static_cast<Char>(0xB1)};
  if constexpr (sizeof(Char) == 2) others.insert(others.end(), {Char(0x0131), Char(0xFF30), Char(0x8031)});
  return others;
}

template <class Char>
void RefusesAnyOtherCharacterWherever() {
  std::mt19937 random(11);
  for (const std::size_t length : {1u, 15u, 64u, 65u, 130u, 200u})
    for (std::size_t bad = 0; bad < length; ++bad)
      for (const Char other : OtherCharacters<Char>()) {
        std::basic_string<Char> text = RandomDigits<Char>(length, random);
        text[bad] = other;
        TSimBitRun run;
        run.Assign(length);
        EXPECT_FALSE(PackBitText(std::basic_string_view<Char>(text), run, 0)) << "length " << length << " at " << bad;
      }
}

TEST(PackBitText, NarrowTextsOfEveryLengthPackLastCharacterFirst) { PacksEveryLength<char>(); }
TEST(PackBitText, WideTextsOfEveryLengthPackLastCharacterFirst) { PacksEveryLength<char16_t>(); }
TEST(PackBitText, ANarrowTextWithAnyOtherCharacterIsRefused) { RefusesAnyOtherCharacterWherever<char>(); }
TEST(PackBitText, AWideTextWithAnyOtherCharacterIsRefused) { RefusesAnyOtherCharacterWherever<char16_t>(); }

}  // namespace
