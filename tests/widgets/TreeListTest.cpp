// The tree list: sorting by several columns, columns that hide and move, rows with children,
// selection by a person, and the cost of value updates and painting on a long list.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "widgets/Form.h"
#include "widgets/Menus.h"
#include "widgets/SvgCanvas.h"
#include "widgets/TreeList.h"

namespace widgets {
namespace {

// A pins list: three bands, a few columns, pins with boundary cells as children.
class PinList : public ::testing::Test {
 protected:
  // Builds four unsorted top-level pin rows under three bands: band 0 holds name (120 px),
  // direction (70) and the check column live (60); band 1 holds value (18) and number (70); band 2
  // holds port (100) and portDirection (70). Each test starts from this layout and row order.
  PinList() {
    form.SetFormBorderStyle(TFormBorderStyle::None);
    form.SetClientSize(800, 400);
    form.Show();
    list.SetBounds(0, 0, 800, 400);
    list.AddBand("From BSDL File For Device");
    list.AddBand("Linked By");
    list.AddBand("To: No Project");
    // Indices are read from the returned columns so tests can name columns by field. Only three
    // columns get a name, and the automation tests find them by it: Column_PinName,
    // Column_PinDirection and Column_PortDirection.
    name = list.AddColumn("Pin Name", 120, 0, "Column_PinName").Index;
    direction = list.AddColumn("Direction", 70, 0, "Column_PinDirection").Index;
    // The kind is set through the reference before the index is read, which makes the cells of
    // this column check cells that tests toggle.
    TTreeListColumn& liveColumn = list.AddColumn("Enable Live Update", 60, 0);
    liveColumn.Kind = TColumnKind::Check;
    live = liveColumn.Index;
    // The empty caption and unfilled cells leave this narrow column blank in every row.
    value = list.AddColumn("", 18, 1).Index;
    number = list.AddColumn("Pin Number", 70, 1).Index;
    port = list.AddColumn("Port Name", 100, 2).Index;
    portDirection = list.AddColumn("Direction", 70, 2, "Column_PortDirection").Index;
    // Two rows share "P10" and two have an empty port, so sorts by number and port must break
    // ties. Two rows are "inout" and two "in".
    Row("IO_L1P", "inout", "P10", "LED0");
    Row("IO_L2N", "inout", "P9", "");
    Row("TCK", "in", "A11", "");
    Row("IO_L3P", "in", "P10", "BTN0");
  }
  // Fills four text columns and sets live to "True". Value and portDirection stay unset. The node
  // is returned so tests can hang children on it.
  TTreeListNode& Row(const std::string& pin, const std::string& dir, const std::string& num, const std::string& portName) {
    TTreeListNode& node = list.AddNode();
    node.SetValue(name, pin);
    node.SetValue(direction, dir);
    node.SetValue(number, num);
    node.SetValue(port, portName);
    node.SetValue(live, "True");
    return node;
  }
  // Reads the displayed rows from top to bottom, so the result follows sort order and expansion,
  // not insertion order.
  std::vector<std::string> Shown(int column) const {
    std::vector<std::string> values;
    for (int r = 0; r < list.RowCount(); ++r) values.push_back(list.RowNode(r).Value(column));
    return values;
  }
  // The form is declared before the list because the list reference is initialised from form.Add.
  // Members are built in declaration order, so swapping them would use the form before it exists.
  TForm form{"Form_Pins"};
  TTreeList& list = form.Add<TTreeList>("PinList");
  int name = 0, direction = 0, live = 0, value = 0, number = 0, port = 0, portDirection = 0;
  // Handlers append here, so tests can check both the order and the number of events.
  std::vector<std::string> events;
};

// ---- Sorting ----

TEST_F(PinList, HeaderClickSortsByOneColumnAndAgainTurnsItRound) {
  // The first click sorts ascending. A second click on the same column flips it, and it stays a
  // single key whose flag true means descending.
  list.HeaderClick(name);
  EXPECT_EQ(Shown(name), (std::vector<std::string>{"IO_L1P", "IO_L2N", "IO_L3P", "TCK"}));
  list.HeaderClick(name);
  EXPECT_EQ(Shown(name), (std::vector<std::string>{"TCK", "IO_L3P", "IO_L2N", "IO_L1P"}));
  EXPECT_EQ(list.SortKeys(), (std::vector<TSortKey>{{name, true}}));
}

// "P9" sorts before "P10" because the digits are compared as numbers. A plain character comparison
// would put "P10" first. "A11" leads because its letter comes first.
TEST_F(PinList, NumbersInsideTextsSortByTheirValue) {
  list.HeaderClick(number);
  EXPECT_EQ(Shown(number), (std::vector<std::string>{"A11", "P9", "P10", "P10"}));
}

// Trace: direction ascending puts the "in" rows (TCK A11, IO_L3P P10) before the "inout" rows
// (IO_L1P P10, IO_L2N P9). Number then orders A11 before P10 and P9 before P10. Name descending is
// never reached as a tie-breaker, which gives TCK, IO_L3P, IO_L2N, IO_L1P.
TEST_F(PinList, ShiftClickSortsBySeveralColumnsInTheOrderClicked) {
  list.HeaderClick(direction);
  list.HeaderClick(number, ssShift);
  list.HeaderClick(name, ssShift);
  list.HeaderClick(name, ssShift);  // the third key turned round
  EXPECT_EQ(list.SortKeys(), (std::vector<TSortKey>{{direction, false}, {number, false}, {name, true}}));
  EXPECT_EQ(Shown(name), (std::vector<std::string>{"TCK", "IO_L3P", "IO_L2N", "IO_L1P"}));
  // Ctrl+click on a key column removes only that key and keeps the others in order.
  list.HeaderClick(number, ssCtrl);
  EXPECT_EQ(list.SortKeys(), (std::vector<TSortKey>{{direction, false}, {name, true}}));
}

// A click without modifiers drops every existing key and sorts ascending by the clicked column.
TEST_F(PinList, PlainClickReplacesASortBySeveralColumns) {
  list.SetSortKeys({{direction, false}, {name, false}});
  list.HeaderClick(port);
  EXPECT_EQ(list.SortKeys(), (std::vector<TSortKey>{{port, false}}));
}

// Children sort among themselves under their expanded parent: Cell 2, 7, 12 by number value. "AAA"
// is added inside BeginUpdate/EndUpdate and still lands first, so rows from a batch are placed by
// the sort.
TEST_F(PinList, SortOrdersChildrenUnderTheirParentAndRowsAddedInAnUpdateArriveSorted) {
  TTreeListNode& pin = list.TopLevelNode(0);
  for (const char* cell : {"Cell 12", "Cell 2", "Cell 7"}) pin.AddChild().SetValue(name, cell);
  pin.SetExpanded(true);
  list.SetSortKeys({{name, false}});
  list.BeginUpdate();
  Row("AAA", "in", "B1", "");
  list.EndUpdate();
  EXPECT_EQ(Shown(name), (std::vector<std::string>{"AAA", "IO_L1P", "Cell 2", "Cell 7", "Cell 12", "IO_L2N", "IO_L3P", "TCK"}));
}

// Row 0 ("IO_L1P", first by name) gets "ZZZ" but stays at row 0. Only Resort moves it to the last
// of the four rows.
TEST_F(PinList, ChangingAValueKeepsTheOrderUntilResort) {
  list.SetSortKeys({{name, false}});
  list.RowNode(0).SetValue(name, "ZZZ");
  EXPECT_EQ(list.RowNode(0).Value(name), "ZZZ");
  list.Resort();
  EXPECT_EQ(list.RowNode(3).Value(name), "ZZZ");
}

// A name or a caption selects the column, and a leading "-" asks for descending. Number appears
// twice among the clicks because descending is reached by clicking it again. Trace: the "in" rows
// give P10 before A11, the "inout" rows give P10 before P9. An unknown column throws.
TEST_F(PinList, SortAutomationClicksAsAPersonWould) {
  std::vector<int> clicked;
  list.OnColumnHeaderClick = [&](TTreeList&, int column) { clicked.push_back(column); };
  EXPECT_TRUE(list.Automate("sort", "Column_PinDirection, -Pin Number"));
  EXPECT_EQ(list.SortKeys(), (std::vector<TSortKey>{{direction, false}, {number, true}}));
  EXPECT_EQ(clicked, (std::vector<int>{direction, number, number}));
  EXPECT_EQ(Shown(number), (std::vector<std::string>{"P10", "A11", "P10", "P9"}));
  EXPECT_THROW(list.Automate("sort", "Voltage"), std::invalid_argument);
}

// ---- Columns ----

TEST_F(PinList, HiddenColumnLeavesTheDisplayAndItsBandNarrows) {
  // Direction sits in band 0, so hiding it narrows that band by its 70 px. Hit-testing follows the
  // new layout: the point just inside live's left edge maps to live.
  const int before = list.BandWidth(0);
  list.SetColumnVisible(direction, false);
  EXPECT_EQ(list.BandWidth(0), before - 70);
  EXPECT_EQ(list.DisplayedColumns(), (std::vector<int>{name, live, value, number, port, portDirection}));
  EXPECT_EQ(list.ColumnAt(list.ColumnLeft(live) + 1), live);
  EXPECT_TRUE(list.Automate("column-visible", "Column_PinDirection on"));
  EXPECT_EQ(list.DisplayedColumns().size(), 7u);
}

// Two columns share the caption "Direction". "Band/Caption" picks the one in band 2, and a bare
// caption gives the one in band 0. "#N" looks a column up by number. An unknown name returns -1
// instead of throwing.
TEST_F(PinList, EqualCaptionsAreToldApartByBandOrName) {
  EXPECT_EQ(list.FindColumn("To: No Project/Direction"), portDirection);
  EXPECT_EQ(list.FindColumn("Direction"), direction);
  EXPECT_EQ(list.FindColumn("#4"), number);
  EXPECT_EQ(list.FindColumn("Voltage"), -1);
}

// MoveColumn takes a column, a target band and a position in it. Moving port into band 1 changes
// its Band, and the display becomes band 0 (live, name, direction), band 1 (port, value, number),
// band 2 (portDirection). Row 0 still shows "LED0", so cell values follow the column and not its
// position.
TEST_F(PinList, MovedColumnTakesItsNewPlaceAndKeepsItsValues) {
  list.MoveColumn(live, 0, 0);
  EXPECT_EQ(list.DisplayedColumns().front(), live);
  EXPECT_EQ(list.ColumnPosition(name), 1);
  list.MoveColumn(port, 1, 0);
  EXPECT_EQ(list.Column(port).Band, 1);
  EXPECT_EQ(list.DisplayedColumns(), (std::vector<int>{live, name, direction, port, value, number, portDirection}));
  EXPECT_EQ(list.RowNode(0).Value(port), "LED0");
}

// headerY is the middle of the header strip above the rows. Releasing on a different header moves
// the pressed column to that place without sorting. Releasing 2 px from the press on the same
// header counts as a click and sorts ascending.
TEST_F(PinList, DraggingAHeaderOntoAnotherMovesItAndReleasingOnItselfSorts) {
  const int headerY = list.RowsTop() - list.HeaderHeight / 2;
  list.MouseDown(TMouseButton::Left, 0, list.ColumnLeft(direction) + 10, headerY);
  list.MouseUp(TMouseButton::Left, 0, list.ColumnLeft(name) + 10, headerY);
  EXPECT_EQ(list.ColumnPosition(direction), 0);
  EXPECT_TRUE(list.SortKeys().empty());
  list.MouseDown(TMouseButton::Left, 0, list.ColumnLeft(name) + 10, headerY);
  list.MouseUp(TMouseButton::Left, 0, list.ColumnLeft(name) + 12, headerY);
  EXPECT_EQ(list.SortKeys(), (std::vector<TSortKey>{{name, false}}));
}

// The press lands exactly on name's right border (left + 120). Dragging 30 px widens the column to
// 150, and a resize never sorts.
TEST_F(PinList, DraggingAHeaderEdgeSizesTheColumn) {
  const int headerY = list.RowsTop() - list.HeaderHeight / 2;
  const int edge = list.ColumnLeft(name) + 120;
  list.MouseDown(TMouseButton::Left, 0, edge, headerY);
  list.MouseMove(0, edge + 30, headerY);
  list.MouseUp(TMouseButton::Left, 0, edge + 30, headerY);
  EXPECT_EQ(list.Column(name).Width, 150);
  EXPECT_TRUE(list.SortKeys().empty());
}

// A right-click 5 px above the rows runs the hook with the column under the mouse and then pops up
// the assigned menu. hookColumn starts at -2, so a hook that never runs, or one given -1, both
// fail the check.
TEST_F(PinList, RightClickOnTheHeaderRunsTheHookAndPopsTheMenu) {
  auto& menu = form.Add<TPopupMenu>("PopupMenu_Columns");
  menu.Items().Add("Pin Name");
  list.HeaderPopupMenu = &menu;
  int hookColumn = -2;
  list.OnHeaderPopup = [&](TTreeList&, int column, int, int) { hookColumn = column; };
  list.MouseDown(TMouseButton::Right, 0, list.ColumnLeft(number) + 5, list.RowsTop() - 5);
  EXPECT_EQ(hookColumn, number);
  EXPECT_TRUE(menu.PoppedUp());
}

// ---- Rows and selection ----

TEST_F(PinList, CollapsedParentHidesItsChildrenFromTheRows) {
  // Children of a collapsed node get no row: the count stays 4 and RowIndex is -1. ExpandAll opens
  // the node and its descendants. The cell then follows its parent at row 2, and the grandchild at
  // row 3 has Level 2. Top-level nodes have a null Parent.
  TTreeListNode& pin = list.TopLevelNode(1);
  TTreeListNode& cell = pin.AddChild();
  cell.SetValue(name, "Cell 3");
  cell.AddChild().SetValue(name, "Control Cell 4");
  EXPECT_EQ(list.RowCount(), 4);
  EXPECT_EQ(cell.RowIndex(), -1);
  pin.ExpandAll();
  EXPECT_EQ(list.RowCount(), 6);
  EXPECT_EQ(cell.RowIndex(), 2);
  EXPECT_EQ(list.RowNode(3).Level(), 2);
  EXPECT_EQ(list.RowNode(3).Parent(), &cell);
  EXPECT_EQ(list.RowNode(3).Parent()->Parent(), &pin);
  EXPECT_EQ(pin.Parent(), nullptr);
}

// A left click 5 px into the first column of row 0 hits the expander. It expands the row without
// selecting anything. Automation "expand" with "0 off" collapses it again.
TEST_F(PinList, ClickOnTheExpanderTogglesTheRow) {
  TTreeListNode& pin = list.TopLevelNode(0);
  pin.AddChild().SetValue(name, "Cell 1");
  const int y = list.RowsTop() + list.RowHeight / 2;
  list.MouseDown(TMouseButton::Left, 0, list.ColumnLeft(name) + 5, y);
  EXPECT_TRUE(pin.Expanded());
  EXPECT_EQ(list.SelectionCount(), 0);
  EXPECT_TRUE(list.Automate("expand", "0 off"));
  EXPECT_FALSE(pin.Expanded());
}

// Trace of selection counts: a plain click selects row 1 (1). Ctrl adds row 3 (2). Shift extends
// from that anchor to row 0, giving rows 0–3 (4). Ctrl on selected row 2 deselects it (3). The
// focus still moves to row 2.
TEST_F(PinList, PlainCtrlAndShiftClicksSelectAsInAList) {
  list.OnSelectionChanged = [&](TTreeList&) { events.push_back(std::to_string(list.SelectionCount())); };
  const auto rowY = [&](int row) { return list.RowsTop() + row * list.RowHeight + 2; };
  const int x = list.ColumnLeft(number) + 5;
  list.MouseDown(TMouseButton::Left, 0, x, rowY(1));
  list.MouseDown(TMouseButton::Left, ssCtrl, x, rowY(3));
  list.MouseDown(TMouseButton::Left, ssShift, x, rowY(0));
  std::vector<int> rows;
  for (TTreeListNode* node : list.SelectedNodes()) rows.push_back(node->RowIndex());
  EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3}));
  list.MouseDown(TMouseButton::Left, ssCtrl, x, rowY(2));
  EXPECT_FALSE(list.RowNode(2).Selected());
  EXPECT_EQ(events, (std::vector<std::string>{"1", "2", "4", "3"}));
  EXPECT_EQ(list.FocusedNode(), &list.RowNode(2));
}

