// The picture of a form with every kind of control, read back by structure: each control is a
// nested <svg> at its place with its class and name, and carries its texts.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "widgets/ExtCtrls.h"
#include "widgets/Form.h"
#include "widgets/InstrumentPanel.h"
#include "widgets/Menus.h"
#include "widgets/PageControl.h"
#include "widgets/StdCtrls.h"
#include "widgets/SvgCanvas.h"
#include "widgets/TreeList.h"

namespace widgets {
namespace {

// One dialog form holding every kind of control, rebuilt for each test and rendered on demand.
class Gallery : public ::testing::Test {
 protected:
  Gallery() {
    form.SetCaption("Options for Bitgen");
    // The dialog border gives the form a frame and caption, so its client area starts at
    // ClientOrigin and not at (0,0).
    form.SetFormBorderStyle(TFormBorderStyle::Dialog);
    form.SetClientSize(520, 420);
    form.Show();

    // Children of the rack are placed relative to the rack: the lamp's 300 is measured from the
    // rack's left edge.
    auto& rack = form.Add<TInstrumentBackground>("Panel_Main");
    rack.SetBounds(0, 0, 520, 60);
    rack.SetTitle("Discrete Device Controller");
    rack.SetJtagId(0);
    rack.SetPortId(0);
    auto& lamp = rack.Add<TLampCheckBox>("CheckBox_LEDProgrammed");
    lamp.SetBounds(300, 30, 14, 14);
    lamp.AssignChecked(true);
    auto& header = rack.Add<TLabel>("Header_DeviceActions");
    header.SetLeft(44);
    header.SetTop(27);
    header.SetCaption("DEVICE ACTIONS");

    auto& check = form.Add<TCheckBox>("Check_AdvancedMode");
    check.SetBounds(8, 70, 160, 17);
    check.SetCaption("Show Advanced Options");
    check.AssignChecked(true);
    auto& defaults = form.Add<TButton>("Button_Defaults");
    defaults.SetBounds(400, 68, 110, 23);
    defaults.SetCaption("&Reset To Defaults");
    defaults.SetEnabled(false);
    auto& edit = form.Add<TEdit>("Edit_TopDocumentFileName");
    edit.SetBounds(8, 96, 200, 21);
    edit.AssignText("top.SchDoc");
    auto& combo = form.Add<TComboBox>("ComboBox_PCBComponent");
    combo.SetBounds(216, 96, 150, 21);
    combo.SetItems({"U1 (Board.PrjPcb)", "U2"});
    combo.SetItemIndex(0);
    auto& split = form.Add<TSplitButton>("Button_BSDL");
    split.SetBounds(376, 96, 134, 21);
    split.SetCaption("BSDL Information");

    auto& pages = form.Add<TPageControl>("cxPageControl_UserDefined");
    pages.SetBounds(8, 124, 250, 120);
    // The first page added is the active one, so only Memo_Cmd is drawn until page 1 is activated.
    auto& script = pages.AddPage("cxTabSheet_Cmd", "Script");
    auto& memo = script.Add<TMemo>("Memo_Cmd");
    memo.SetAlign(TAlign::Client);
    memo.AssignLines({"-w", "-g StartUpClk:JtagClk"});
    pages.AddPage("cxTabSheet_Scr", "Command Line").Add<TMemo>("Memo_Scr").AssignText("bitgen -f top.ut");

    auto& section = form.Add<TCollapsibleSection>("CollapseSection_SchematicSymbol");
    section.SetBounds(266, 124, 244, 120);
    section.SetCaption("Schematic Symbol");
    auto& notFound = section.Add<TLabel>("Label_NotFound");
    notFound.SetCaption("Schematic symbol cannot be found");
    notFound.SetTop(4);

    // One band over two columns, with two nodes that each set a value in a different column.
    auto& list = form.Add<TTreeList>("PinList");
    list.SetBounds(8, 252, 502, 120);
    list.AddBand("From BSDL File For Device");
    list.AddColumn("Pin Name", 120);
    list.AddColumn("Pin Number", 80);
    list.AddNode().SetValue(0, "IO_L1P_T0_16");
    list.AddNode().SetValue(1, "P10");

    auto& ok = form.Add<TButton>("Button_OK");
    ok.SetBounds(350, 385, 75, 25);
    ok.SetCaption("OK");
    ok.SetDefault(true);
    auto& panel = form.Add<TPanel>("Panel_Status");
    panel.SetBounds(8, 385, 200, 25);
    panel.SetCaption("No Compatible Project Configurations Found");
    // A popup menu is drawn only while popped up.
    form.Add<TPopupMenu>("PopupMenu_Pins").Items().Add("Clear Selections");
  }

