// The property inspector: rows as a tree, the in-place editor a person drives (refusals,
// change handler, posting), the kinds of rows and what they take, and the picture.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "widgets/Form.h"
#include "widgets/PropertyInspector.h"
#include "widgets/SvgCanvas.h"

namespace {

using widgets::TInspectorRow;
using widgets::TInspectorRowKind;
using widgets::TPropertyInspector;

// A shown form holding an inspector with one category and three rows of each kind.
class PropertyInspectorTest : public ::testing::Test {
 protected:
  // The Inspector reference is bound to a control the form creates, so Form must be declared
  // before Inspector. Members are built in declaration order, and swapping the two would add the
  // inspector to a form that does not yet exist.
  PropertyInspectorTest() : Inspector(Form.Add<TPropertyInspector>("Inspector")) {
    Form.SetClientSize(400, 200);
    Inspector.SetAlign(widgets::TAlign::Client);
    // A divider at 200 in a 400-wide client splits each row into a caption half and a value half.
    // The click at x=250 in the collapse test therefore lands in the value column.
    Inspector.SetDividerPos(200);
    // A null parent makes a top-level row. Category is set on it after adding, and the three rows
    // below hang from it.
    TInspectorRow& general = Inspector.AddRow(nullptr, TInspectorRowKind::Text, "General");
    general.Category = true;
    Name = &Inspector.AddRow(&general, TInspectorRowKind::Text, "Name");
    Name->Value = "top";
    Rate = &Inspector.AddRow(&general, TInspectorRowKind::Pick, "Rate");
    // With ItemsOnly, Rate takes only these texts. The row cases store "unspecified" as
    // "Unspecified", so matching ignores case, and they refuse "5".
    Rate->Items = {"Unspecified", "3", "6"};
    Rate->ItemsOnly = true;
    Rate->Value = "3";
    Count = &Inspector.AddRow(&general, TInspectorRowKind::Spin, "Count");
    // Count keeps its number within 1 to 8: the row cases store "99" as "8" and "-3" as "1".
    Count->MinValue = 1;
    Count->MaxValue = 8;
    Count->Value = "2";
    // Every handler records the caption with the editor's text at the moment it runs, not the
    // row's Value. This is how the tests can tell the typed text apart from the posted one.
    for (TInspectorRow* row : {Name, Rate, Count})
      row->OnChange = [this](TInspectorRow& changed) { Changes.push_back(changed.Caption + ":" + Inspector.EditText()); };
    // Expanding everything makes all four rows visible (the category and its three children),
    // which the collapse test counts on.
    Inspector.FullExpand();
    Form.Show();
  }