// Automation selects rows 2 and 0 and fires one change. SelectRows with the same set changes
// nothing, so no event is sent. SelectedNodes comes back in row order whatever order was given. A
// row past the end throws out_of_range. Two rows with MultiSelect off throw invalid_argument.
TEST_F(PinList, SelectRowsReplacesTheSelectionAndReportsOnlyAChange) {
  list.OnSelectionChanged = [&](TTreeList&) { events.push_back("changed"); };
  EXPECT_TRUE(list.Automate("select-rows", "2, 0"));
  list.SelectRows({0, 2});
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(list.SelectedNodes(), (std::vector<TTreeListNode*>{&list.RowNode(0), &list.RowNode(2)}));
  EXPECT_EQ(list.FocusedNode(), &list.RowNode(2));
  EXPECT_THROW(list.SelectRows({7}), std::out_of_range);
  list.MultiSelect = false;
  EXPECT_THROW(list.SelectRows({0, 1}), std::invalid_argument);
  EXPECT_NE(list.DescribeState().find("selected=\"0,2\""), std::string::npos);
}

// SetSelection and SetFocusedNode send no OnSelectionChanged. Deleting the focused, selected row
// drops it from the selection (2 to 1), clears the focus and removes its row, also without an
// event.
TEST_F(PinList, ProgramSelectionRunsNoEventAndDeletedRowsLeaveTheSelection) {
  list.OnSelectionChanged = [&](TTreeList&) { events.push_back("changed"); };
  list.SetSelection({&list.RowNode(1), &list.RowNode(3)});
  EXPECT_EQ(list.SelectionCount(), 2);
  list.SetFocusedNode(&list.RowNode(1));
  list.RowNode(1).Delete();
  EXPECT_EQ(list.SelectionCount(), 1);
  EXPECT_EQ(list.FocusedNode(), nullptr);
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_TRUE(events.empty());
}

