// The options frame driven through its inspector rows as a person would: the row rules
// (Unspecified, defaults, pick items, spin bounds), the working values, the conditions that
// enable rows, the bold and silver drawing, the reset to defaults and the advanced switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ReferencedObject.h"
#include "hostsim/SimProject.h"
#include "options/FPGAOptionsFrame.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"
#include "widgets/Form.h"

namespace {

using options_editing::ConditionHolds;
using options_editing::WrappedHint;
using widgets::TInspectorRow;
using Strings = std::vector<std::string>;

// The section under which the project storage test keeps this set's values.
constexpr const char* kSection = "BitgenBitGen";

// A set whose first section holds only an advanced option, a start-up clock that enables the
// configuration rate, and an option conditioned on an option the set does not have.
class OptionsFrameTest : public testing_support::THostTest {
 protected:
  // Debug is added first, so the advanced-only Debugging category comes first. The rate's
  // condition is written in lower case "cclk", while the clock's value is "Cclk". The key file's
  // condition names an option that this set does not have.
  OptionsFrameTest() {
    Debug = Options.AddBooleanOption("Debugging", "Debug Bitstream", "DebugBitstream", "False", "");
    Debug->Advanced = true;
    Compress = Options.AddBooleanOption("General", "Compress", "Compress", "False", "");
    DesignName = Options.AddStringOption("General", "Design Name", "name", "top");
    Threads = Options.AddIntegerOption("General", "Threads", "mt", "2", "1", "4");
    Clock = Options.AddEnumOption("Startup Options", "FPGA Start-Up Clock", "StartupClk", "Cclk", "Cclk,JtagClk,UserClk");
    Rate = Options.AddEnumOption("Configuration Options", "Configuration Rate", "ConfigRate", "3", "3,6,9");
    Rate->Conditions = {"FPGA Start-Up Clock=cclk"};
    Key = Options.AddStringOption("General", "Key File", "keyfile", "");
    Key->Conditions = {"Encrypt Bitstream=True"};
    for (int i = 0; i < Options.GetOptionCount(); ++i)
      Options.GetOptionAt(i)->TemporaryValue = Options.GetOptionAt(i)->GetValue();
    // The frame fills a client area of 566 by 453, the panel size of the dialog.
    Form.SetClientSize(566, 453);
    // Every change the frame reports is appended to Changed, so tests can check which option was
    // changed and how many times.
    Frame = &Form.Add<TFPGAOptionsFrame>([this](TFPGAOption_Abstract* option) { Changed.push_back(option); });
    Frame->SetAlign(widgets::TAlign::Client);
    Form.Show();
  }

  // Builds the inspector rows from the set, with both string arguments left empty.
  void ShowRows() { Frame->SetState_Controls(&Options, "", ""); }
  // Throws instead of returning null, so a missing row fails the test with its caption.
  TInspectorRow& Row(const std::string& caption) {
    TInspectorRow* row = Frame->Inspector->FindRow(caption);
    if (row == nullptr) throw std::runtime_error("no row " + caption);
    return *row;
  }
  // Lists the captions of the visible category rows in display order.
  Strings Categories() const {
    Strings captions;
    for (const TInspectorRow* row : Frame->Inspector->VisibleRows())
      if (row->Category) captions.push_back(row->Caption);
    return captions;
  }
  // Bold value text marks a working value that differs from the option's default.
  bool DrawnBold(const std::string& caption) { return Frame->Inspector->ValueFont(Row(caption)).Bold(); }

