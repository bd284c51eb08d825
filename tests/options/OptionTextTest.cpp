// The text of one option (GetValueFor) and the value rules it builds on.
#include <gtest/gtest.h>

#include "options/FPGAOption.h"
#include "options/FPGAOptions.h"
#include "options/OptionText.h"

namespace {

using Strings = std::vector<std::string>;

// GetValue gives the stored value unless the working value is active. Once TemporaryUnspecified is
// set it gives the default instead.
TEST(OptionValueTest, WorkingValueIsInForceOnlyWhileActive) {
  TFPGAOption_String option("S", "Name", "n", "default");
  option.SetValue("stored");
  option.TemporaryValue = "working";
  EXPECT_EQ(option.GetValue(), "stored");
  option.TemporaryActive = true;
  EXPECT_EQ(option.GetValue(), "working");
  option.TemporaryUnspecified = true;
  EXPECT_EQ(option.GetValue(), "default");
  // Storing a value while the working value is active makes it the working value too.
  option.SetValue("typed");
  // Storing clears the unspecified mark, so the typed value is in force.
  EXPECT_FALSE(option.TemporaryUnspecified);
  EXPECT_EQ(option.TemporaryValue, "typed");
  EXPECT_EQ(option.GetValue(), "typed");
}

TEST(OptionValueTest, BooleanWithDisplayTextsReportsThem) {
  TFPGAOption_Boolean option("S", "Drive Done", "DriveDone", "False");
  // BooleanValues holds the false text, then the true text, and GetValue reports these instead of
  // False/True.
  option.BooleanValues = {"No", "Yes"};
  EXPECT_EQ(option.GetValue(), "No");
  EXPECT_FALSE(option.IsTrue());
  // "true" in lower case is accepted.
  option.SetValue("true");
  EXPECT_EQ(option.GetValue(), "Yes");
  EXPECT_TRUE(option.IsTrue());
  // GetValues joins the two display texts with a comma.
  EXPECT_EQ(option.GetValues(), "No,Yes");
}

// The project keeps what GetValue reports; loading it back must not turn "Yes" into "No".
TEST(OptionValueTest, BooleanDisplayTextReadsBackAsItself) {
  TFPGAOption_Boolean option("S", "Drive Done", "DriveDone", "False");
  option.BooleanValues = {"No", "Yes"};
  // A display text read back in any letter case sets the matching truth value.
  option.SetValue("yes");
  EXPECT_EQ(option.GetValue(), "Yes");
  EXPECT_TRUE(option.IsTrue());
  option.SetValue("No");
  EXPECT_EQ(option.GetValue(), "No");
  EXPECT_FALSE(option.IsTrue());
}

struct TCheckCase {
  TFPGAOptionKind Kind;
  const char* Text;
  bool Valid;
};

class CheckValueTest : public ::testing::TestWithParam<TCheckCase> {};

TEST_P(CheckValueTest, ReportsWhetherTheTextFitsTheKind) {
  TFPGAOptions set("", "");
  TFPGAOption_Abstract* option = nullptr;
  switch (GetParam().Kind) {
    case eFPGAOption_String:
      // Each Add call creates the option of that kind inside the set.
      option = set.AddStringOption("S", "o", "o", "");
      break;
    case eFPGAOption_Boolean:
      option = set.AddBooleanOption("S", "o", "o", "", "");
      break;
    case eFPGAOption_Enum:
      option = set.AddEnumOption("S", "o", "o", "", "std, high");
      break;
    case eFPGAOption_Integer:
      option = set.AddIntegerOption("S", "o", "o", "", "1", "100");
      break;
    case eFPGAOption_Real:
      option = set.AddRealOption("S", "o", "o", "", "0", "1");
      break;
  }
  // Every kind in the cases has a branch above, so the option is set before it is used here.
  EXPECT_EQ(option->CheckValue(GetParam().Text), GetParam().Valid) << GetParam().Text;
}

// Booleans take only true/false in any case, not "Yes". Enums ignore case. Integers need whole
// signed digits and reject "". Reals need a decimal point, not a comma, and accept "".
INSTANTIATE_TEST_SUITE_P(Kinds, CheckValueTest,
                         ::testing::Values(TCheckCase{eFPGAOption_String, "anything at all", true},
                                           TCheckCase{eFPGAOption_Boolean, "tRUE", true},
                                           TCheckCase{eFPGAOption_Boolean, "False", true},
                                           TCheckCase{eFPGAOption_Boolean, "Yes", false},
                                           TCheckCase{eFPGAOption_Enum, "HIGH", true},
                                           TCheckCase{eFPGAOption_Enum, "medium", false},
                                           TCheckCase{eFPGAOption_Integer, "-12", true},
                                           TCheckCase{eFPGAOption_Integer, "1.5", false},
                                           TCheckCase{eFPGAOption_Integer, "", false},
                                           TCheckCase{eFPGAOption_Real, "2.5", true},
                                           TCheckCase{eFPGAOption_Real, "2,5", false},
                                           TCheckCase{eFPGAOption_Real, "", true}));

TEST(OptionCopyTest, ReplicateKeepsClassAndTakesTheCurrentValueAsDefault) {
  TFPGAOptions set("", "");
  TFPGAOption_Enum* option = set.AddEnumOption("Sec", "Effort", "ol", "std", "std,high");
  option->SetValue("high");
  // Replicate builds a new object of the same class. The current value "high" becomes its default,
  // and it has no position until added to a set.
  const auto copy = option->Replicate();
  ASSERT_NE(dynamic_cast<TFPGAOption_Enum*>(copy.get()), nullptr);
  EXPECT_EQ(copy->Kind, eFPGAOption_Enum);
  EXPECT_EQ(copy->Section, "Sec");
  EXPECT_EQ(copy->Flag, "ol");
  EXPECT_EQ(copy->GetValue(), "high");
  EXPECT_EQ(copy->DefaultValue, "high");
  EXPECT_EQ(copy->Position, -1);  // not yet in a set
}

TEST(OptionCopyTest, CopyToCarriesListsBoundsAndPosition) {
  TFPGAOptions set("", "");
  TFPGAOption_Integer* source = set.AddIntegerOption("Sec", "Cost", "t", "1", "1", "100");
  source->ValidFamilies = {"!Spartan3"};
  source->Conditions = {"Effort=high"};
  source->SetValue("7");
  TFPGAOption_Integer target("", "", "", "");
  // CopyTo fills an existing object with the value, bounds, position, device lists and conditions
  // of the source.
  source->CopyTo(target);
  EXPECT_EQ(target.GetValue(), "7");
  EXPECT_EQ(target.GetMaxValue(), "100");
  EXPECT_EQ(target.Position, source->Position);
  EXPECT_EQ(target.ValidFamilies, Strings{"!Spartan3"});
  EXPECT_EQ(target.Conditions, Strings{"Effort=high"});
}

// ---- GetValueFor ----

TEST(OptionValueForTest, IntegerNeverStoredGivesNoCommandLineText) {
  // An integer gives no command-line text until WasLoaded marks it as stored, even though GetValue
  // already reports its default.
  TFPGAOption_Integer option("S", "Cost Table", "t", "1");
  EXPECT_EQ(option.GetValue(), "1");
  EXPECT_EQ(option.GetValueFor(false), "");
  option.WasLoaded = true;
  EXPECT_EQ(option.GetValueFor(false), "-t 1");
}

TEST(OptionValueForTest, BooleanDefaultTrueGivesItsSwitchUntilFalseIsStored) {
  // A boolean whose default is True gives its switch without being stored. A stored "False"
  // removes it, and "TRUE" in any case brings it back.
  TFPGAOption_Boolean option("S", "X", "x", "True");
  EXPECT_EQ(option.GetValueFor(false), "-x");
  option.SetValue("False");
  option.WasLoaded = true;
  EXPECT_EQ(option.GetValueFor(false), "");
  option.SetValue("TRUE");
  EXPECT_EQ(option.GetValueFor(false), "-x");
}

TEST(OptionValueForTest, BooleanPiecesAreMatchedAgainstTheDisplayText) {
  TFPGAOption_Boolean option("S", "Drive Done", "DriveDone", "False");
  // Piece ids are compared with the display text, so "Yes" matches and the "True" piece never
  // does.
  option.BooleanValues = {"No", "Yes"};
  option.Scripts.emplace_back("Yes", "-drive_done", false);
  option.Scripts.emplace_back("True", "-never", false);
  option.SetValue("True");
  option.WasLoaded = true;
  EXPECT_EQ(option.GetValueFor(false), "-drive_done");
}

TEST(OptionValueForTest, PiecesOfOneSideGiveNothingOnTheOther) {
  TFPGAOption_Integer option("S", "Threads", "mt", "2");
  // Commands pieces serve the command-file side (true), so the script side (false) gets nothing
  // from them.
  option.Commands.emplace_back("", "set_param general.maxThreads 2", true);
  option.WasLoaded = true;
  EXPECT_EQ(option.GetValueFor(true), "set_param general.maxThreads 2");
  EXPECT_EQ(option.GetValueFor(false), "");
}

struct TPiecesCase {
  const char* Name;
  bool Specified;
  const char* Value;
  const char* Expected;
};

class PiecesTest : public ::testing::TestWithParam<TPiecesCase> {};

// Pieces: "Normal" -> "-xe n", "Impossible" -> "-xe c", an unconditional "-extra", a default
// "-fallback" without id and a default "-last" with the id "Last".
TEST_P(PiecesTest, ChoosesPiecesByValueAndSpecification) {
  // Texts of chosen pieces are joined with no separator, so the leading space of " -extra" is what
  // sets it apart from the piece before it.
  TFPGAOption_Enum option("S", "Extra Effort", "xe", "None");
  option.Scripts = {{"Normal", "-xe n", false},
                    {"", " -extra", false},
                    {"Impossible", "-xe c", false},
                    {"", "-fallback", true},
                    {"Last", "-last", true}};
  option.SetValue(GetParam().Value);
  option.WasLoaded = GetParam().Specified;
  EXPECT_EQ(option.GetValueFor(false), GetParam().Expected);
}

// "normal" matches "Normal" in any case and adds the unconditional piece. The default piece whose
// id "Last" matches is appended, not substituted. An unspecified option takes only the last
// default piece, and an empty value gives nothing, not even the unconditional piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, PiecesTest,
    ::testing::Values(TPiecesCase{"MatchingIdAndUnconditional", true, "normal", "-xe n -extra"},
                      TPiecesCase{"MatchingDefaultWithIdAppends", true, "Last", " -extra-last"},
                      TPiecesCase{"UnspecifiedTakesTheLastDefault", false, "Normal", "-last"},
                      TPiecesCase{"EmptyValueGivesNothing", true, "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(OptionValueForTest, DefaultPieceWithoutIdStandsInWhenNothingMatched) {
  TFPGAOption_Enum option("S", "Start-Up Clock", "StartUpClk", "JtagClk");
  option.Commands = {{"Cclk", "-g StartUpClk:Cclk", false}, {"", "-g StartUpClk:JtagClk", true}};
  option.SetValue("UserClk");
  option.WasLoaded = true;
  // No piece id matches "UserClk", so the default piece without an id gives the text.
  EXPECT_EQ(option.GetValueFor(true), "-g StartUpClk:JtagClk");
}

// ---- the "#XX" escaping of project texts ----

struct TEscapeCase {
  const char* Plain;
  const char* Escaped;
};

class EscapeTest : public ::testing::TestWithParam<TEscapeCase> {};

TEST_P(EscapeTest, EscapesControlCharactersAndNumberSigns) {
  // Escaping and unescaping must invert each other in both directions.
  EXPECT_EQ(option_text::Escape(GetParam().Plain), GetParam().Escaped);
  EXPECT_EQ(option_text::Unescape(GetParam().Escaped), GetParam().Plain);
}

// Control characters and "#" become "#" plus two upper-case hex digits, so "#23" escapes to
// "#2323" and still reads back as "#23".
INSTANTIATE_TEST_SUITE_P(Texts, EscapeTest,
                         ::testing::Values(TEscapeCase{"a\r\nb", "a#0D#0Ab"}, TEscapeCase{"#", "#23"},
                                           TEscapeCase{"tab\there", "tab#09here"},
                                           TEscapeCase{"#23 stays", "#2323 stays"}, TEscapeCase{"", ""}));

TEST(EscapeTest, UnescapeKeepsANumberSignWithoutTwoHexDigits) {
  // A "#" followed by a non-hex character, by a single digit or by nothing is kept as it stands.
  EXPECT_EQ(option_text::Unescape("#G1 #4 #"), "#G1 #4 #");
  // Lower-case hex digits are accepted: "#4a" gives the byte 0x4A, "J".
  EXPECT_EQ(option_text::Unescape("#4a"), "J");
}

}  // namespace
