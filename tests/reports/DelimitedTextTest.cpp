// The tokeniser the report parsers split table rows and constraint records with.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/DelimitedText.h"

namespace {

using TTokens = std::vector<std::string>;

// Quote and Separator are passed to SplitDelimitedText as they stand, so a row can be split on any
// pair of characters.
struct TCase {
  const char* Name;
  std::string Text;
  char Quote;
  char Separator;
  TTokens Expected;
};

// A failing case is named by its name rather than by its bytes.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

// For example, in "a \"bcd" the quote is never closed, so the token runs to the end less its last
// character and gives "bc". A separator followed only by blanks adds no empty token, but a bare
// separator at the end does. The text stops at an embedded NUL even when the string goes on past
// it.
const TCase kCases[] = {
    {"BlanksSeparateTokens", "a b  c", '"', ',', {"a", "b", "c"}},
    {"LeadingAndTrailingBlanksAreSkipped", " \t a \t ", '"', ',', {"a"}},
    {"SeparatorSeparatesTokens", "a,b", '"', ',', {"a", "b"}},
    {"BlanksAroundTheSeparatorAreSkipped", "a , b", '"', ',', {"a", "b"}},
    {"TwoSeparatorsEncloseAnEmptyToken", "a||c", '"', '|', {"a", "", "c"}},
    {"SeparatorAfterBlankEnclosesAnEmptyToken", "a, ,b", '"', ',', {"a", "", "b"}},
    {"SeparatorAtTheEndAddsAnEmptyToken", "a,", '"', ',', {"a", ""}},
    {"SeparatorFollowedByBlanksAtTheEndAddsNone", "a, ", '"', ',', {"a"}},
    {"QuotedTokenKeepsItsBlanks", "\"x y\",z", '"', ',', {"x y", "z"}},
    {"DoubledQuoteInsideStandsForOne", "\"a\"\"b\"", '"', ',', {"a\"b"}},
    {"UnclosedQuoteTakesTheRestLessItsLastCharacter", "a \"bcd", '"', ',', {"a", "bc"}},
    {"LoneQuoteAtTheEndGivesAnEmptyToken", "a \"", '"', ',', {"a", ""}},
    {"QuoteInsideAPlainTokenIsKept", "a\"b c", '"', ',', {"a\"b", "c"}},
    {"EmptyTextGivesNoToken", "", '"', ',', {}},
    {"OnlyBlanksGiveNoToken", "   ", '"', ',', {}},
    {"TextEndsAtANul", std::string("a b\0c", 5), '"', ',', {"a", "b"}},
    {"ConstraintRecordFields", "clk|20ns||8.123ns", '"', '|', {"clk", "20ns", "", "8.123ns"}},
    {"RecordWithQuotedNameIsMoreThanFourFields", "NET \"clk\" PERIOD|10ns||5ns", '"', '|',
     {"NET", "clk", "PERIOD", "10ns", "", "5ns"}},
    // A constraint-table row quoted with "|": the best case and the error count come with the
    // bar that follows them.
    {"ConstraintTableRow",
     "|  TS_sys_clk_pin = PERIOD TIMEGRP \"sys_clk_ | SETUP       |     0.076ns|    12.424ns|       0|           0|",
     '|', ',',
     {"  TS_sys_clk_pin = PERIOD TIMEGRP \"sys_clk_ ", "SETUP", "     0.076ns", "12.424ns|", "0|", "0|"}},
};

// The cases are run as parameters, and each one is named by its Name field.
class DelimitedTextCase : public testing::TestWithParam<TCase> {};

TEST_P(DelimitedTextCase, SplitsIntoTokens) {
  EXPECT_EQ(SplitDelimitedText(GetParam().Text, GetParam().Quote, GetParam().Separator), GetParam().Expected);
}

// gtest requires each case name to be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, DelimitedTextCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) { return info.param.Name; });

}  // namespace
