// The eight generated pin tables against the reference figures of the original tables: pin,
// I/O and pair counts, flag counts, standards, banks, and the rows users check boards by.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "devices/DevicePinSets.h"
#include "platform/Text.h"

namespace {

// The header figures of one pin table. Name becomes the test instance name through the
// INSTANTIATE_TEST_SUITE_P name generator.
struct TPinSetCounts {
  TDevicePinSet PinSet;
  const char* Name;
  std::int32_t PinCount, IOCount, DiffCount, HSpeedDiffCount;
};

// Eight rows, one per pin set. Every PinSetTest case runs once per row. The two XC7A200T 484-ball
// rows match because both names read the same table.
constexpr TPinSetCounts kCounts[] = {
    {ePinSet_XC7A100TCS324, "XC7A100TCS324", 324, 210, 100, 0},
    {ePinSet_XC7A100TFG484, "XC7A100TFG484", 484, 285, 145, 8},
    {ePinSet_XC7A100TFG676, "XC7A100TFG676", 676, 300, 160, 16},
    {ePinSet_XC7A100TFT256, "XC7A100TFT256", 256, 170, 82, 0},
    {ePinSet_XC7A200TFB676, "XC7A200TFB676", 676, 400, 208, 16},
    {ePinSet_XC7A200TFF1156, "XC7A200TFF1156", 1156, 500, 272, 32},
    {ePinSet_XC7A200TFB484, "XC7A200TFB484", 484, 285, 137, 0},
    {ePinSet_XC7A200TSB484, "XC7A200TSB484", 484, 285, 137, 0},
};

// The figures one pin table is checked by.
enum TFigure {
  eFigure_VREF,
  eFigure_CLK,
  eFigure_Special,
  eFigure_InputOnly,
  eFigure_DiffP,
  eFigure_DiffN,
  eFigure_HDiffP,
  eFigure_HDiffN,
  eFigure_DLL,
  eFigure_WithoutBank,
  eFigure_AllStandards,
  eFigure_SingleEnded,
  eFigure_NoStandard,
  // Sizes both kFigureNames and each reference array. A new figure goes before it and also needs a
  // name and a case in Measure.
  eFigureCount
};
// Indexed by TFigure and used only in failure messages. "37 standards" and "19 standards" name the
// kAllIOStandards and kSingleEndedIOStandards sets; the test near the end checks that the latter
// holds 19.
constexpr const char* kFigureNames[eFigureCount] = {
    "VREF", "clock-capable", "special", "input only", "diff. pos.", "diff. neg.", "h.s. diff. pos.",
    "h.s. diff. neg.", "DLL", "without bank", "37 standards", "19 standards", "no standard"};

// Banks is the comma-separated list in the form BanksOf produces: ascending numbers with no
// spaces.
struct TReferenceFigures {
  TDevicePinSet PinSet;
  std::array<std::int32_t, eFigureCount> Figures;
  const char* Banks;
};

// Reference figures of the original tables, in TFigure order.
const TReferenceFigures kReference[] = {
    {ePinSet_XC7A100TCS324, {12, 41, 66, 0, 100, 102, 0, 0, 40, 67, 202, 8, 114}, "0,14,15,16,34,35"},
    {ePinSet_XC7A100TFG484, {13, 49, 66, 0, 145, 145, 8, 8, 48, 120, 273, 11, 200}, "0,13,14,15,16,34,35,216"},
    {ePinSet_XC7A100TFG676,
     {14, 49, 66, 0, 160, 160, 16, 16, 48, 263, 288, 12, 376},
     "0,12,13,14,15,16,33,34,35,213,216"},
    {ePinSet_XC7A100TFT256, {9, 25, 66, 0, 82, 81, 0, 0, 24, 43, 163, 7, 86}, "0,14,15,34,35"},
    {ePinSet_XC7A200TFB676,
     {18, 74, 74, 1, 208, 208, 16, 16, 64, 163, 384, 16, 276},
     "0,12,13,14,15,16,33,34,35,213,216"},
    {ePinSet_XC7A200TFF1156,
     {22, 81, 66, 0, 272, 272, 32, 32, 80, 478, 480, 20, 656},
     "0,12,13,14,15,16,17,32,33,34,35,36,37,113,116,213,216"},
    {ePinSet_XC7A200TFB484, {13, 49, 66, 0, 137, 137, 0, 0, 48, 120, 274, 11, 199}, "0,13,14,15,16,34,35,216"},
    {ePinSet_XC7A200TSB484, {13, 54, 73, 0, 137, 137, 0, 0, 48, 120, 274, 2, 208}, "0,13,14,15,16,34,35,216"},
};

// Reference figures the vendor's package data cannot give. Meeting them would mean choosing
// balls the vendor files do not single out, so the tables keep what the files state and these
// figures are pinned at the value the files give.
struct TDeparture {
  TDevicePinSet PinSet;
  TFigure Figure;
  std::int32_t FromVendorData;
  const char* Why;
};
// Looked up by pin set and figure. A match replaces the reference figure as the expected value.
// For example, XC7A100TCS324 "special" expects 56 instead of 66, which is the 10 balls its Why
// text names.
const TDeparture kDepartures[] = {
    {ePinSet_XC7A100TCS324, eFigure_Special, 56, "10 further balls of the original are not named by the files"},
    {ePinSet_XC7A100TFG484, eFigure_Special, 56, "as above"},
    {ePinSet_XC7A100TFG484, eFigure_AllStandards, 274, "the one paired I/O ball without standards is not named"},
    {ePinSet_XC7A100TFG484, eFigure_NoStandard, 199, "the one paired I/O ball without standards is not named"},
    {ePinSet_XC7A100TFG676, eFigure_Special, 56, "as above"},
    {ePinSet_XC7A100TFT256, eFigure_Special, 56, "as above"},
    {ePinSet_XC7A200TFB676, eFigure_Special, 56, "18 further balls of the original are not named by the files"},
    {ePinSet_XC7A200TFB676, eFigure_CLK, 65, "8 banks of 8 clock pins plus EMCCLK; 9 further balls not named"},
    {ePinSet_XC7A200TFB676, eFigure_InputOnly, 0, "no vendor pin is input only"},
    {ePinSet_XC7A200TFF1156, eFigure_Special, 56, "as above"},
    {ePinSet_XC7A200TFB484, eFigure_Special, 56, "as above"},
    {ePinSet_XC7A200TSB484, eFigure_Special, 56, "17 further balls of the original are not named by the files"},
    {ePinSet_XC7A200TSB484, eFigure_CLK, 49, "same balls as FBG484; 5 further balls not named"},
    {ePinSet_XC7A200TSB484, eFigure_SingleEnded, 11, "the 9 single-ended balls without standards are not named"},
    {ePinSet_XC7A200TSB484, eFigure_NoStandard, 199, "the 9 single-ended balls without standards are not named"},
};

// The auto parameter makes this a function template, so any row predicate, including a lambda, can
// be passed. It counts the rows of Pins for which the predicate holds.
std::int32_t CountPins(const TPinSetParameters& set, auto predicate) {
  return static_cast<std::int32_t>(std::count_if(set.Pins.begin(), set.Pins.end(), predicate));
}

std::int32_t CountFlag(const TPinSetParameters& set, TPinOption option) {
  return CountPins(set, [option](const TPinParameters& p) { return HasPinOption(p.Options, option); });
}

// Maps each figure to a count over the rows. The three standards figures compare the whole set for
// equality, so a row with some other combination counts under none of them.
std::int32_t Measure(const TPinSetParameters& set, TFigure figure) {
  switch (figure) {
    case eFigure_VREF: return CountFlag(set, ePinOption_VREF);
    case eFigure_CLK: return CountFlag(set, ePinOption_CLK);
    case eFigure_Special: return CountFlag(set, ePinOption_Special);
    case eFigure_InputOnly: return CountFlag(set, ePinOption_InputOnly);
    case eFigure_DiffP: return CountFlag(set, ePinOption_DiffP);
    case eFigure_DiffN: return CountFlag(set, ePinOption_DiffN);
    case eFigure_HDiffP: return CountFlag(set, ePinOption_HDiffP);
    case eFigure_HDiffN: return CountFlag(set, ePinOption_HDiffN);
    case eFigure_DLL: return CountFlag(set, ePinOption_DLL);
    case eFigure_WithoutBank: return CountPins(set, [](const TPinParameters& p) { return p.Bank.empty(); });
    case eFigure_AllStandards:
      return CountPins(set, [](const TPinParameters& p) { return p.Standards == kAllIOStandards; });
    case eFigure_SingleEnded:
      return CountPins(set, [](const TPinParameters& p) { return p.Standards == kSingleEndedIOStandards; });
    case eFigure_NoStandard: return CountPins(set, [](const TPinParameters& p) { return p.Standards == 0; });
    case eFigureCount: break;
  }
  // Reached only for eFigureCount. -1 can never equal a real count.
  return -1;
}

// A linear search that returns the first departure for the pair, or nullptr when the reference
// figure stands.
const TDeparture* DepartureOf(TDevicePinSet pinSet, TFigure figure) {
  for (const TDeparture& d : kDepartures)
    if (d.PinSet == pinSet && d.Figure == figure) return &d;
  return nullptr;
}

// std::set removes repeated banks and orders them numerically, so 216 follows 35 rather than
// sorting as text. Pins without a bank are left out. A bank that does not parse becomes -1 and
// heads the list, so the comparison fails.
std::string BanksOf(const TPinSetParameters& set) {
  std::set<int> banks;
  for (const TPinParameters& p : set.Pins)
    if (!p.Bank.empty()) banks.insert(static_cast<int>(text::ParseInt(p.Bank).value_or(-1)));
  std::string out;
  for (int bank : banks) {
    if (!out.empty()) out += ',';
    out += std::to_string(bank);
  }
  return out;
}

// A linear search by ball name over the pin set's rows. Returns nullptr when the ball is absent.
const TPinParameters* FindPin(TDevicePinSet pinSet, std::string_view ball) {
  for (const TPinParameters& p : PinSetParameters(pinSet).Pins)
    if (p.PinNumber == ball) return &p;
  return nullptr;
}

// Treats each TPinOption as a bit position and ORs the bits together. For example, options 0 and 2
// give 1 | 4 = 5.
TPinOptions OptionsOf(std::initializer_list<TPinOption> options) {
  TPinOptions bits = 0;
  for (TPinOption o : options) bits = static_cast<TPinOptions>(bits | (1u << o));
  return bits;
}

class PinSetTest : public testing::TestWithParam<TPinSetCounts> {};

// Checks the header figures against kCounts and against the rows themselves: one row per pin, and
// as many IO-flagged rows as IOCount.
TEST_P(PinSetTest, CountsAreTheTabledOnes) {
  const TPinSetCounts& expected = GetParam();
  const TPinSetParameters& set = PinSetParameters(expected.PinSet);
  EXPECT_EQ(set.PinCount, expected.PinCount);
  EXPECT_EQ(set.IOCount, expected.IOCount);
  EXPECT_EQ(set.DiffCount, expected.DiffCount);
  EXPECT_EQ(set.HSpeedDiffCount, expected.HSpeedDiffCount);
  EXPECT_EQ(set.Standards, kAllIOStandards);
  // ASSERT stops this case on a size mismatch, before the flag count over those rows.
  ASSERT_EQ(set.Pins.size(), static_cast<std::size_t>(set.PinCount));
  EXPECT_LE(set.PinCount, 1156);
  EXPECT_EQ(CountFlag(set, ePinOption_IO), set.IOCount);
}

// Per-row rules: each ball appears once. ClkDiffN is always set, and the five listed flags never
// are. A pair flag goes with a pair id and nothing else does. High-speed pair rows are paired and
// not IO. Rows that are not IO carry no standards.
TEST_P(PinSetTest, FlagsThatHoldForEveryRow) {
  const TPinSetParameters& set = PinSetParameters(GetParam().PinSet);
  std::set<std::string_view> balls;
  for (const TPinParameters& p : set.Pins) {
    SCOPED_TRACE(std::string(p.PinNumber));
    // insert reports false in second when the ball is already in the set, which marks a duplicate.
    EXPECT_TRUE(balls.insert(p.PinNumber).second) << "ball listed twice";
    EXPECT_TRUE(HasPinOption(p.Options, ePinOption_ClkDiffN));
    for (TPinOption never : {ePinOption_DCIP, ePinOption_DCIN, ePinOption_TransmitDiff, ePinOption_ReceiveDiff,
                             ePinOption_ClkDiffP})
      EXPECT_FALSE(HasPinOption(p.Options, never)) << "flag " << never;
    EXPECT_TRUE(p.ClkDiffId.empty());
    const bool paired = HasPinOption(p.Options, ePinOption_DiffP) || HasPinOption(p.Options, ePinOption_DiffN);
    EXPECT_EQ(paired, !p.DiffId.empty());
    if (HasPinOption(p.Options, ePinOption_HDiffP) || HasPinOption(p.Options, ePinOption_HDiffN)) {
      EXPECT_TRUE(paired);
      EXPECT_FALSE(HasPinOption(p.Options, ePinOption_IO));
    }
    if (!HasPinOption(p.Options, ePinOption_IO)) {
      EXPECT_EQ(p.Standards, 0u);
    }
  }
}

TEST_P(PinSetTest, ReferenceFigures) {
  const TPinSetParameters& set = PinSetParameters(GetParam().PinSet);
  // Every pin set in kCounts has a row in kReference. The dereference relies on that.
  const auto& reference = *std::find_if(std::begin(kReference), std::end(kReference),
                                        [&](const TReferenceFigures& r) { return r.PinSet == GetParam().PinSet; });
  for (int f = 0; f < eFigureCount; ++f) {
    const auto figure = static_cast<TFigure>(f);
    const TDeparture* departure = DepartureOf(reference.PinSet, figure);
    // For XC7A200TFB676, CLK expects the departure value 65, while VREF keeps the reference value
    // 18.
    const std::int32_t expected = departure != nullptr ? departure->FromVendorData : reference.Figures[f];
    EXPECT_EQ(Measure(set, figure), expected)
        << kFigureNames[f] << (departure != nullptr ? std::string(" (departure: ") + departure->Why + ")" : "");
  }
  // Compared as text, so the reference string must match BanksOf's ordering and separators
  // exactly.
  EXPECT_EQ(BanksOf(set), reference.Banks);
}

INSTANTIATE_TEST_SUITE_P(AllPinSets, PinSetTest, testing::ValuesIn(kCounts),
                         [](const testing::TestParamInfo<TPinSetCounts>& info) { return info.param.Name; });

// One row as users read it from a board: its ball, bank text, pair id, flags and standards.
struct TTellingRow {
  TDevicePinSet PinSet;
  const char* Ball;
  const char* Bank;
  const char* Pair;
  std::initializer_list<TPinOption> Options;  // besides bit 14
  TIOStandardSet Standards;
};

// Spot checks a few rows: single-ended IO, paired IO, clock and DLL pins, a bank-0 pin, a pin
// without a bank, and a high-speed pair.
TEST(PinTablesTest, TellingRowsReadAsTabled) {
  const TTellingRow rows[] = {
      {ePinSet_XC7A100TCS324, "R11", "14", "", {ePinOption_IO}, kSingleEndedIOStandards},
      {ePinSet_XC7A100TCS324, "K17", "14", "1", {ePinOption_IO, ePinOption_Special, ePinOption_DiffP}, kAllIOStandards},
      {ePinSet_XC7A100TCS324, "K18", "14", "1", {ePinOption_IO, ePinOption_Special, ePinOption_DiffN}, kAllIOStandards},
      {ePinSet_XC7A100TCS324,
       "L16",
       "14",
       "3",
       {ePinOption_IO, ePinOption_CLK, ePinOption_Special, ePinOption_DiffN},
       kAllIOStandards},
      {ePinSet_XC7A100TCS324,
       "N15",
       "14",
       "11",
       {ePinOption_IO, ePinOption_CLK, ePinOption_DiffP, ePinOption_DLL},
       kAllIOStandards},
      {ePinSet_XC7A100TCS324,
       "N16",
       "14",
       "11",
       {ePinOption_IO, ePinOption_CLK, ePinOption_DiffN, ePinOption_DLL},
       kAllIOStandards},
      {ePinSet_XC7A100TCS324, "E11", "0", "", {}, 0},
      {ePinSet_XC7A100TCS324, "F8", "", "", {}, 0},
      {ePinSet_XC7A100TFG484, "B6", "216", "2", {ePinOption_DiffP, ePinOption_HDiffP}, 0},
      {ePinSet_XC7A100TFG484, "A6", "216", "2", {ePinOption_DiffN, ePinOption_HDiffN}, 0},
  };
  for (const TTellingRow& row : rows) {
    SCOPED_TRACE(row.Ball);
    const TPinParameters* pin = FindPin(row.PinSet, row.Ball);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->Bank, row.Bank);
    EXPECT_EQ(pin->DiffId, row.Pair);
    // Every row also carries ClkDiffN, so it is ORed into each expectation rather than listed in
    // every row.
    EXPECT_EQ(pin->Options, OptionsOf(row.Options) | OptionsOf({ePinOption_ClkDiffN}));
    EXPECT_EQ(pin->Standards, row.Standards);
  }
}

