// The standard controls driven through a person's actions and through the program's setters.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "widgets/Form.h"
#include "widgets/StdCtrls.h"
#include "widgets/SvgCanvas.h"

namespace widgets {
namespace {

// A shown form: controls on a hidden form ignore a person's actions.
class StandardControls : public ::testing::Test {
 protected:
  StandardControls() {
    // Showing the form is what lets simulated key presses and clicks reach its controls.
    form.SetClientSize(300, 200);
    form.Show();
  }
  TForm form{"Form_Test"};
  // Handler log that each test fills and compares in order.
  std::vector<std::string> events;
};

// ---- Captions ----

TEST(DisplayCaption, AmpersandsMarkAcceleratorsAndDoubledOnesShowOnce) {
  // A single ampersand is dropped, a doubled one shows as one, and a trailing lone one vanishes.
  EXPECT_EQ(DisplayCaption("&Reset To Defaults"), "Reset To Defaults");
  EXPECT_EQ(DisplayCaption("Compile && Download"), "Compile & Download");
  EXPECT_EQ(DisplayCaption("Reset From &Options"), "Reset From Options");
  EXPECT_EQ(DisplayCaption("trailing &"), "trailing ");
  // The accelerator is the character after a single ampersand, in lower case ('O' gives 'o'); with
  // only doubled ampersands it is 0.
  EXPECT_EQ(AcceleratorOf("Reset From &Options"), 'o');
  EXPECT_EQ(AcceleratorOf("Compile && Download"), 0);
}

TEST(QuotedState, LineBreaksAndQuotesStayOnOneLine) {
  // Both CRLF and LF become a backslash-n pair, and quotes are backslash-escaped. The result is
  // wrapped in quotes, so `a CR LF b LF c "d"` reads back as one quoted line.
  EXPECT_EQ(QuotedState("a\r\nb\nc \"d\""), "\"a\\nb\\nc \\\"d\\\"\"");
}

// ---- TButton ----

TEST_F(StandardControls, ButtonSetsTheFormsResultBeforeItsOnClickRuns) {
  auto& ok = form.Add<TButton>("Button_OK");
  // The modal result is stored on the form before OnClick runs, so the handler already sees mrOk.
  ok.SetModalResult(mrOk);
  int seen = -1;
  ok.OnClick = [&](TControl&) { seen = form.ModalResult(); };
  ok.Click();
  EXPECT_EQ(seen, mrOk);
  EXPECT_EQ(form.ModalResult(), mrOk);
}

TEST_F(StandardControls, ButtonWithoutModalResultLeavesTheFormsResult) {
  auto& apply = form.Add<TButton>("Button_Apply");
  // A button with no modal result leaves the form's result at mrNone.
  apply.Click();
  EXPECT_EQ(form.ModalResult(), mrNone);
}

TEST_F(StandardControls, EnterClicksTheDefaultButtonAndEscapeTheCancelButton) {
  auto& ok = form.Add<TButton>("Button_OK");
  auto& cancel = form.Add<TButton>("Button_Cancel");
  ok.SetDefault(true);
  cancel.SetCancel(true);
  ok.OnClick = [&](TControl&) { events.push_back("ok"); };
  cancel.OnClick = [&](TControl&) { events.push_back("cancel"); };
  // Enter goes to the default button and Escape to the cancel button, whichever control has focus.
  form.PressKey(keys::Enter);
  form.PressKey(keys::Escape);
  EXPECT_EQ(events, (std::vector<std::string>{"ok", "cancel"}));
}

TEST_F(StandardControls, DestroyedDefaultButtonIsForgottenByTheForm) {
  // Buttons created with the form as parent and then deleted must be removed from the form's
  // default and cancel slots. The key presses that follow must then reach no destroyed button.
  auto* ok = new TButton(&form, "Button_OK");
  ok->SetDefault(true);
  auto* cancel = new TButton(&form, "Button_Cancel");
  cancel->SetCancel(true);
  delete ok;
  delete cancel;
  EXPECT_EQ(form.DefaultButton(), nullptr);
  EXPECT_EQ(form.CancelButton(), nullptr);
  form.PressKey(keys::Enter);
  form.PressKey(keys::Escape);
}

TEST_F(StandardControls, SpaceOnTheFocusedButtonClicksIt) {
  auto& button = form.Add<TButton>("Button_Go");
  int clicks = 0;
  button.OnClick = [&](TControl&) { ++clicks; };
  // Space reaches only the focused button, so focus is set first.
  button.SetFocus();
  form.PressKey(keys::Space);
  EXPECT_EQ(clicks, 1);
}

// ---- TCheckBox ----

struct CheckCase {
  const char* what;
  // start is applied with AssignChecked and target with SetChecked, the path a person's tick
  // takes.
  bool start;
  bool target;
  bool enabled;
  bool readOnly;
  bool visible;
  bool expectChecked;
  int expectClicks;
};

// The parameterised suite reuses the shown-form fixture, so only the enabled, read-only and
// visible flags block a tick.
class CheckBoxTicks : public StandardControls, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckBoxTicks, StateChangesThenOnClickRunsOnlyWhenAPersonCanTick) {
  const CheckCase& c = GetParam();
  auto& box = form.Add<TCheckBox>("Check_AdvancedMode");
  box.AssignChecked(c.start);
  box.SetEnabled(c.enabled);
  box.SetReadOnly(c.readOnly);
  box.SetVisible(c.visible);
  int clicks = 0;
  // It starts at the opposite of target, so seeing target inside the handler proves the state
  // changed before OnClick ran.
  bool stateInHandler = !c.target;
  box.OnClick = [&](TControl&) {
    ++clicks;
    stateInHandler = box.Checked();
  };
  box.SetChecked(c.target);
  EXPECT_EQ(box.Checked(), c.expectChecked) << c.what;
  EXPECT_EQ(clicks, c.expectClicks) << c.what;
  if (clicks > 0) {
    EXPECT_EQ(stateInHandler, c.target) << c.what;
  }
}

// An unchanged state runs no click. Disabled, read-only and hidden boxes keep their start state
// and run none either.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckBoxTicks,
    ::testing::Values(CheckCase{"tick", false, true, true, false, true, true, 1},
                      CheckCase{"untick", true, false, true, false, true, false, 1},
                      CheckCase{"unchanged", true, true, true, false, true, true, 0},
                      CheckCase{"disabled", false, true, false, false, true, false, 0},
                      CheckCase{"read-only", false, true, true, true, true, false, 0},
                      CheckCase{"hidden", false, true, true, false, false, false, 0}));