  TFPGAOptions Options{"", ""};
  TFPGAOption_Boolean* Debug;
  TFPGAOption_Boolean* Compress;
  TFPGAOption_String* DesignName;
  TFPGAOption_Integer* Threads;
  TFPGAOption_Enum* Clock;
  TFPGAOption_Enum* Rate;
  TFPGAOption_String* Key;
  widgets::TForm Form{"Form"};
  TFPGAOptionsFrame* Frame;
  std::vector<TFPGAOption_Abstract*> Changed;
};

// The project has no values here. Pick rows get "Unspecified" before their values and show it,
// while text rows show their default. The integer option becomes a spin row bounded by its minimum
// 1 and maximum 4. Row and option point to each other through Tag and Data.
TEST_F(OptionsFrameTest, RowsShowUnspecifiedForPicksAndTheDefaultForOthersWhenTheProjectHasNoValue) {
  ShowRows();
  EXPECT_EQ(Row("Compress").Value, "Unspecified");
  EXPECT_EQ(Row("Compress").Items, (Strings{"Unspecified", "False", "True"}));
  EXPECT_EQ(Row("FPGA Start-Up Clock").Items, (Strings{"Unspecified", "Cclk", "JtagClk", "UserClk"}));
  EXPECT_TRUE(Row("FPGA Start-Up Clock").ItemsOnly);
  EXPECT_EQ(Row("Design Name").Value, "top");
  EXPECT_EQ(Row("Threads").Kind, widgets::TInspectorRowKind::Spin);
  EXPECT_EQ(Row("Threads").MinValue, 1);
  EXPECT_EQ(Row("Threads").MaxValue, 4);
  EXPECT_EQ(Frame->Inspector->DividerPos(), 275);
  EXPECT_EQ(Row("Compress").Tag, Compress);
  EXPECT_EQ(Compress->Data, &Row("Compress"));
  EXPECT_FALSE(DrawnBold("Design Name"));
}

// The storage starts empty, so nothing is loaded. After the controls are read back, unspecified
// picks are not stored, but the text row, which showed its default "top", is stored with that
// value.
TEST_F(OptionsFrameTest, OnOkAnUnspecifiedBooleanIsNotStoredAndAStringIsStoredWithItsDefault) {
  testing_support::TTempFolder folder;
  const auto storage = MakeObject<TSimProjectOptionsStorage>(Host.DeviceManager().LogPtr(), folder.Sub("project.ini"));
  const THostObject project(AsDispatchPtr(MakeObject<TSimProject>(Host.DeviceManager().LogPtr(), folder.Path(), storage)));
  Options.LoadFromProject(project, kSection);
  ShowRows();
  Frame->GetState_Controls();
  Options.SaveToProject(project, kSection);
  EXPECT_EQ(storage->Find(kSection, "Compress"), nullptr);
  EXPECT_EQ(storage->Find(kSection, "FPGA Start-Up Clock"), nullptr);
  ASSERT_NE(storage->Find(kSection, "Design Name"), nullptr);
  EXPECT_EQ(*storage->Find(kSection, "Design Name"), "top");
}

TEST_F(OptionsFrameTest, APickTakesEffectWithoutLeavingTheRow) {
  ShowRows();
  EXPECT_FALSE(Row("Configuration Rate").ReadOnly);
  // The pick is applied while the editor is still open. The change is reported once, for the
  // clock, and it turns off the rate's "=cclk" condition, so the rate row becomes read-only.
  Frame->Inspector->SelectRow(&Row("FPGA Start-Up Clock"));
  ASSERT_TRUE(Frame->Inspector->BeginEdit());
  Frame->Inspector->ChooseItem("JtagClk");
  EXPECT_TRUE(Frame->Inspector->Editing());
  EXPECT_EQ(Row("FPGA Start-Up Clock").Value, "JtagClk");
  EXPECT_EQ(Clock->GetValue(), "JtagClk");
  EXPECT_EQ(Changed, std::vector<TFPGAOption_Abstract*>{Clock});
  EXPECT_TRUE(DrawnBold("FPGA Start-Up Clock"));
  EXPECT_TRUE(Row("Configuration Rate").ReadOnly);
  EXPECT_FALSE(Rate->Enabled);
  // Choosing Unspecified again brings the default back: the rate is editable and nothing is bold.
  Frame->Inspector->ChooseItem("Unspecified");
  EXPECT_FALSE(Row("Configuration Rate").ReadOnly);
  EXPECT_FALSE(DrawnBold("FPGA Start-Up Clock"));
}

TEST_F(OptionsFrameTest, ATextRowKeepsItsWorkingValueAndDrawsBoldWhileItDiffersFromTheDefault) {
  ShowRows();
  // An automated set writes the working value and marks it active, and from then on GetValue
  // returns the working value.
  Frame->Inspector->Automate("set", "Design Name=core");
  EXPECT_EQ(DesignName->TemporaryValue, "core");
  EXPECT_TRUE(DesignName->TemporaryActive);
  EXPECT_EQ(DesignName->GetValue(), "core");
  EXPECT_TRUE(DrawnBold("Design Name"));
  Frame->Inspector->Automate("set", "Design Name=top");
  EXPECT_FALSE(DrawnBold("Design Name"));
  // The spin row clamps 9 to the maximum of 4 before storing it as the working value.
  Frame->Inspector->Automate("set", "Threads=9");
  EXPECT_EQ(Threads->TemporaryValue, "4");  // held to the option's bounds
}

// A condition on an option the set lacks never holds, so the row stays disabled. It is drawn
// silver, never bold, and setting it throws without touching the working value.
TEST_F(OptionsFrameTest, AConditionNamingAMissingOptionKeepsTheRowReadOnlyAndSilver) {
  ShowRows();
  EXPECT_FALSE(Key->Enabled);
  EXPECT_TRUE(Row("Key File").ReadOnly);
  const widgets::TFont caption = Frame->Inspector->CaptionFont(Row("Key File"));
  const widgets::TFont value = Frame->Inspector->ValueFont(Row("Key File"));
  EXPECT_EQ(caption.Color, widgets::colors::Silver);
  EXPECT_EQ(value.Color, widgets::colors::Silver);
  EXPECT_FALSE(value.Bold());
  EXPECT_THROW(Frame->Inspector->Automate("set", "Key File=x.nky"), std::invalid_argument);
  EXPECT_EQ(Key->TemporaryValue, "");
}

// Debug is changed while its row is visible and then hidden. The reset touches only the rows that
// are shown, so Debug keeps True. The change callback fires exactly once, with nullptr rather than
// an option.
TEST_F(OptionsFrameTest, ResetToDefaultsWithAdvancedHiddenLeavesTheHiddenOptionsAlone) {
  ShowRows();
  Frame->Inspector->Automate("set", "Debug Bitstream=True");
  Frame->Inspector->Automate("set", "Compress=True");
  Frame->Inspector->Automate("set", "Design Name=core");
  Frame->SetState_Advanced_Visible(false);
  Changed.clear();
  Frame->SetState_Default();
  EXPECT_EQ(Changed, std::vector<TFPGAOption_Abstract*>{nullptr});
  EXPECT_EQ(Row("Compress").Value, "Unspecified");
  EXPECT_EQ(Row("Design Name").Value, "top");
  EXPECT_EQ(Debug->TemporaryValue, "True");
  EXPECT_FALSE(Debug->TemporaryUnspecified);
  EXPECT_EQ(Frame->Inspector->FindRow("Debug Bitstream"), nullptr);
}

// Categories appear in the order their first option was added. Debugging holds only an advanced
// option, so hiding advanced options drops it, and showing them again puts it back first.
TEST_F(OptionsFrameTest, HidingAdvancedOptionsDropsEmptyCategoriesAndShowingThemRestoresTheOrderOfFirstUse) {
  ShowRows();
  const Strings all{"Debugging", "General", "Startup Options", "Configuration Options"};
  EXPECT_EQ(Categories(), all);
  Frame->SetState_Advanced_Visible(false);
  EXPECT_EQ(Categories(), (Strings{"General", "Startup Options", "Configuration Options"}));
  Frame->SetState_Advanced_Visible(true);
  EXPECT_EQ(Categories(), all);
  EXPECT_NE(Frame->Inspector->FindRow("Debug Bitstream"), nullptr);
}

// Reading the controls makes edited rows active. Choosing Unspecified leaves the clock inactive,
// so its value falls back to the default Cclk.
TEST_F(OptionsFrameTest, OkTurnsWorkingValuesIntoValues) {
  ShowRows();
  Frame->Inspector->Automate("set", "Compress=True");
  Frame->Inspector->Automate("set", "FPGA Start-Up Clock=Unspecified");
  Frame->GetState_Controls();
  EXPECT_TRUE(Compress->TemporaryActive);
  EXPECT_TRUE(Compress->IsSpecified());
  EXPECT_EQ(Compress->GetValue(), "True");
  EXPECT_FALSE(Clock->TemporaryActive);
  EXPECT_EQ(Clock->GetValue(), "Cclk");
}

// The line is 92 characters long, and the first blank past the 81st character is the 91st. The
// break goes right after that blank, giving the 90 a's, a blank, "\r\n" and then b.
TEST_F(OptionsFrameTest, RowHintsAreTheWrappedTooltips) {
  DesignName->ToolTip = std::string(90, 'a') + " b";
  ShowRows();
  EXPECT_EQ(Row("Design Name").Hint, std::string(90, 'a') + " \r\nb");
  EXPECT_TRUE(Frame->Inspector->ShowHint());
}

struct TConditionCase {
  const char* Condition;
  bool Holds;
};

// Inherits the frame fixture to get the set, and takes one condition and its expected result per
// run.
class ConditionTest : public OptionsFrameTest, public ::testing::WithParamInterface<TConditionCase> {};

// The start-up clock's working value is "JtagClk"; the rate's is "Unspecified", so its default.
TEST_P(ConditionTest, EqualsHoldsForTheSameValueAndNotEqualsForAnother) {
  Clock->TemporaryValue = "JtagClk";
  Rate->TemporaryValue = "Unspecified";
  EXPECT_EQ(ConditionHolds(Options, GetParam().Condition), GetParam().Holds) << GetParam().Condition;
}

// The cases show that names and values compare ignoring case and surrounding blanks, and that "!="
// inverts the test. An unspecified rate is compared by its default "3". A bare name without "="
// never holds, and a missing option fails both "=" and "!=".
INSTANTIATE_TEST_SUITE_P(Senses, ConditionTest,
                         ::testing::Values(TConditionCase{"FPGA Start-Up Clock=JtagClk", true},
                                           TConditionCase{" fpga start-up clock = JTAGCLK ", true},
                                           TConditionCase{"FPGA Start-Up Clock=Cclk", false},
                                           TConditionCase{"FPGA Start-Up Clock!=Cclk", true},
                                           TConditionCase{"FPGA Start-Up Clock!=jtagclk", false},
                                           TConditionCase{"Configuration Rate=3", true},
                                           TConditionCase{"FPGA Start-Up Clock", false},
                                           TConditionCase{"Encrypt Bitstream=True", false},
                                           TConditionCase{"Encrypt Bitstream!=True", false}));

// The text is "abcd " repeated 40 times, 200 characters in all. After the first break the count
// restarts at 86: the 81st character from there is the 166th, an "a", so the next blank after it
// is the 170th. The last 30 characters stay whole.
TEST(HintWrapTest, A200CharacterTooltipBreaksAfterTheFirstBlankPastEach81stCharacter) {
  std::string tooltip;
  while (tooltip.size() < 200) tooltip += "abcd ";  // blanks at every fifth character
  // The 81st character is an "a"; the first blank after it is the 85th.
  EXPECT_EQ(WrappedHint(tooltip), tooltip.substr(0, 85) + "\r\n" + tooltip.substr(85, 85) + "\r\n" + tooltip.substr(170));
}

// A newline restarts the count, so two 60-character lines stay as they are. A tab counts as a
// blank: one at the 82nd place gives a break. A blank at the 81st place itself gives none.
TEST(HintWrapTest, LineBreaksOfTheTooltipRestartTheCount) {
  const std::string tooltip = std::string(60, 'x') + "\n" + std::string(60, 'y') + " z";
  EXPECT_EQ(WrappedHint(tooltip), tooltip);
  EXPECT_EQ(WrappedHint(std::string(81, 'x') + "\ty"), std::string(81, 'x') + "\t\r\ny");
  EXPECT_EQ(WrappedHint(std::string(80, 'x') + " y"), std::string(80, 'x') + " y");
}

}  // namespace
