// The split button, lamp, collapsible section, splitter, pop-up menu and instrument panel.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "widgets/ExtCtrls.h"
#include "widgets/Form.h"
#include "widgets/InstrumentPanel.h"
#include "widgets/Menus.h"

namespace widgets {
namespace {

// Each test gets a shown, borderless 600 x 400 form, so coordinates match the client area
// directly. The events list is shared by the handlers.
class FurtherControls : public ::testing::Test {
 protected:
  FurtherControls() {
    form.SetFormBorderStyle(TFormBorderStyle::None);
    form.SetClientSize(600, 400);
    form.Show();
  }
  TForm form{"Form_Test"};
  std::vector<std::string> events;
};

// ---- TPopupMenu ----

class MenuFixture : public FurtherControls {
 protected:
  // Items are Enable at index 0, the separator at 1 and the Hide/Show Column submenu at 2. The
  // submenu holds two AutoCheck entries, both starting checked. Every handler logs its caption,
  // and the column entries also log their check state.
  MenuFixture() : menu(form.Add<TPopupMenu>("PopupMenu_Pins")) {
    auto& enable = menu.Items().Add("&Enable Selected");
    enable.OnClick = [this](TMenuItem& item) { events.push_back(item.Caption()); };
    menu.Items().AddSeparator();
    auto& columns = menu.Items().Add("Hide/Show Column...");
    for (const char* caption : {"Pin Name", "Pin Direction"}) {
      auto& entry = columns.Add(caption);
      entry.AutoCheck = true;
      entry.SetChecked(true);
      entry.OnClick = [this](TMenuItem& item) {
        events.push_back(item.Caption() + (item.Checked() ? " on" : " off"));
      };
    }
  }
  TPopupMenu& menu;
};

// The menu stays closed until Popup is called. It then runs OnPopup once, sits at the given point,
// and is moved to the end of the form's children so it is above a button added later.
TEST_F(MenuFixture, ClosedUntilItPopsUpAtThePointOnTopOfItsSiblings) {
  auto& later = form.Add<TButton>("Button_Later");
  EXPECT_FALSE(menu.PoppedUp());
  int popups = 0;
  menu.OnPopup = [&](TPopupMenu&) { ++popups; };
  menu.Popup(40, 50);
  EXPECT_TRUE(menu.PoppedUp());
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(menu.Left(), 40);
  EXPECT_EQ(menu.Top(), 50);
  EXPECT_EQ(form.Children().back(), &menu);
  EXPECT_GT(menu.Height(), 2 * 20);
  (void)later;
}

// Popping up 10 pixels from the right edge and 5 from the bottom still keeps the whole menu inside
// the 600 x 400 form.
TEST_F(MenuFixture, MenuNearTheEdgeStaysInsideTheForm) {
  menu.Popup(590, 395);
  EXPECT_LE(menu.Left() + menu.Width(), 600);
  EXPECT_LE(menu.Top() + menu.Height(), 400);
}

// The ">" path chooses a submenu entry. AutoCheck flips the mark before OnClick, so the handler
// sees "off". The caption is logged as stored, ampersand included.
TEST_F(MenuFixture, ChoosingClosesTheMenuTogglesAutoCheckThenRunsOnClick) {
  menu.Popup(0, 0);
  EXPECT_TRUE(menu.ChooseItem("Hide/Show Column...>Pin Name"));
  EXPECT_FALSE(menu.PoppedUp());
  EXPECT_TRUE(menu.ChooseItem("Enable Selected"));
  EXPECT_EQ(events, (std::vector<std::string>{"Pin Name off", "&Enable Selected"}));
}

// Index 0 is disabled, index 1 is the separator and the Pin Direction entry is hidden, so none run
// a handler. An unknown path throws invalid_argument and an index past the end throws
// out_of_range.
TEST_F(MenuFixture, DisabledHiddenAndSeparatorItemsCannotBeChosen) {
  menu.Items().Item(0).SetEnabled(false);
  EXPECT_FALSE(menu.ChooseItem(0));
  EXPECT_FALSE(menu.ChooseItem(1));  // the separator
  menu.Items().Item(2).SetVisible(false);
  EXPECT_FALSE(menu.ChooseItem("Hide/Show Column...>Pin Direction"));
  EXPECT_TRUE(events.empty());
  EXPECT_THROW(menu.ChooseItem("Rebuild"), std::invalid_argument);
  EXPECT_THROW(menu.ChooseItem(9), std::out_of_range);
}

// A press at y 5 falls in the first row, so it chooses Enable Selected.
TEST_F(MenuFixture, ClickOnAnItemRowChoosesIt) {
  menu.Popup(0, 0);
  menu.MouseDown(TMouseButton::Left, 0, 30, 5);
  EXPECT_EQ(events, (std::vector<std::string>{"&Enable Selected"}));
}

// Automation takes "x,y" for popup and a ">" path with spaces around the separator for choose. A
// single number is rejected. The closed state line lists the visible top-level captions without
// the ampersand or the separator.
TEST_F(MenuFixture, AutomationAndStateLine) {
  EXPECT_TRUE(menu.Automate("popup", "10,20"));
  EXPECT_NE(menu.DescribeState().find("popped"), std::string::npos);
  EXPECT_TRUE(menu.Automate("choose", "Hide/Show Column... > Pin Direction"));
  EXPECT_EQ(events, (std::vector<std::string>{"Pin Direction off"}));
  EXPECT_THROW(menu.Automate("popup", "10"), std::invalid_argument);
  EXPECT_NE(menu.DescribeState().find("closed items=\"Enable Selected|Hide/Show Column...\""), std::string::npos);
}

// PopupAt adds each origin on the way up: the panel at (100, 60), then the button at (10, 5), then
// the offset (0, 20). That gives (110, 85) on the form.
TEST_F(MenuFixture, PopupAtAControlPointLandsAtThatPointOfTheForm) {
  auto& panel = form.Add<TPanel>("Panel");
  panel.SetBevelOuter(TBevel::None);
  panel.SetBounds(100, 60, 200, 100);
  auto& button = panel.Add<TButton>("Button");
  button.SetBounds(10, 5, 80, 20);
  menu.PopupAt(button, 0, button.Height());
  EXPECT_EQ(menu.Left(), 110);
  EXPECT_EQ(menu.Top(), 85);
}

// ---- TSplitButton ----

TEST_F(FurtherControls, SplitButtonArrowPopsTheMenuAndTheRestClicks) {
  auto& button = form.Add<TSplitButton>("Button_BSDL");
  button.SetBounds(400, 10, 120, 22);
  auto& details = form.Add<TPopupMenu>("PopupMenu_Details");
  details.Items().Add("General");
  button.SetDropDownMenu(&details);
  button.OnClick = [&](TControl&) { events.push_back("click"); };
  button.OnDropDownClick = [&](TControl&) { events.push_back("drop"); };

  // x 119 is the last column of the 120-wide button, the arrow part. The menu drops below the
  // button at 10 + 22 = 32 and only OnDropDownClick runs. The press at x 20 logs nothing, since a
  // mouse press alone does not run OnClick.
  button.MouseDown(TMouseButton::Left, 0, 119, 10);
  EXPECT_TRUE(details.PoppedUp());
  EXPECT_EQ(details.Top(), 32);
  button.MouseDown(TMouseButton::Left, 0, 20, 10);  // not the arrow: no drop
  button.Click();
  EXPECT_TRUE(button.Automate("drop", ""));
  EXPECT_EQ(events, (std::vector<std::string>{"drop", "click", "drop"}));
}

// ---- TLampCheckBox ----

TEST_F(FurtherControls, ReadOnlyLampShowsTheProgramsStateButIgnoresAPerson) {
  // Read-only makes Click and SetChecked no-ops, so the lamp stays off. AssignChecked is the way
  // the program sets it, and the lamp then takes its on colour.
  auto& lamp = form.Add<TLampCheckBox>("CheckBox_LEDProgrammed");
  lamp.SetReadOnly(true);
  lamp.SetOnColor(colors::Lime);
  lamp.Click();
  lamp.SetChecked(true);
  EXPECT_FALSE(lamp.Checked());
  EXPECT_NE(lamp.LampColor(), colors::Lime);
  lamp.AssignChecked(true);
  EXPECT_EQ(lamp.LampColor(), colors::Lime);
}

// ---- TCollapsibleSection ----

class SectionFixture : public FurtherControls {
 protected:
  // Two top-aligned sections of 200 and 150 are stacked in a 321-wide preview panel. A
  // client-aligned panel fills the first section.
  SectionFixture() {
    preview.SetBevelOuter(TBevel::None);
    preview.SetBounds(0, 0, 321, 400);
    symbol.SetHeight(200);
    symbol.SetAlign(TAlign::Top);
    symbol.SetCaption("Schematic Symbol");
    footprint.SetHeight(150);
    footprint.SetAlign(TAlign::Top);
    content = &symbol.Add<TPanel>("Panel_NotFound");
    content->SetAlign(TAlign::Client);
  }
  TPanel& preview = form.Add<TPanel>("Panel_Preview");
  TCollapsibleSection& symbol = preview.Add<TCollapsibleSection>("CollapseSection_SchematicSymbol");
  TCollapsibleSection& footprint = preview.Add<TCollapsibleSection>("CollapseSection_PCBFootprint");
  TPanel* content = nullptr;
};

// The section's client area begins under its header, so the content is shifted down and shortened
// by the header height.
TEST_F(SectionFixture, ChildrenSitBelowTheHeader) {
  EXPECT_EQ(content->ScreenOrigin().Y, symbol.HeaderHeight());
  EXPECT_EQ(content->Height(), 200 - symbol.HeaderHeight());
}

// A click toggles the section. Collapsed, its height is just the header, the next section moves
// up, and the content stops showing while keeping its own Visible flag. Expanding restores 200 and
// moves the footprint section back.
TEST_F(SectionFixture, CollapsingShrinksToTheHeaderHidesTheChildrenAndMovesTheNextSectionUp) {
  symbol.OnCollapsed = [&](TControl&) { events.push_back("collapsed"); };
  symbol.OnExpanded = [&](TControl&) { events.push_back("expanded"); };
  symbol.Click();
  EXPECT_FALSE(symbol.Expanded());
  EXPECT_EQ(symbol.Height(), symbol.HeaderHeight());
  EXPECT_EQ(footprint.Top(), symbol.HeaderHeight());
  EXPECT_FALSE(content->Showing());
  EXPECT_TRUE(content->Visible());

  EXPECT_TRUE(symbol.Automate("expand", "on"));
  EXPECT_EQ(symbol.Height(), 200);
  EXPECT_EQ(footprint.Top(), 200);
  EXPECT_TRUE(content->Showing());
  EXPECT_EQ(events, (std::vector<std::string>{"collapsed", "expanded"}));
}

// SetExpanded runs neither event. Expanding again does not override a child the program hid
// itself.
TEST_F(SectionFixture, ChildHiddenByTheProgramStaysHiddenAfterExpanding) {
  symbol.SetExpanded(false);
  content->Hide();
  symbol.SetExpanded(true);
  EXPECT_FALSE(content->Showing());
  EXPECT_TRUE(events.empty());
}

// ---- TSplitter ----

struct SplitterCase {
  TAlign align;
  int dragX;
  int dragY;
  int expectedSize;
};

class SplitterDrag : public FurtherControls, public ::testing::WithParamInterface<SplitterCase> {};

// The neighbour and the splitter share an alignment, with the splitter added after it, and the
// list fills the rest. A Left or Bottom neighbour grows by the drag's sign, while a Right or Top
// one grows against it: Right 200 + 50 and Top 100 - 40. A drag of -500 stops at 30, and one of
// +900 stops at 600 - 4 - 30.
TEST_P(SplitterDrag, DraggingResizesTheNeighbourAndTheClientAreaFollows) {
  const SplitterCase& c = GetParam();
  auto& neighbour = form.Add<TPanel>("Panel_Preview");
  neighbour.SetBounds(0, 0, 200, 100);
  neighbour.SetAlign(c.align);
  auto& splitter = form.Add<TSplitter>("Splitter");
  splitter.SetAlign(c.align);
  auto& list = form.Add<TPanel>("Panel_List");
  list.SetAlign(TAlign::Client);
  ASSERT_EQ(splitter.Neighbour(), &neighbour);
  int moved = 0;
  splitter.OnMoved = [&](TControl&) { ++moved; };
  splitter.Drag(c.dragX, c.dragY);
  const bool horizontal = c.align == TAlign::Top || c.align == TAlign::Bottom;
  EXPECT_EQ(horizontal ? neighbour.Height() : neighbour.Width(), c.expectedSize);
  EXPECT_EQ(moved, 1);
  const int listSize = horizontal ? list.Height() : list.Width();
  EXPECT_EQ(listSize, (horizontal ? 400 : 600) - c.expectedSize - (horizontal ? splitter.Height() : splitter.Width()));
}

INSTANTIATE_TEST_SUITE_P(Cases, SplitterDrag,
                         ::testing::Values(SplitterCase{TAlign::Left, 50, 0, 250},
                                           SplitterCase{TAlign::Right, -50, 0, 250},
                                           SplitterCase{TAlign::Top, 0, -40, 60},
                                           SplitterCase{TAlign::Bottom, 0, 30, 70},
                                           SplitterCase{TAlign::Left, -500, 0, 30},
                                           SplitterCase{TAlign::Left, 900, 0, 600 - 4 - 30}));

// The drag argument is a distance added to the neighbour's size, so 100 becomes 125. A non-numeric
// argument throws invalid_argument.
TEST_F(FurtherControls, SplitterAutomationTakesTheDistance) {
  auto& neighbour = form.Add<TPanel>("Panel_Left");
  neighbour.SetWidth(100);
  neighbour.SetAlign(TAlign::Left);
  auto& splitter = form.Add<TSplitter>("Splitter");
  EXPECT_TRUE(splitter.Automate("drag", "25"));
  EXPECT_EQ(neighbour.Width(), 125);
  EXPECT_THROW(splitter.Automate("drag", "x"), std::invalid_argument);
}

// ---- TInstrumentBackground ----

TEST_F(FurtherControls, InstrumentPanelShowsItsDeviceFacts) {
  // A port of -1 is shown as "-" in the info text, while the state line keeps the raw -1.
  auto& panel = form.Add<TInstrumentBackground>("Panel_Main");
  panel.SetTitle("Discrete Device Controller");
  panel.SetJtagId(0);
  panel.SetPortId(-1);
  panel.SetCoreName("(XC7A100T )");
  EXPECT_EQ(panel.InfoText(), "JTAG ID: 0  Port: -  Core: (XC7A100T )");
  EXPECT_NE(panel.DescribeState().find("title=\"Discrete Device Controller\" jtag=0 port=-1"), std::string::npos);
}

}  // namespace
}  // namespace widgets