TEST_F(StandardControls, CheckBoxClickAndSpaceToggleWhileAssignRunsNoEvent) {
  auto& box = form.Add<TCheckBox>("Check");
  int clicks = 0;
  box.OnClick = [&](TControl&) { ++clicks; };
  // AssignChecked runs no event. Click then toggles true to false, Space on the focused box
  // toggles back, and each toggle counts one click.
  box.AssignChecked(true);
  EXPECT_EQ(clicks, 0);
  box.Click();
  EXPECT_FALSE(box.Checked());
  box.SetFocus();
  form.PressKey(keys::Space);
  EXPECT_TRUE(box.Checked());
  EXPECT_EQ(clicks, 2);
}

TEST_F(StandardControls, CheckBoxAutomation) {
  auto& box = form.Add<TCheckBox>("Check");
  box.SetCaption("Show Advanced Options");
  // Automate returns true for an action the control knows and false for one it does not
  // ("choose"). It throws invalid_argument for a bad value of a known action.
  EXPECT_TRUE(box.Automate("check", "on"));
  EXPECT_TRUE(box.Checked());
  EXPECT_NE(box.DescribeState().find("checked=1"), std::string::npos);
  EXPECT_TRUE(box.Automate("check", "off"));
  EXPECT_FALSE(box.Checked());
  EXPECT_THROW(box.Automate("check", "maybe"), std::invalid_argument);
  EXPECT_FALSE(box.Automate("choose", "x"));
}

// ---- TEdit and TMemo ----

TEST_F(StandardControls, TypingAsksOnEditingFirstThenChangesTheTextThenRunsOnChange) {
  auto& edit = form.Add<TEdit>("Edit");
  // OnEditing runs first and still sees the old empty text; OnChange runs after with the new text.
  edit.OnEditing = [&](TControl&, bool&) { events.push_back("editing:" + edit.Text()); };
  edit.OnChange = [&](TControl&) { events.push_back("change:" + edit.Text()); };
  edit.SetText("abc");
  EXPECT_EQ(events, (std::vector<std::string>{"editing:", "change:abc"}));
}