// SelectRows({1}) sets the anchor at row 1. Two Shift+Down extend the selection to rows 1–3. A
// plain Up moves the focus from row 3 to row 2 and selects only that row.
TEST_F(PinList, ShiftArrowsExtendTheSelectionFromTheAnchor) {
  list.SelectRows({1});
  list.SetFocus();
  form.PressKey(keys::Down, ssShift);
  form.PressKey(keys::Down, ssShift);
  EXPECT_EQ(list.SelectionCount(), 3);
  form.PressKey(keys::Up);
  EXPECT_EQ(list.SelectionCount(), 1);
  EXPECT_EQ(list.FocusedNode(), &list.RowNode(2));
}

// The handler refuses row 1 and any node below the top level. Row 2 holds "None", which is neither
// True nor False, so it never toggles. Only rows 0 (by automation) and 3 (by mouse) flip from True
// to False, and each reports its new value.
TEST_F(PinList, CheckCellTogglesUnlessRefusedAndOnlyForTrueOrFalse) {
  list.RowNode(2).SetValue(live, "None");
  list.OnCheckEditing = [&](TTreeList&, TTreeListNode& node, int, bool& allow) { allow = node.Level() == 0 && &node != &list.RowNode(1); };
  list.OnCheckToggled = [&](TTreeList&, TTreeListNode& node, int column) { events.push_back(node.Value(column)); };
  EXPECT_TRUE(list.Automate("toggle", "0,Enable Live Update"));
  list.ToggleCheck(list.RowNode(1), live);
  list.ToggleCheck(list.RowNode(2), live);
  const int y = list.RowsTop() + 3 * list.RowHeight + 2;
  list.MouseDown(TMouseButton::Left, 0, list.ColumnLeft(live) + 5, y);
  EXPECT_EQ(events, (std::vector<std::string>{"False", "False"}));
  EXPECT_EQ(list.RowNode(1).Value(live), "True");
  EXPECT_EQ(list.RowNode(2).Value(live), "None");
}