  // The document, parsed; fails the test when it is not well-formed.
  pugi::xml_node Parse() {
    // It renders again on each call so later state changes appear. Reloading the document
    // invalidates nodes from an earlier call, so a test switches to the new root after calling
    // Parse again.
    svg = RenderSvg(form);
    const pugi::xml_parse_result result = document.load_string(svg.c_str());
    EXPECT_TRUE(result) << result.description();
    return document.child("svg");
  }
  // Returns the first node in document order whose data-name matches, or an empty node that
  // converts to false.
  static pugi::xml_node ByName(pugi::xml_node root, const char* name) {
    return root.find_node([name](pugi::xml_node n) { return std::string(n.attribute("data-name").value()) == name; });
  }
  static std::vector<std::string> Texts(pugi::xml_node node) {
    std::vector<std::string> texts;
    // Collects the content of every text element below node, at any depth.
    for (pugi::xpath_node text : node.select_nodes(".//text")) texts.push_back(text.node().child_value());
    return texts;
  }
  static bool HasText(pugi::xml_node node, const std::string& wanted) {
    for (const std::string& text : Texts(node))
      if (text == wanted) return true;
    return false;
  }

  // Members are built in declaration order, so form exists before the constructor body adds to it.
  TForm form{"Form_Gallery"};
  std::string svg;
  pugi::xml_document document;
};

TEST_F(Gallery, EveryShownControlIsANestedViewportAtItsPlaceWithItsClass) {
  const pugi::xml_node root = Parse();
  const pugi::xml_node formNode = ByName(root, "Form_Gallery");
  ASSERT_TRUE(formNode);
  // The form's own viewport is as wide as the whole form, frame included.
  EXPECT_EQ(formNode.attribute("width").as_int(), form.Width());
  EXPECT_TRUE(HasText(formNode, "Options for Bitgen"));

  struct Expected {
    const char* name;
    const char* className;
  };
  // Direct children of the form are offset by the client origin, so each x and y equals that
  // origin plus the control's Left and Top.
  const TPoint client = form.ClientOrigin();
  for (const Expected& e : {Expected{"Check_AdvancedMode", "TCheckBox"}, Expected{"Button_Defaults", "TButton"},
                            Expected{"Edit_TopDocumentFileName", "TEdit"}, Expected{"ComboBox_PCBComponent", "TComboBox"},
                            Expected{"Button_BSDL", "TSplitButton"}, Expected{"cxPageControl_UserDefined", "TPageControl"},
                            Expected{"CollapseSection_SchematicSymbol", "TCollapsibleSection"},
                            Expected{"PinList", "TTreeList"}, Expected{"Button_OK", "TButton"},
                            Expected{"Panel_Status", "TPanel"}, Expected{"Panel_Main", "TInstrumentBackground"}}) {
    const pugi::xml_node node = ByName(root, e.name);
    ASSERT_TRUE(node) << e.name;
    const TControl& control = *form.FindControl(e.name);
    EXPECT_STREQ(node.attribute("class").value(), e.className) << e.name;
    // Each of these controls must be a direct child of the form's viewport, not nested deeper.
    EXPECT_EQ(node.parent(), formNode) << e.name;
    EXPECT_EQ(node.attribute("x").as_int(), client.X + control.Left()) << e.name;
    EXPECT_EQ(node.attribute("y").as_int(), client.Y + control.Top()) << e.name;
    EXPECT_EQ(node.attribute("width").as_int(), control.Width()) << e.name;
    EXPECT_EQ(node.attribute("height").as_int(), control.Height()) << e.name;
  }
}

TEST_F(Gallery, ChildrenNestInsideTheirParentsViewport) {
  const pugi::xml_node root = Parse();
  const pugi::xml_node lamp = ByName(root, "CheckBox_LEDProgrammed");
  ASSERT_TRUE(lamp);
  EXPECT_STREQ(lamp.parent().attribute("data-name").value(), "Panel_Main");
  // The lamp's x is 300, relative to its parent rack's viewport, not to the form.
  EXPECT_EQ(lamp.attribute("x").as_int(), 300);
  // A page's controls nest under the tab sheet's viewport, which is named after the sheet and not
  // the page control.
  EXPECT_STREQ(ByName(root, "Memo_Cmd").parent().attribute("data-name").value(), "cxTabSheet_Cmd");
}

TEST_F(Gallery, TextsAreShownAsAPersonReadsThem) {
  const pugi::xml_node root = Parse();
  // Captions are drawn as displayed, with the accelerator ampersand removed.
  EXPECT_TRUE(HasText(ByName(root, "Button_Defaults"), "Reset To Defaults"));
  EXPECT_TRUE(HasText(ByName(root, "Check_AdvancedMode"), "Show Advanced Options"));
  EXPECT_TRUE(HasText(ByName(root, "Edit_TopDocumentFileName"), "top.SchDoc"));
  EXPECT_TRUE(HasText(ByName(root, "ComboBox_PCBComponent"), "U1 (Board.PrjPcb)"));
  EXPECT_TRUE(HasText(ByName(root, "Memo_Cmd"), "-g StartUpClk:JtagClk"));
  const pugi::xml_node pages = ByName(root, "cxPageControl_UserDefined");
  EXPECT_TRUE(HasText(pages, "Script"));
  EXPECT_TRUE(HasText(pages, "Command Line"));
  const pugi::xml_node list = ByName(root, "PinList");
  for (const char* text : {"From BSDL File For Device", "Pin Name", "Pin Number", "IO_L1P_T0_16", "P10"})
    EXPECT_TRUE(HasText(list, text)) << text;
  EXPECT_TRUE(HasText(ByName(root, "Panel_Main"), "Discrete Device Controller"));
  EXPECT_TRUE(HasText(ByName(root, "Panel_Main"), "DEVICE ACTIONS"));
}

TEST_F(Gallery, HiddenThingsAreNotInThePictureAndStatesAreMarked) {
  const pugi::xml_node root = Parse();
  EXPECT_FALSE(ByName(root, "Memo_Scr"));        // on the page that is not active
  EXPECT_FALSE(ByName(root, "PopupMenu_Pins"));  // not popped up
  // Disabled controls are marked with data-enabled="false", and captions are also kept as
  // attributes.
  EXPECT_STREQ(ByName(root, "Button_Defaults").attribute("data-enabled").value(), "false");
  EXPECT_STREQ(ByName(root, "Check_AdvancedMode").attribute("data-caption").value(), "Show Advanced Options");

  // After switching to page 1 and collapsing the section, only the other page's memo is drawn, and
  // the section's label disappears.
  form.Find<TPageControl>("cxPageControl_UserDefined")->SetActivePageIndex(1);
  form.Find<TCollapsibleSection>("CollapseSection_SchematicSymbol")->SetExpanded(false);
  const pugi::xml_node after = Parse();
  EXPECT_TRUE(ByName(after, "Memo_Scr"));
  EXPECT_FALSE(ByName(after, "Memo_Cmd"));
  EXPECT_FALSE(ByName(after, "Label_NotFound"));
}

TEST_F(Gallery, PoppedUpMenuIsDrawnLastOnTopWithItsItems) {
  auto* menu = form.Find<TPopupMenu>("PopupMenu_Pins");
  menu->Popup(100, 100);
  const pugi::xml_node formNode = ByName(Parse(), "Form_Gallery");
  pugi::xml_node last;
  // The last svg child of the form is the popped-up menu, drawn after every control so it lies on
  // top.
  for (pugi::xml_node child : formNode.children("svg")) last = child;
  EXPECT_STREQ(last.attribute("data-name").value(), "PopupMenu_Pins");
  EXPECT_TRUE(HasText(last, "Clear Selections"));
}

}  // namespace
}  // namespace widgets