  widgets::TForm Form{"Form"};
  TPropertyInspector& Inspector;
  // Name, Rate and Count point at rows owned by the inspector. They are used only while those rows
  // exist, so no test reads them after Clear.
  TInspectorRow* Name;
  TInspectorRow* Rate;
  TInspectorRow* Count;
  // Log of OnChange calls in order, each entry written as "Caption:editor text".
  std::vector<std::string> Changes;
};

TEST_F(PropertyInspectorTest, TheChangeHandlerReadsTheEditorAndTheValueWaitsForThePost) {
  // SetEditText runs OnChange at once, but Value changes only when PostEditor runs. PostEditor
  // keeps the editor open, and moving to another row posts the newer text and closes the editor.
  Inspector.SelectRow(Name);
  ASSERT_TRUE(Inspector.BeginEdit());
  Inspector.SetEditText("core");
  EXPECT_EQ(Changes, std::vector<std::string>{"Name:core"});
  EXPECT_EQ(Name->Value, "top");
  Inspector.PostEditor();
  EXPECT_EQ(Name->Value, "core");
  EXPECT_TRUE(Inspector.Editing());
  // Leaving the row posts what was typed since.
  Inspector.SetEditText("core2");
  Inspector.SelectRow(Rate);
  EXPECT_EQ(Name->Value, "core2");
  EXPECT_FALSE(Inspector.Editing());
}

TEST_F(PropertyInspectorTest, ReadOnlyRowsAndRefusedEditsTakeNothing) {
  // A read-only row refuses automation with invalid_argument and keeps its value.
  Count->ReadOnly = true;
  EXPECT_THROW(Inspector.Automate("set", "Count=4"), std::invalid_argument);
  EXPECT_EQ(Count->Value, "2");
  std::vector<std::string> asked;
  // OnEditing is asked before an edit. Clearing allow refuses it, so Name's edit throws, leaves
  // "top" and runs no OnChange, while Rate is asked and accepted.
  Inspector.OnEditing = [&](const TInspectorRow& row, bool& allow) {
    asked.push_back(row.Caption);
    allow = row.Caption != "Name";
  };
  EXPECT_THROW(Inspector.Automate("set", "Name=x"), std::invalid_argument);
  EXPECT_EQ(Name->Value, "top");
  EXPECT_TRUE(Changes.empty());
  Inspector.Automate("set", "Rate=6");
  EXPECT_EQ(Rate->Value, "6");
  EXPECT_EQ(asked, (std::vector<std::string>{"Name", "Rate"}));
  // A category row is never edited.
  Inspector.SelectRow(Inspector.FindRow("General"));
  EXPECT_FALSE(Inspector.BeginEdit());
}

struct TRowTextCase {
  const char* Caption;
  const char* Typed;
  // Stored is the Value expected after a successful set.
  const char* Stored;  // nullptr: the row refuses the text
};

class RowTextTest : public PropertyInspectorTest, public ::testing::WithParamInterface<TRowTextCase> {};

TEST_P(RowTextTest, EachKindTakesItsOwnText) {
  // For a refused text the editor must end closed and the value unchanged; otherwise the row must
  // hold Stored, which may be a clamped or re-cased form of Typed.
  const TRowTextCase c = GetParam();
  const std::string before = Inspector.FindRow(c.Caption)->Value;
  const std::string action = std::string(c.Caption) + "=" + c.Typed;
  if (c.Stored == nullptr) {
    EXPECT_THROW(Inspector.Automate("set", action), std::invalid_argument);
    EXPECT_FALSE(Inspector.Editing());
    EXPECT_EQ(Inspector.FindRow(c.Caption)->Value, before);
  } else {
    Inspector.Automate("set", action);
    EXPECT_EQ(Inspector.FindRow(c.Caption)->Value, c.Stored);
  }
}

// Each case is one Automate("set", "Caption=Typed"). The Count case with empty text stores empty,
// so a blank spin value is accepted rather than clamped to 1.
INSTANTIATE_TEST_SUITE_P(Kinds, RowTextTest,
                         ::testing::Values(TRowTextCase{"Name", "any text", "any text"},
                                           TRowTextCase{"Rate", "unspecified", "Unspecified"},
                                           TRowTextCase{"Rate", "5", nullptr},
                                           TRowTextCase{"Count", "5", "5"},
                                           TRowTextCase{"Count", "99", "8"},
                                           TRowTextCase{"Count", "-3", "1"},
                                           TRowTextCase{"Count", "two", nullptr},
                                           TRowTextCase{"Count", "", ""}));

TEST_F(PropertyInspectorTest, CollapsedRowsHideTheirChildrenAndTheKeysWalkTheShownRows) {
  // Four visible rows: the category and its three children.
  EXPECT_EQ(Inspector.VisibleRows().size(), 4u);
  TInspectorRow* general = Inspector.FindRow("general");  // without regard to case
  ASSERT_NE(general, nullptr);
  // Clicking at (3,5) hits the first row's box, which collapses the category and leaves one
  // visible row.
  Inspector.MouseDown(widgets::TMouseButton::Left, 0, 3, 5);  // the [-] box of the category
  EXPECT_FALSE(general->Expanded);
  EXPECT_EQ(Inspector.VisibleRows().size(), 1u);
  Inspector.FullExpand();
  Inspector.SelectRow(Name);
  // Down moves the focus from Name to the next shown row, Rate.
  int key = widgets::keys::Down;
  Inspector.KeyDown(key, 0);
  EXPECT_EQ(Inspector.FocusedRow(), Rate);
  // A click on the value of a row opens its editor.
  Inspector.MouseDown(widgets::TMouseButton::Left, 0, 250, 3 * TPropertyInspector::kRowHeight + 4);
  EXPECT_EQ(Inspector.FocusedRow(), Count);
  EXPECT_TRUE(Inspector.Editing());
}

TEST_F(PropertyInspectorTest, ClearForgetsTheRowsAndTheEditor) {
  Inspector.SelectRow(Name);
  Inspector.BeginEdit();
  // Clear drops every row, the focus and the open editor.
  Inspector.Clear();
  EXPECT_TRUE(Inspector.Rows().empty());
  EXPECT_EQ(Inspector.FocusedRow(), nullptr);
  EXPECT_FALSE(Inspector.Editing());
  // With no editor open, setting edit text is a logic_error, not a silent no-op.
  EXPECT_THROW(Inspector.SetEditText("x"), std::logic_error);
}

TEST_F(PropertyInspectorTest, TheStateLineListsRowsWithHowTheyAreDrawn) {
  // The draw handler adjusts the value font per row, and DescribeState reports those changes as
  // "bold" or "silver" after the value.
  Inspector.OnDrawValue = [](const TInspectorRow& row, widgets::TFont& font) {
    if (row.Caption == "Rate") font.Style |= widgets::fsBold;
    if (row.Caption == "Count") font.Color = widgets::colors::Silver;
  };
  Count->ReadOnly = true;
  Inspector.SelectRow(Rate);
  // Category rows appear as category "caption" with no value. Other rows appear as row
  // "caption"="value", followed by their font marks and then read-only.
  EXPECT_EQ(Inspector.DescribeState(),
            "TPropertyInspector Inspector focused=\"Rate\" rows=[category \"General\"; row \"Name\"=\"top\"; "
            "row \"Rate\"=\"3\" bold; row \"Count\"=\"2\" silver read-only]");
}

// The texts of the inspector's picture with their font weight and colour.
struct TPaintedText {
  // The element's own text content.
  std::string Text;
  // X and Y come from the element's attributes; pugixml's as_int gives 0 when an attribute is
  // missing.
  int X;
  int Y;
  // True only when font-weight is exactly "bold".
  bool Bold;
  // The fill attribute as written, compared with ColorText of the expected colour.
  std::string Fill;
};

// Renders the control to SVG and parses it, failing the calling test if parsing fails. It then
// collects every text element at any depth, in document order.
std::vector<TPaintedText> PaintedTexts(widgets::TControl& control) {
  pugi::xml_document doc;
  const std::string svg = widgets::RenderSvg(control);
  EXPECT_TRUE(doc.load_string(svg.c_str()));
  std::vector<TPaintedText> texts;
  for (const pugi::xpath_node& node : doc.select_nodes("//text")) {
    const pugi::xml_node t = node.node();
    texts.push_back({t.child_value(), t.attribute("x").as_int(), t.attribute("y").as_int(),
                     std::string(t.attribute("font-weight").value()) == "bold", t.attribute("fill").value()});
  }
  return texts;
}

// Returns the first text whose content equals the wanted string exactly, or nullptr. The pointer
// stays valid only while the vector lives.
const TPaintedText* FindText(const std::vector<TPaintedText>& texts, const std::string& text) {
  for (const TPaintedText& t : texts)
    if (t.Text == text) return &t;
  return nullptr;
}

// Captions are drawn left of the divider and values right of it, both on the row's Y.
// OnDrawCaption and OnDrawValue change only the font of the part they are given.
TEST_F(PropertyInspectorTest, CaptionsAndValuesArePaintedBesideTheDividerInTheHandlersFonts) {
  Inspector.OnDrawCaption = [](const TInspectorRow& row, widgets::TFont& font) {
    if (row.Caption == "Name") font.Style |= widgets::fsBold;
  };
  Inspector.OnDrawValue = [](const TInspectorRow& row, widgets::TFont& font) {
    if (row.Caption == "Count") font.Color = widgets::colors::Silver;
  };
  const auto texts = PaintedTexts(Inspector);
  const TPaintedText* caption = FindText(texts, "Name");
  const TPaintedText* value = FindText(texts, "top");
  // "2" is Count's value; no other row shows that text.
  const TPaintedText* silver = FindText(texts, "2");
  ASSERT_TRUE(caption && value && silver && FindText(texts, "General"));
  EXPECT_TRUE(caption->Bold);
  EXPECT_FALSE(value->Bold);
  EXPECT_LT(caption->X, Inspector.DividerPos());
  EXPECT_GT(value->X, Inspector.DividerPos());
  EXPECT_EQ(caption->Y, value->Y);
  EXPECT_EQ(silver->Fill, widgets::ColorText(widgets::colors::Silver));
  // Count lies below Name, so its value is drawn lower.
  EXPECT_GT(silver->Y, value->Y);
}

TEST_F(PropertyInspectorTest, ARowChosenBelowTheLastShownOneScrollsIntoView) {
  // A client only three rows tall shows General, Name and Rate, and Count's caption is not
  // painted.
  Form.SetClientSize(400, 3 * TPropertyInspector::kRowHeight);
  EXPECT_FALSE(FindText(PaintedTexts(Inspector), "Count"));
  Inspector.Automate("select", "Count");
  // Selecting Count, the fourth row, scrolls by one: TopIndex becomes 1, rows 1 to 3 are shown and
  // General scrolls off the top.
  EXPECT_EQ(Inspector.TopIndex(), 1);
  const auto texts = PaintedTexts(Inspector);
  EXPECT_TRUE(FindText(texts, "Count"));
  EXPECT_FALSE(FindText(texts, "General"));
}

}  // namespace