TEST_F(StandardControls, RefusedEditLeavesTheTextAndRunsNoOnChange) {
  auto& edit = form.Add<TEdit>("Edit");
  edit.AssignText("kept");
  edit.OnEditing = [](TControl&, bool& allow) { allow = false; };
  int changes = 0;
  edit.OnChange = [&](TControl&) { ++changes; };
  // Both SetText and a typed key ask OnEditing, and the refusal stops each of them.
  edit.SetText("typed");
  char ch = 'x';
  edit.KeyPress(ch);
  EXPECT_EQ(edit.Text(), "kept");
  EXPECT_EQ(changes, 0);
}

TEST_F(StandardControls, ProgramTextRunsOnChangeButNeverOnEditing) {
  auto& edit = form.Add<TEdit>("Edit");
  int editing = 0;
  int changes = 0;
  edit.OnEditing = [&](TControl&, bool&) { ++editing; };
  edit.OnChange = [&](TControl&) { ++changes; };
  // AssignText runs OnChange only when the text differs, so the second identical assign counts
  // nothing; it never asks OnEditing.
  edit.AssignText("one");
  edit.AssignText("one");
  EXPECT_EQ(editing, 0);
  EXPECT_EQ(changes, 1);
}

TEST_F(StandardControls, ReadOnlyOrDisabledEditIgnoresTyping) {
  auto& readOnly = form.Add<TEdit>("Edit_ReadOnly");
  readOnly.SetReadOnly(true);
  auto& disabled = form.Add<TEdit>("Edit_Disabled");
  disabled.SetEnabled(false);
  for (TEdit* edit : {&readOnly, &disabled}) {
    edit->SetText("typed");
    // Typing is ignored by a read-only or disabled edit, so both stay empty.
    EXPECT_EQ(edit->Text(), "") << edit->Name();
  }
}

TEST_F(StandardControls, KeyPressesTypeAndBackspaceRemovesAWholeCharacter) {
  auto& edit = form.Add<TEdit>("Edit");
  edit.AssignText("a\xC3\xA9");  // "aé"
  char back = '\b';
  // Backspace removes the whole two-byte UTF-8 character, not just its last byte, leaving "a".
  edit.KeyPress(back);
  EXPECT_EQ(edit.Text(), "a");
  for (char ch : std::string("bc")) edit.KeyPress(ch);
  EXPECT_EQ(edit.Text(), "abc");
}

TEST_F(StandardControls, MemoKeepsItsLinesWithCarriageReturnLineFeed) {
  auto& memo = form.Add<TMemo>("Memo_Cmd");
  // LF, CRLF and a lone CR are all stored as CRLF, and a text ending in a break keeps one trailing
  // CRLF. Lines() does not report an empty line after it.
  memo.AssignText("-w\n-g StartUpClk:JtagClk\r\n-g DONE\r");
  EXPECT_EQ(memo.Text(), "-w\r\n-g StartUpClk:JtagClk\r\n-g DONE\r\n");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"-w", "-g StartUpClk:JtagClk", "-g DONE"}));
  // AssignLines ends every line, including the last, with CRLF and keeps empty lines in between.
  memo.AssignLines({"a", "", "b"});
  EXPECT_EQ(memo.Text(), "a\r\n\r\nb\r\n");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"a", "", "b"}));
}

TEST_F(StandardControls, EditorAutomationTypesTextWithLineBreaks) {
  auto& memo = form.Add<TMemo>("Memo_Scr");
  int editing = 0;
  memo.OnEditing = [&](TControl&, bool&) { ++editing; };
  // The escaped backslash-n in the action becomes a CRLF, with none added at the end. OnEditing is
  // asked once for the whole text, and DescribeState shows the break as backslash-n again.
  EXPECT_TRUE(memo.Automate("text", "bitgen -w\\nsecond line"));
  EXPECT_EQ(memo.Text(), "bitgen -w\r\nsecond line");
  EXPECT_EQ(editing, 1);
  EXPECT_NE(memo.DescribeState().find("text=\"bitgen -w\\nsecond line\""), std::string::npos);
}