// The handler greys the font of rows whose live cell is "False". The search matches the fill
// attribute right before a row's text, so only IO_L2N is drawn grey and IO_L1P keeps the default
// colour.
TEST_F(PinList, CellStyleHandlerPaintsARowGrey) {
  list.OnGetCellStyle = [&](TTreeList&, TTreeListNode& node, int, TFont& font, TColor&) {
    if (node.Value(live) == "False") font.Color = colors::GrayText;
  };
  list.RowNode(1).SetValue(live, "False");
  const std::string svg = RenderSvg(list);
  const std::string grey = "fill=\"" + ColorText(colors::GrayText) + "\" xml:space=\"preserve\">IO_L2N<";
  EXPECT_NE(svg.find(grey), std::string::npos);
  EXPECT_EQ(svg.find("fill=\"" + ColorText(colors::GrayText) + "\" xml:space=\"preserve\">IO_L1P<"), std::string::npos);
}

// ---- A long list ----

class LongList : public ::testing::Test {
 protected:
  // Each of the 1156 top-level rows gets one child and stays collapsed, so RowCount is 1156. The
  // adds are wrapped in BeginUpdate/EndUpdate as one batch.
  LongList() {
    form.SetFormBorderStyle(TFormBorderStyle::None);
    form.SetClientSize(600, 300);
    form.Show();
    list.SetBounds(0, 0, 600, 300);
    pin = list.AddColumn("Pin Name", 200).Index;
    value = list.AddColumn("Value", 60).Index;
    list.BeginUpdate();
    for (int i = 0; i < 1156; ++i) {
      TTreeListNode& node = list.AddNode();
      node.SetValue(pin, "PIN" + std::to_string(i));
      node.AddChild().SetValue(pin, "Cell " + std::to_string(i));
    }
    list.EndUpdate();
  }
  // Counts "<text" tags by resuming each search one character past the last match.
  static int TextCount(const std::string& svg) {
    int count = 0;
    for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) ++count;
    return count;
  }
  TForm form{"Form_Pins"};
  TTreeList& list = form.Add<TTreeList>("PinList");
  int pin = 0;
  int value = 0;
};