// Pins the row order: R11, K17, K18 lead the CS324 table.
TEST(PinTablesTest, TheFirstRowsOfTheCS324Table) {
  const auto pins = PinSetParameters(ePinSet_XC7A100TCS324).Pins;
  EXPECT_EQ(pins[0].PinNumber, "R11");
  EXPECT_EQ(pins[1].PinNumber, "K17");
  EXPECT_EQ(pins[2].PinNumber, "K18");
}

// The two XC7A200T 484-ball packages derive the same rows; one table serves both names.
TEST(PinTablesTest, TheTwoXC7A200T484BallPackagesShareOneTable) {
  const TPinSetParameters& fb = PinSetParameters(ePinSet_XC7A200TFB484);
  const TPinSetParameters& sb = PinSetParameters(ePinSet_XC7A200TSB484);
  // The two names have separate parameter records that point at the same row storage.
  EXPECT_NE(&fb, &sb);
  EXPECT_EQ(fb.Pins.data(), sb.Pins.data());
  EXPECT_EQ(fb.Pins.size(), sb.Pins.size());
}

TEST(PinTablesTest, SingleEndedStandardsAreTheNineteenFromHSTLI) {
  EXPECT_EQ(IOStandardSetCount(kSingleEndedIOStandards), 19);
  EXPECT_EQ(IOStandardOfSet(kSingleEndedIOStandards, 0)->ID(), sHSTLI);
  EXPECT_EQ(IOStandardOfSet(kSingleEndedIOStandards, 18)->ID(), sSSTL18II);
}

// FT256 has 256 rows, so valid indices run from 0 to 255. -1 and 256 both give nullptr.
TEST(PinTablesTest, RowLookupRejectsIndicesOutsideTheTable) {
  EXPECT_EQ(PinRow(ePinSet_XC7A100TFT256, -1), nullptr);
  EXPECT_EQ(PinRow(ePinSet_XC7A100TFT256, 256), nullptr);
  ASSERT_NE(PinRow(ePinSet_XC7A100TFT256, 255), nullptr);
}

}  // namespace