TEST_F(StandardControls, MemoPaintsOnlyTheLinesThatFit) {
  auto& memo = form.Add<TMemo>("Memo");
  // Height is three text lines plus 4 pixels, room for exactly three lines.
  memo.SetBounds(0, 0, 200, 4 + 3 * TextHeight(memo.Font()));
  std::vector<std::string> lines;
  for (int i = 0; i < 100; ++i) lines.push_back("line " + std::to_string(i));
  memo.AssignLines(lines);
  memo.SetTopLine(10);
  const std::string svg = RenderSvg(memo);
  EXPECT_NE(svg.find(">line 10<"), std::string::npos);
  EXPECT_NE(svg.find(">line 12<"), std::string::npos);
  EXPECT_EQ(svg.find(">line 9<"), std::string::npos);
  EXPECT_EQ(svg.find(">line 13<"), std::string::npos);
}

TEST_F(StandardControls, EnterInAMemoDoesNotClickTheDefaultButton) {
  auto& memo = form.Add<TMemo>("Memo");
  auto& ok = form.Add<TButton>("Button_OK");
  ok.SetDefault(true);
  int clicks = 0;
  ok.OnClick = [&](TControl&) { ++clicks; };
  memo.SetFocus();
  // While a memo has focus, Enter stays in the memo and the default button is not clicked.
  form.PressKey(keys::Enter);
  EXPECT_EQ(clicks, 0);
}

// ---- TComboBox ----

class ComboFixture : public StandardControls {
 protected:
  ComboFixture() : combo(form.Add<TComboBox>("ComboBox_Clock")) {
    // Items are Unspecified 0, Cclk 1, UserClk 2 and JtagClk 3. The combo starts with no choice
    // and in the style that refuses typing.
    combo.SetItems({"Unspecified", "Cclk", "UserClk", "JtagClk"});
    combo.OnChange = [this](TControl&) { events.push_back("change:" + combo.Text()); };
  }
  TComboBox& combo;
};

TEST_F(ComboFixture, ChoosingAnItemRunsOnChangeOnlyWhenTheChoiceChanges) {
  // Index 3 picks JtagClk. Choosing it again by name runs nothing, and "cclk" matches Cclk
  // regardless of case, giving index 1.
  combo.ChooseItem(3);
  combo.ChooseItem("JtagClk");
  combo.ChooseItem("cclk");
  EXPECT_EQ(events, (std::vector<std::string>{"change:JtagClk", "change:Cclk"}));
  EXPECT_EQ(combo.ItemIndex(), 1);
}

TEST_F(ComboFixture, ProgramSelectionRunsNoEvent) {
  // SetItemIndex is the program's path: it runs no OnChange, -1 clears the text, and 4 is past the
  // last of four items.
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.Text(), "UserClk");
  combo.SetItemIndex(-1);
  EXPECT_EQ(combo.Text(), "");
  EXPECT_TRUE(events.empty());
  EXPECT_THROW(combo.SetItemIndex(4), std::out_of_range);
}

TEST_F(ComboFixture, ChoosingWhatIsNotInTheListIsAnError) {
  // A bad index is out_of_range and unknown text is invalid_argument, as is "#" followed by a
  // non-number in automation.
  EXPECT_THROW(combo.ChooseItem(7), std::out_of_range);
  EXPECT_THROW(combo.ChooseItem("Fast"), std::invalid_argument);
  EXPECT_THROW(combo.Automate("choose", "#x"), std::invalid_argument);
}

TEST_F(ComboFixture, AutomationChoosesByTextOrNumber) {
  EXPECT_TRUE(combo.Automate("choose", "UserClk"));
  // A leading '#' chooses by index, so "#0" picks Unspecified.
  EXPECT_TRUE(combo.Automate("choose", "#0"));
  EXPECT_EQ(events, (std::vector<std::string>{"change:UserClk", "change:Unspecified"}));
  EXPECT_NE(combo.DescribeState().find("item=\"Unspecified\""), std::string::npos);
}

TEST_F(ComboFixture, ArrowKeysChooseTheNeighbourAndStopAtTheEnds) {
  combo.SetItemIndex(2);
  combo.SetFocus();
  // From UserClk, Down moves to JtagClk. The second Down is at the end and runs nothing, and Up
  // returns to UserClk.
  form.PressKey(keys::Down);
  form.PressKey(keys::Down);
  form.PressKey(keys::Up);
  EXPECT_EQ(events, (std::vector<std::string>{"change:JtagClk", "change:UserClk"}));
}

