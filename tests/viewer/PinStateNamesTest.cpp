// The texts the pins panel shows for instructions, the scan clock and the enumerations, and the
// pin-number rules its links are keyed by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "viewer/PinStateNames.h"
#include "viewer/ScanPinLink.h"
#include "viewer/SortedUniqueStringList.h"

using namespace pin_state_names;

// Each case gives the opcode in hex, zero-padded to (Width + 3) / 4 digits with an H, then two
// spaces, then the Width low bits in groups of four counted from the right and joined by dashes.
// Trace for 38 at width 6: (6 + 3) / 4 = 2 digits gives "26H", and the bits 100110 split from the
// right into "10-0110".
TEST(PinStateNames, OpcodeTexts) {
  struct TCase {
    std::uint32_t Value;
    std::int32_t Width;
    const char* Text;
  };
  const TCase cases[] = {
      {38, 6, "26H  10-0110"},                          // the designed example
      {0xFFFFFFFFu, 6, "Undefined"},                    // no opcode in the entity
      {1, 6, "01H  00-0001"},                           // leading zeros kept down to (6 + 3) div 4 digits
      {0x3F, 6, "3FH  11-1111"},
      {9, 4, "9H  1001"},                               // one group: no dash
      {0x3C9, 10, "3C9H  11-1100-1001"},                // groups counted from the right
      {5, 3, "5H  101"},
      {0x12, 5, "12H  1-0010"},
      {0, 0, "0H  "},                                   // no width: the digit, no bits
      {0x2C, 12, "02CH  0000-0010-1100"},
  };
  // The value and width are streamed after a failure so the failing case can be told apart.
  for (const TCase& c : cases) EXPECT_EQ(OpcodeText(c.Value, c.Width), c.Text) << c.Value << "/" << c.Width;
}

// The hertz value is divided by one million and rounded to two decimals. 66.666e6 becomes 66.67,
// 1.005e8 becomes 100.50, and 1234 Hz is 0.001234 MHz, which prints as 0.00.
TEST(PinStateNames, ClockSpeedIsMegahertzWithTwoDecimals) {
  const std::pair<double, const char*> cases[] = {
      {25.0e6, "25.00 MHz"}, {66.666e6, "66.67 MHz"}, {0.0, "0.00 MHz"}, {1234.0, "0.00 MHz"}, {1.005e8, "100.50 MHz"}};
  for (const auto& [hertz, text] : cases) EXPECT_EQ(ClockSpeedText(hertz), text) << hertz;
}

// Each name function maps an ordinal to a fixed text. Any ordinal below zero or past a table's
// last entry gives an empty text, never an exception. For cell kinds, ordinal 0 is empty and
// ordinals 1 and 11 give BC_0 and BC_10.
TEST(PinStateNames, NamesByOrdinalAndOutsideTheTables) {
  EXPECT_EQ(PinDirectionName(0), "Input");
  EXPECT_EQ(PinDirectionName(1), "I/O");
  EXPECT_EQ(PinDirectionName(3), "Open Collector");
  EXPECT_EQ(PinDirectionName(7), "Power");
  EXPECT_EQ(ScanPinKindName(2), "TCK");
  EXPECT_EQ(ScanPinKindName(7), "Ground");
  EXPECT_EQ(CellKindName(0), "");
  EXPECT_EQ(CellKindName(1), "BC_0");
  EXPECT_EQ(CellKindName(11), "BC_10");
  EXPECT_EQ(ScanClockHaltModeName(2), "Both");
  EXPECT_EQ(BooleanName(true), "True");
  EXPECT_EQ(BooleanName(false), "False");
  for (const std::int32_t outside : {-1, 8, 1000}) {
    EXPECT_EQ(PinDirectionName(outside), "") << outside;
    EXPECT_EQ(ScanPinKindName(outside), "") << outside;
  }
  EXPECT_EQ(CellKindName(12), "");
  EXPECT_EQ(ScanClockHaltModeName(3), "");
  EXPECT_EQ(ScanClockHaltModeName(-1), "");
}

// The P or p is dropped only when the rest is a non-empty run of digits. "PA", "P1A", "P", "P-1"
// and "PP2" are kept whole, and a number without P passes through unchanged.
TEST(ScanPinNumbers, NumericNumberDropsThePOfAnIntegerOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"P12", "12"}, {"p7", "7"}, {"P0", "0"}, {"PA", "PA"}, {"P1A", "P1A"}, {"P", "P"},
      {"A1", "A1"},  {"", ""},    {"12", "12"}, {"P-1", "P-1"}, {"PP2", "PP2"},
  };
  for (const auto& [full, numeric] : cases) EXPECT_EQ(WithoutNumericPPrefix(full), numeric) << full;
}

// One number that has no P-plus-digits form makes the result true, and an empty number counts as
// such a number. An empty list gives false.
TEST(ScanPinNumbers, OneNumberWithoutPMakesEveryLinkUseFullNumbers) {
  using Numbers = std::vector<std::string>;
  EXPECT_FALSE(UseFullPinNumbersOnly(Numbers{"P1", "P2", "PA", "p12"}));
  EXPECT_TRUE(UseFullPinNumbersOnly(Numbers{"P1", "P2", "A1"}));
  EXPECT_TRUE(UseFullPinNumbersOnly(Numbers{"P1", ""}));
  EXPECT_FALSE(UseFullPinNumbersOnly(Numbers{}));
}

// Keys are sorted and compared without case. Adding a key that is already present in any case
// returns false and leaves the first key and object in place. Find ignores case and gives null for
// a missing key or after Clear.
TEST(SortedUniqueStringList, SortedWithoutCaseAndTheFirstObjectKeepsItsKey) {
  int a = 1, b = 2, c = 3, d = 4;
  TSortedUniqueStringList<int> list;
  EXPECT_TRUE(list.Add("b2", &b));
  EXPECT_TRUE(list.Add("A1", &a));
  EXPECT_TRUE(list.Add("c3", &c));
  EXPECT_FALSE(list.Add("a1", &d));  // already present in another case: ignored
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(0).Key, "A1");
  EXPECT_EQ(list.Item(1).Key, "b2");
  EXPECT_EQ(list.Item(2).Key, "c3");
  EXPECT_EQ(list.Find("a1"), &a);
  EXPECT_EQ(list.Find("B2"), &b);
  EXPECT_EQ(list.Find("d4"), nullptr);
  list.Clear();
  EXPECT_EQ(list.Find("A1"), nullptr);
}
