// The control tree and the form: layout, inherited appearance, input rules, tab order, window
// handles, the modal run.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "widgets/Form.h"
#include "widgets/StdCtrls.h"

namespace widgets {
namespace {

// The borderless form makes the client area exactly 200 x 100. Client is added first, so adding
// order does not decide the layout. Top (10) and Bottom (20) take the full width, leaving rows 10
// to 80. Left (30) and Right (40) share that 70-row band, at x 0 and x 160. Client gets x 30 and
// width 200 - 30 - 40 = 130.
TEST(Align, ChildrenShareTheClientAreaTopBottomLeftRightThenClient) {
  TForm form("Form");
  form.SetFormBorderStyle(TFormBorderStyle::None);
  form.SetClientSize(200, 100);
  auto& client = form.Add<TPanel>("Client");
  client.SetAlign(TAlign::Client);
  auto& top = form.Add<TPanel>("Top");
  top.SetHeight(10);
  top.SetAlign(TAlign::Top);
  auto& bottom = form.Add<TPanel>("Bottom");
  bottom.SetHeight(20);
  bottom.SetAlign(TAlign::Bottom);
  auto& left = form.Add<TPanel>("Left");
  left.SetWidth(30);
  left.SetAlign(TAlign::Left);
  auto& right = form.Add<TPanel>("Right");
  right.SetWidth(40);
  right.SetAlign(TAlign::Right);
  EXPECT_EQ(top.Bounds(), (TRect{0, 0, 200, 10}));
  EXPECT_EQ(bottom.Bounds(), (TRect{0, 80, 200, 20}));
  EXPECT_EQ(left.Bounds(), (TRect{0, 10, 30, 70}));
  EXPECT_EQ(right.Bounds(), (TRect{160, 10, 40, 70}));
  EXPECT_EQ(client.Bounds(), (TRect{30, 10, 130, 70}));

  // A hidden Top gives its 10 rows back, so Client starts at 0 and is 80 high.
  top.Hide();
  EXPECT_EQ(client.Bounds(), (TRect{30, 0, 130, 80}));
}

// Anchors is a bit mask of the ak flags. PrintTo gives each parameterised case a readable name.
struct AnchorCase {
  unsigned anchors;
  TRect expected;  // after the parent grows by 50 x 30 from 200 x 100
  friend void PrintTo(const AnchorCase& c, std::ostream* os) { *os << "anchors " << c.anchors; }
};

class Anchors : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(Anchors, AnchoredChildFollowsTheEdgesItIsAnchoredTo) {
  TPanel parent(nullptr, "Parent");
  // Without an outer bevel, the child's coordinates are not shifted by a border.
  parent.SetBevelOuter(TBevel::None);
  parent.SetBounds(0, 0, 200, 100);
  auto& child = parent.Add<TButton>("Child");
  child.SetBounds(10, 20, 50, 30);
  child.SetAnchors(GetParam().anchors);
  // The parent grows by 50 x 30. Right|Bottom moves the child to 10+50 and 20+30. Left|Top|Right
  // widens it to 100. Anchoring all four sides also makes it 30+30 = 60 high.
  parent.SetBounds(0, 0, 250, 130);
  EXPECT_EQ(child.Bounds(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Anchors,
                         ::testing::Values(AnchorCase{akLeft | akTop, {10, 20, 50, 30}},
                                           AnchorCase{akRight | akBottom, {60, 50, 50, 30}},
                                           AnchorCase{akLeft | akTop | akRight, {10, 20, 100, 30}},
                                           AnchorCase{akLeft | akTop | akRight | akBottom, {10, 20, 100, 60}}));

TEST(Appearance, ChildrenUseTheParentsFontAndColourUntilTheyHaveTheirOwn) {
  TForm form("Form");
  TFont font;
  font.Face = "Arial";
  font.PixelSize = 9;
  auto& panel = form.Add<TPanel>("Panel");
  auto& label = panel.Add<TLabel>("Label");
  // Font and colour are set after the children exist, yet still reach the label, so children
  // follow the parent until they get their own.
  form.SetFont(font);
  form.SetColor(Rgb(1, 2, 3));
  EXPECT_EQ(label.Font().Face, "Arial");
  EXPECT_TRUE(label.ParentFont());
  EXPECT_EQ(label.Color(), Rgb(1, 2, 3));
  TFont own = font;
  own.Style = fsBold;
  // The panel's bold font passes down to the label but does not reach the form above it.
  panel.SetFont(own);
  EXPECT_TRUE(label.Font().Bold());
  EXPECT_FALSE(form.Font().Bold());
}

// A hidden or disabled control, or one inside a hidden or disabled parent, takes no input.
struct InputCase {
  const char* what;
  bool formShown;
  bool panelVisible;
  bool panelEnabled;
  bool buttonEnabled;
  int expectedClicks;
  friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.what; }
};

class InputRules : public ::testing::TestWithParam<InputCase> {};

// Each case tries a click, a mouse press and a key press, each counting once. Only the fully
// showing and enabled case reaches 3, and the form must be shown even though nothing in it is
// hidden.
TEST_P(InputRules, OnlyAShowingEnabledControlRunsItsHandlers) {
  const InputCase& c = GetParam();
  TForm form("Form");
  if (c.formShown) form.Show();
  auto& panel = form.Add<TPanel>("Panel");
  panel.SetVisible(c.panelVisible);
  panel.SetEnabled(c.panelEnabled);
  auto& button = panel.Add<TButton>("Button");
  button.SetEnabled(c.buttonEnabled);
  int events = 0;
  button.OnClick = [&](TControl&) { ++events; };
  button.OnMouseDown = [&](TControl&, TMouseButton, unsigned, int, int) { ++events; };
  button.OnKeyDown = [&](TControl&, int&, unsigned) { ++events; };
  button.Click();
  button.MouseDown(TMouseButton::Left, 0, 1, 1);
  int key = 'A';
  button.KeyDown(key, 0);
  EXPECT_EQ(events, c.expectedClicks) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, InputRules,
                         ::testing::Values(InputCase{"showing and enabled", true, true, true, true, 3},
                                           InputCase{"form not shown", false, true, true, true, 0},
                                           InputCase{"parent hidden", true, false, true, true, 0},
                                           InputCase{"parent disabled", true, true, false, true, 0},
                                           InputCase{"disabled", true, true, true, false, 0}));

// The panel (order 0) takes no focus itself, so Tab goes into its Inner edit. Then it visits
// Second (1), skips the disabled box (2), reaches Last (3) and wraps back to Inner. Shift+Tab from
// Inner steps back to Last.
TEST(TabOrder, TabVisitsSiblingsByTabOrderDepthFirstAndSkipsWhatCannotFocus) {
  TForm form("Form");
  form.Show();
  auto& second = form.Add<TButton>("Second");
  second.SetTabOrder(1);
  auto& panel = form.Add<TPanel>("Panel");
  panel.SetTabOrder(0);
  auto& inner = panel.Add<TEdit>("Inner");
  auto& disabled = form.Add<TCheckBox>("Disabled");
  disabled.SetTabOrder(2);
  disabled.SetEnabled(false);
  auto& last = form.Add<TCheckBox>("Last");
  last.SetTabOrder(3);

  std::vector<std::string> visited;
  for (int i = 0; i < 4; ++i) {
    form.PressKey(keys::Tab);
    visited.push_back(form.ActiveControl()->Name());
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"Inner", "Second", "Last", "Inner"}));
  form.PressKey(keys::Tab, ssShift);
  EXPECT_EQ(form.ActiveControl(), &last);
  (void)inner;
}

// Hiding an ancestor of the focused control leaves the form with no active control.
TEST(TabOrder, HidingTheFocusedControlsParentTakesTheFocusAway) {
  TForm form("Form");
  form.Show();
  auto& panel = form.Add<TPanel>("Panel");
  auto& edit = panel.Add<TEdit>("Edit");
  edit.SetFocus();
  EXPECT_TRUE(edit.Focused());
  panel.Hide();
  EXPECT_EQ(form.ActiveControl(), nullptr);
}

// The handle is made on the first call and the same value is returned after that. It differs from
// the form's handle. FromHandle maps it back only until the control is deleted.
TEST(Handles, AreMadeOnFirstUseUniqueAndForgottenWithTheControl) {
  TForm form("Form");
  auto* button = new TButton(&form, "Button");
  const auto handle = button->Handle();
  EXPECT_EQ(button->Handle(), handle);
  EXPECT_NE(form.Handle(), handle);
  EXPECT_EQ(TControl::FromHandle(handle), button);
  delete button;
  EXPECT_EQ(TControl::FromHandle(handle), nullptr);
}

// The pump runs once per modal loop pass with Modal() true. On the third pass the OK button's
// modal result ends the loop. The form then returns mrOk, hides and leaves the modal state.
TEST(ShowModal, PumpDeliversTheClickOnOkAndTheFormHidesWithItsResult) {
  TForm form("Form_Dialog");
  auto& ok = form.Add<TButton>("Button_OK");
  ok.SetModalResult(mrOk);
  int pumped = 0;
  const int result = form.ShowModal([&] {
    ++pumped;
    EXPECT_TRUE(form.Modal());
    if (pumped == 3) ok.Click();
  });
  EXPECT_EQ(result, mrOk);
  EXPECT_EQ(pumped, 3);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(form.Modal());
}

// Escape presses the button marked Cancel, whose modal result becomes the return value.
TEST(ShowModal, EscapeOnTheCancelButtonEndsWithCancel) {
  TForm form("Form_Dialog");
  auto& cancel = form.Add<TButton>("Button_Cancel");
  cancel.SetModalResult(mrCancel);
  cancel.SetCancel(true);
  EXPECT_EQ(form.ShowModal([&] { form.PressKey(keys::Escape); }), mrCancel);
}

// OnCloseQuery refuses the first Close (asked becomes 1) and allows the second, so the pump runs
// twice. A dialog closed by Close rather than a button returns mrCancel.
TEST(ShowModal, RefusedCloseKeepsTheDialogOpen) {
  TForm form("Form_Dialog");
  int asked = 0;
  form.OnCloseQuery = [&](TForm&, bool& canClose) { canClose = ++asked > 1; };
  EXPECT_EQ(form.ShowModal([&] { form.Close(); }), mrCancel);
  EXPECT_EQ(asked, 2);
}

}  // namespace
}  // namespace widgets