TEST_F(ComboFixture, ListStyleTakesNoTypingAndDisabledListNoChoice) {
  // The default list style ignores typed text. When disabled, ChooseItem neither chooses nor
  // throws.
  combo.SetText("typed");
  EXPECT_EQ(combo.Text(), "");
  combo.SetEnabled(false);
  combo.ChooseItem(1);
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_TRUE(events.empty());
}

TEST_F(ComboFixture, DropDownStyleTakesTypingAndFindsAMatchingItem) {
  // In drop-down style any typed text is kept and runs OnChange. ItemIndex follows an item with
  // that text, or -1 when none matches.
  combo.SetStyle(TComboStyle::DropDown);
  combo.SetText("Fast");
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetText("Cclk");
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"change:Fast", "change:Cclk"}));
}

TEST_F(ComboFixture, ClickOpensTheListAndEscapeClosesItWithoutCancellingTheForm) {
  auto& cancel = form.Add<TButton>("Button_Cancel");
  cancel.SetCancel(true);
  cancel.SetModalResult(mrCancel);
  int drops = 0;
  combo.OnDropDown = [&](TControl&) { ++drops; };
  // The click opens the list and runs OnDropDown once. Escape then only closes the list, so the
  // cancel button does not set mrCancel.
  combo.MouseDown(TMouseButton::Left, 0, 5, 5);
  EXPECT_TRUE(combo.DroppedDown());
  form.PressKey(keys::Escape);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(form.ModalResult(), mrNone);
  EXPECT_EQ(drops, 1);
}

// ---- TLabel and TPanel ----

TEST_F(StandardControls, AutoSizedLabelTakesTheSizeOfItsText) {
  auto& label = form.Add<TLabel>("Label");
  label.SetCaption("Compile && Download");
  // An auto-sized label's width is that of the displayed caption, with the doubled ampersand shown
  // once. Its height is one text line, and a font change resizes it again.
  EXPECT_EQ(label.Width(), TextWidth("Compile & Download", label.Font()));
  EXPECT_EQ(label.Height(), TextHeight(label.Font()));
  TFont big = label.Font();
  big.PixelSize = 20;
  label.SetFont(big);
  EXPECT_EQ(label.Width(), TextWidth("Compile & Download", big));
}

TEST_F(StandardControls, RightAlignedAutoSizedLabelKeepsItsRightEdge) {
  auto& label = form.Add<TLabel>("Label");
  label.SetAutoSize(false);
  label.SetBounds(10, 0, 100, 14);
  label.SetAlignment(THorzAlign::Right);
  label.SetCaption("Reset");
  label.SetAutoSize(true);
  // With right alignment, turning AutoSize on shrinks the label from the left. The right edge
  // stays at 10 + 100 = 110.
  EXPECT_EQ(label.Left() + label.Width(), 110);
}

TEST_F(StandardControls, WordWrappedLabelBreaksAtBlanksAndGrowsInHeight) {
  auto& label = form.Add<TLabel>("Label");
  label.SetAutoSize(false);
  // Width fits "alpha beta" exactly, so "gamma" wraps to its own line and the newline breaks
  // before "epsilon". Three lines give three line heights.
  label.SetBounds(0, 0, TextWidth("alpha beta", label.Font()), 14);
  label.SetWordWrap(true);
  label.SetAutoSize(true);
  label.SetCaption("alpha beta gamma\nepsilon");
  EXPECT_EQ(label.DisplayLines(), (std::vector<std::string>{"alpha beta", "gamma", "epsilon"}));
  EXPECT_EQ(label.Height(), 3 * TextHeight(label.Font()));
}

TEST_F(StandardControls, BevelledPanelKeepsItsChildrenInsideTheBevel) {
  auto& panel = form.Add<TPanel>("Panel_Frame");
  panel.SetBounds(0, 0, 100, 50);
  auto& inner = panel.Add<TPanel>("Inner");
  inner.SetAlign(TAlign::Client);
  // The outer bevel takes one pixel on each side: the client child of a 100x50 panel gets 98x48 at
  // (1,1), and the full area once the bevel is off.
  EXPECT_EQ(inner.Bounds(), (TRect{1, 1, 98, 48}));
  panel.SetBevelOuter(TBevel::None);
  EXPECT_EQ(inner.Bounds(), (TRect{0, 0, 100, 50}));
}

}  // namespace
}  // namespace widgets
