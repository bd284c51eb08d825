// The picture of the hard device viewer, read back by structure: the strip at 724 x 129, the
// rack panel with its controls at their places, the lamps' colours and the texts shown.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "support/HostFixture.h"
#include "viewer/HardDeviceViewerForm.h"
#include "viewer/ViewerTestSupport.h"
#include "widgets/ExtCtrls.h"
#include "widgets/SvgCanvas.h"

namespace {

using namespace viewer_testing;

// Built as the driver builds the form, with driver state 1 so the reset lamp is lit, empty project
// details so the not-found status text shows, and the core information filled in before showing.
class HardDeviceViewerPicture : public testing_support::THostTest {
 protected:
  HardDeviceViewerPicture() {
    const auto log = Host.Client().LogPtr();
    Driver = MakeObject<TFakeDriver>(log);
    Driver->State = 1;
    Device = MakeObject<TSimQuillDevice>(log, AsDispatchPtr(Driver), 0);
    Form = std::make_unique<THardDeviceViewerForm>(
        AsDispatchPtr(Device), AsDispatchPtr(MakeObject<TFakeJTagDevice>(log, TComPtr<IDispatch>())));
    Form->SetState_Controls();
    Form->Display(AsDispatchPtr(Device));
    Form->SetProjectDetails("", "");
    Form->UpdateCoreInformation();
    Form->Show();
  }
  // The SVG text and parsed document are members because the returned node points into Document; a
  // later Parse replaces both.
  pugi::xml_node Parse() {
    Svg = widgets::RenderSvg(*Form);
    const pugi::xml_parse_result result = Document.load_string(Svg.c_str());
    EXPECT_TRUE(result) << result.description();
    return Document.child("svg");
  }
  // Returns the first node in document order whose data-name matches, or an empty node when none
  // does, which the ASSERT_TRUE checks catch.
  static pugi::xml_node ByName(pugi::xml_node root, const char* name) {
    return root.find_node([name](pugi::xml_node n) { return std::string(n.attribute("data-name").value()) == name; });
  }
  // Looks at every text element below the node and needs an exact match of its content.
  static bool HasText(pugi::xml_node node, const std::string& wanted) {
    for (pugi::xpath_node text : node.select_nodes(".//text"))
      if (text.node().child_value() == wanted) return true;
    return false;
  }

  TComPtr<TFakeDriver> Driver;
  TComPtr<TSimQuillDevice> Device;
  std::unique_ptr<THardDeviceViewerForm> Form;
  std::string Svg;
  pugi::xml_document Document;
};

TEST_F(HardDeviceViewerPicture, TheStripIsTheRackPanelWithItsControlsInPlace) {
  const pugi::xml_node root = Parse();
  // The picture is the whole 724 by 129 form, while the panel inside is 97 tall.
  EXPECT_EQ(root.attribute("width").as_int(), 724);
  EXPECT_EQ(root.attribute("height").as_int(), 129);
  const pugi::xml_node panel = ByName(root, "Panel_Main");
  ASSERT_TRUE(panel);
  EXPECT_STREQ(panel.attribute("class").value(), "TInstrumentBackground");
  EXPECT_EQ(panel.attribute("height").as_int(), 97);
  EXPECT_TRUE(HasText(panel, "Discrete Device Controller"));

  struct TPlaced {
    const char* Name;
    const char* ClassName;
    int Left, Top, Width, Height;
  };
  for (const TPlaced& c : {TPlaced{"Header_DeviceActions", "TLabel", 44, 27, 238, 14},
                           TPlaced{"Button_ResetHardDevice", "TButton", 44, 46, 58, 17},
                           TPlaced{"Button_CompileAndDownload", "TButton", 165, 46, 117, 17},
                           TPlaced{"Button_DeviceInformation", "TButton", 45, 68, 117, 17},
                           TPlaced{"Panel_Status", "TPanel", 296, 46, 385, 17},
                           TPlaced{"Button_ShowPinsState", "TButton", 296, 68, 117, 17},
                           TPlaced{"CheckBox_LEDReset", "TLampCheckBox", 426, 79, 12, 12}}) {
    SCOPED_TRACE(c.Name);
    const pugi::xml_node node = ByName(panel, c.Name);
    ASSERT_TRUE(node);
    EXPECT_STREQ(node.attribute("class").value(), c.ClassName);
    EXPECT_EQ(node.attribute("x").as_int(), c.Left);
    EXPECT_EQ(node.attribute("y").as_int(), c.Top);
    EXPECT_EQ(node.attribute("width").as_int(), c.Width);
    EXPECT_EQ(node.attribute("height").as_int(), c.Height);
  }
}

TEST_F(HardDeviceViewerPicture, TextsShowAsAPersonReadsThem) {
  const pugi::xml_node root = Parse();
  EXPECT_TRUE(HasText(ByName(root, "Button_CompileAndDownload"), "Compile & Download"));
  EXPECT_TRUE(HasText(ByName(root, "Header_DeviceStatus"), "DEVICE STATUS"));
  EXPECT_TRUE(HasText(ByName(root, "Label_Status"), "No Compatible Project Configurations Found"));
  EXPECT_TRUE(HasText(ByName(root, "Label_Programmed"), "Programmed"));
  // No channel is set in this fixture, so the port shows as a dash.
  EXPECT_TRUE(HasText(ByName(root, "Panel_Main"), "JTAG ID: 0  Port: -  Core: (XC7A100T )"));
}

// Only the reset lamp is lit at state 1: its fills include its on colour, and the programmed
// lamp's fills must not include its own.
TEST_F(HardDeviceViewerPicture, TheLitLampShowsItsOnColour) {
  const pugi::xml_node root = Parse();
  const auto fillsOf = [&](const char* lamp) {
    std::string fills;
    // Fills of all descendants are joined with spaces so the failure message shows every colour
    // drawn.
    for (pugi::xpath_node n : ByName(root, lamp).select_nodes(".//*[@fill]"))
      fills += std::string(n.node().attribute("fill").value()) + " ";
    return fills;
  };
  EXPECT_NE(fillsOf("CheckBox_LEDReset").find(widgets::ColorText(Form->CheckBox_LEDReset->OnColor())),
            std::string::npos)
      << fillsOf("CheckBox_LEDReset");
  EXPECT_EQ(fillsOf("CheckBox_LEDProgrammed").find(widgets::ColorText(Form->CheckBox_LEDProgrammed->OnColor())),
            std::string::npos)
      << fillsOf("CheckBox_LEDProgrammed");
}

}  // namespace
