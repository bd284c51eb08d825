// The page control: which sheet shows, how a person and the program change it, where the
// sheets sit.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "widgets/Form.h"
#include "widgets/PageControl.h"
#include "widgets/StdCtrls.h"

namespace widgets {
namespace {

class PageControlFixture : public ::testing::Test {
 protected:
  // Script is added first and so starts active. Each sheet holds a client-aligned memo, and
  // OnChange logs the index that is active after the change.
  PageControlFixture() {
    form.SetClientSize(566, 741);
    form.Show();
    pages.SetBounds(8, 480, 550, 200);
    script = &pages.AddPage("cxTabSheet_Cmd", "Script");
    commandLine = &pages.AddPage("cxTabSheet_Scr", "Command Line");
    script->Add<TMemo>("Memo_Cmd").SetAlign(TAlign::Client);
    commandLine->Add<TMemo>("Memo_Scr").SetAlign(TAlign::Client);
    pages.OnChange = [this](TControl&) { events.push_back("change:" + std::to_string(pages.ActivePageIndex())); };
  }
  TForm form{"Form_Options"};
  TPageControl& pages = form.Add<TPageControl>("cxPageControl_UserDefined");
  TTabSheet* script = nullptr;
  TTabSheet* commandLine = nullptr;
  std::vector<std::string> events;
};

// Only the active sheet shows, and the hidden sheet's children do not show either, though they
// still exist on the form.
TEST_F(PageControlFixture, FirstPageIsActiveAndOnlyTheActiveSheetShows) {
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  EXPECT_TRUE(script->Showing());
  EXPECT_FALSE(commandLine->Showing());
  EXPECT_FALSE(form.FindControl("Memo_Scr")->Showing());
}

// Every sheet takes the control's client rectangle below the tab strip. After a resize, the active
// sheet and its memo follow the new rectangle.
TEST_F(PageControlFixture, SheetsFillTheClientAreaBelowTheTabs) {
  const TRect client = pages.ClientRect();
  EXPECT_GE(client.Top, pages.TabHeight());
  EXPECT_EQ(script->Bounds(), client);
  pages.SetActivePageIndex(1);
  EXPECT_EQ(commandLine->Bounds(), client);
  pages.SetBounds(8, 480, 400, 150);
  EXPECT_EQ(commandLine->Bounds(), pages.ClientRect());
  EXPECT_EQ(commandLine->Children().front()->Width(), pages.ClientRect().Width);
}

TEST_F(PageControlFixture, TabsAtTheBottomLeaveTheSheetsAboveThem) {
  pages.SetTabPosition(TTabPosition::Bottom);
  EXPECT_LT(script->Bounds().Bottom(), pages.TabRects()[0].Top);
}

// OnChanging sees the old index 0 and OnChange sees the new index 1. Selecting the page that is
// already active runs neither handler.
TEST_F(PageControlFixture, PersonChoosingAPageRunsOnChangingThenOnChange) {
  pages.OnChanging = [this](TControl&, bool&) { events.push_back("changing:" + std::to_string(pages.ActivePageIndex())); };
  pages.SelectPage(1);
  pages.SelectPage(1);
  EXPECT_EQ(events, (std::vector<std::string>{"changing:0", "change:1"}));
  EXPECT_TRUE(commandLine->Showing());
  EXPECT_FALSE(script->Showing());
}

// When OnChanging clears allow, the page stays at 0 and OnChange does not run.
TEST_F(PageControlFixture, RefusedChangeKeepsThePage) {
  pages.OnChanging = [](TControl&, bool& allow) { allow = false; };
  pages.SelectPage(1);
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  EXPECT_TRUE(events.empty());
}

// Setting the index from code runs no handler. With two pages, index 2 throws out_of_range.
TEST_F(PageControlFixture, ProgramChangeRunsNoEvent) {
  pages.SetActivePageIndex(1);
  EXPECT_EQ(pages.ActivePage(), commandLine);
  EXPECT_TRUE(events.empty());
  EXPECT_THROW(pages.SetActivePageIndex(2), std::out_of_range);
}

// A hidden tab has a zero-width rectangle and cannot be selected by a person.
TEST_F(PageControlFixture, HiddenTabCannotBeChosenByAPerson) {
  commandLine->SetTabVisible(false);
  pages.SelectPage(1);
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  EXPECT_EQ(pages.TabRects()[1].Width, 0);
}

// Only a press inside a tab's rectangle changes the page. A press at (100, 150) lies inside the
// sheet area and does nothing.
TEST_F(PageControlFixture, ClickOnATabSelectsItsPage) {
  const TRect tab = pages.TabRects()[1];
  pages.MouseDown(TMouseButton::Left, 0, tab.Left + 2, tab.Top + 2);
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  pages.MouseDown(TMouseButton::Left, 0, 100, 150);  // inside the sheet: no change
  EXPECT_EQ(pages.ActivePageIndex(), 1);
}

// Ctrl+Tab needs the page control focused. With two pages it goes 0 to 1 and then wraps to 0,
// running OnChange each time.
TEST_F(PageControlFixture, CtrlTabMovesToTheNextPageAndWraps) {
  pages.SetFocus();
  form.PressKey(keys::Tab, ssCtrl);
  form.PressKey(keys::Tab, ssCtrl);
  EXPECT_EQ(events, (std::vector<std::string>{"change:1", "change:0"}));
}

// The argument is tried as a caption or as a number. Text matching no caption throws
// invalid_argument.
TEST_F(PageControlFixture, AutomationChoosesByNumberOrCaption) {
  EXPECT_TRUE(pages.Automate("page", "Command Line"));
  EXPECT_EQ(pages.ActivePageIndex(), 1);
  EXPECT_TRUE(pages.Automate("page", "0"));
  EXPECT_EQ(pages.ActivePageIndex(), 0);
  EXPECT_THROW(pages.Automate("page", "Options"), std::invalid_argument);
  EXPECT_NE(pages.DescribeState().find("page=0 tab=\"Script\""), std::string::npos);
}

// Deleting the active sheet removes it from the control and makes the remaining sheet active and
// showing.
TEST_F(PageControlFixture, RemovingTheActivePageShowsAnother) {
  delete script;
  EXPECT_EQ(pages.PageCount(), 1);
  EXPECT_EQ(pages.ActivePage(), commandLine);
  EXPECT_TRUE(commandLine->Showing());
}

// Adding a tab sheet anywhere but a page control throws and leaves the form with no children.
TEST(TabSheet, BelongsOnAPageControlOnly) {
  TForm form("Form");
  EXPECT_THROW(form.Add<TTabSheet>("Sheet"), std::invalid_argument);
  EXPECT_TRUE(form.Children().empty());
}

}  // namespace
}  // namespace widgets