// Since fit is below 20, row 1030 lies beyond 1000 + 19 and must be off-screen. Row 999 is above
// the top row.
TEST_F(LongList, PaintingDrawsOnlyTheRowsThatFit) {
  const int fit = list.VisibleRowCount();
  ASSERT_GT(fit, 5);
  ASSERT_LT(fit, 20);
  list.SetTopRow(1000);
  const std::string svg = RenderSvg(list);
  EXPECT_NE(svg.find(">PIN1000<"), std::string::npos);
  EXPECT_EQ(svg.find(">PIN999<"), std::string::npos);
  EXPECT_EQ(svg.find(">PIN1030<"), std::string::npos);
  // One text per shown row and one per header: bounded by what fits, not by the 1156 rows.
  EXPECT_LE(TextCount(svg), fit + 1 + 2 + 1);
}

// A top row past the end is clamped to the last full page: 1156 minus the rows that fit. End moves
// the focus to the last row, 1155, and scrolls so that it lies within the visible rows.
TEST_F(LongList, ScrollingStopsAtTheLastFullPage) {
  list.SetTopRow(5000);
  EXPECT_EQ(list.TopRow(), list.RowCount() - list.VisibleRowCount());
  list.SelectRows({0});
  list.SetFocus();
  form.PressKey(keys::End);
  EXPECT_EQ(list.FocusedNode()->RowIndex(), 1155);
  EXPECT_GE(1155, list.TopRow());
  EXPECT_LT(1155, list.TopRow() + list.VisibleRowCount());
}

}  // namespace
}  // namespace widgets
