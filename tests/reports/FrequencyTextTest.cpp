// A period shown as the frequency it stands for.
#include <gtest/gtest.h>

#include <locale>
#include <ostream>
#include <string>

#include "flow/FrequencyText.h"

namespace {

// Period is the text passed to FrequencyText, and Frequency is the exact text it must return.
struct TCase {
  const char* Name;
  const char* Period;
  const char* Frequency;
};

// A failing case is named by its name rather than by its bytes.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

// 1000 / 8.123 ns is 123.1109..., which rounds to five significant digits as 123.11 and is written
// with three decimals as "123.110 MHz". 1000 / 6 gives "166.670". Microseconds give kHz, and
// milliseconds give Hz after two blanks so the unit fills three columns. Text that already names
// MHz, has a zero period or has no readable number before the unit is returned unchanged.
const TCase kCases[] = {
    {"NanosecondsGiveMHzWithFiveSignificantDigits", "8.123ns", "123.110 MHz"},
    {"WholeResultShowsThreeDecimals", "20ns", "50.000 MHz"},
    {"RoundsToFiveSignificantDigits", "6.000ns", "166.670 MHz"},
    {"FourDigitFrequencyKeepsOneSignificantDecimal", "0.123ns", "8130.100 MHz"},
    {"SmallFrequencyRoundsToTheThirdDecimal", "3000ns", "0.333 MHz"},
    {"UnitWithoutRegardToCase", "12.5 NS", "80.000 MHz"},
    {"TextAfterTheUnitIsIgnored", "12.424ns{1}", "80.489 MHz"},
    {"LeadingBlanksAreSkipped", "   5.342ns", "187.200 MHz"},
    {"MicrosecondsGiveKHz", "2.5 us", "400.000 kHz"},
    {"MillisecondsGiveHzAfterTwoBlanks", "4ms", "250.000  Hz"},
    {"NanosecondsWinOverLaterUnits", "1ns us", "1000.000 MHz"},
    {"MHzIsLeftAsItIs", "80MHz", "80MHz"},
    {"MHzAnywhereWinsOverAPeriodUnit", "10ns 100mhz", "10ns 100mhz"},
    {"ZeroPeriodIsLeftAsItIs", "0ns", "0ns"},
    {"NoNumberBeforeTheUnitIsLeftAsItIs", "ns", "ns"},
    {"UnreadableNumberIsLeftAsItIs", "PERIOD = 10ns", "PERIOD = 10ns"},
    {"CommaIsNoDecimalSeparator", "8,123ns", "8,123ns"},
    {"TextWithoutUnitIsLeftAsItIs", "TS_clk", "TS_clk"},
    {"EmptyTextStaysEmpty", "", ""},
};

// Each case only checks that FrequencyText returns the expected text for its period.
class FrequencyTextCase : public testing::TestWithParam<TCase> {};

TEST_P(FrequencyTextCase, GivesTheFrequencyText) {
  EXPECT_EQ(FrequencyText(GetParam().Period), GetParam().Frequency);
}

INSTANTIATE_TEST_SUITE_P(Periods, FrequencyTextCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) { return info.param.Name; });

// A user whose locale writes decimals with a comma still sees a point.
struct TCommaDecimals : std::numpunct<char> {
  // This facet makes the global locale write decimals with a comma.
  char do_decimal_point() const override { return ','; }
};

// The locale takes ownership of the new facet. The previous global locale is put back before the
// check, so a failure cannot leave the comma locale set for later tests.
TEST(FrequencyText, WritesAPointWhateverTheLocale) {
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new TCommaDecimals));
  const std::string frequency = FrequencyText("8.123ns");
  std::locale::global(previous);
  EXPECT_EQ(frequency, "123.110 MHz");
}

}  // namespace
