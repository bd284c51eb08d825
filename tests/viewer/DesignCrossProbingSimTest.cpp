// The pins panel linked to a design the simulated host reads from a description file: the FPGA
// project with one port, and two board projects carrying the part, one of them built from the
// FPGA project.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PinsPanelFixture.h"
#include "viewer/DesignCrossProbing.h"
#include "widgets/StdCtrls.h"

namespace {

using namespace pins_panel_testing;

// The FPGA port LED is pinned to P1. U1 in the board project names the FPGA project as its source
// and wires pin 2 to CLK and pin 12 to POWER. U9 in the other project uses the same part but names
// no source.
constexpr const char* kDesign = R"(project FPGAPROJECT /d/Fpga/Counter.PrjFpg
  configuration Nexys
  document SCH /d/Fpga/Top.SchDoc top compiled
    port LED OUTPUT net=LED
      parameter FPGA_PINNUM = P1
    net LED
      wire W1
project PCBPROJECT /d/Other/Other.PrjPcb
  document SCH /d/Other/Other.SchDoc top compiled
    component U9 libref=XC7A_TINY
project PCBPROJECT /d/Board/Board.PrjPcb
  document SCH /d/Board/Board.SchDoc top compiled
    component U1 libref=XC7A_TINY source=/d/Fpga/Counter.PrjFpg
      pin 2 net=CLK
      pin 12 net=POWER
    net CLK
      wire W2
      object R1
    net POWER
      object GND
      object VCC
  document PCB /d/Board/Board.PcbDoc
    component U1 libref=XC7A_TINY
      pin 2 net=CLK
    net CLK board=2
)";

class TDesignFileCrossProbingTest : public TPinsPanelTest {
 protected:
  // The design file is written and loaded into the simulated host before the panel exists. The
  // project named last is the FPGA project the file declares, with its configuration.
  void LinkToDesign() {
    const std::string path = ::testing::TempDir() + "h7_cross_probing.design";
    std::ofstream(path) << kDesign;
    Host.LoadDesign(path);
    MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
    Panel->SetCrossProbing(std::make_unique<TDesignCrossProbing>(*Panel));
    Panel->SetProjectDetails("/d/Fpga/Counter.PrjFpg", "Nexys");
  }
  // Looks the project up by path in the simulated host. Tests keep the returned reference and read
  // it again after later samples.
  const TSimLiveValues& Live(const std::string& project) const { return Host.DesignProject(project)->DataModel().Live(); }
  // P1 carries the FPGA port LED and P2 the board net CLK.
  void Sample(std::int32_t p1, std::int32_t p2) {
    JTagDevice->Values["P1"] = p1;
    JTagDevice->Values["P2"] = p2;
    Panel->SamplePins();
  }
};

// U1 comes first even though the other project comes earlier in the design file, because U1's
// source is the FPGA project the panel was given.
TEST_F(TDesignFileCrossProbingTest, BoardListPutsTheComponentBuiltFromTheFPGAProjectFirst) {
  LinkToDesign();
  EXPECT_EQ(Panel->ComboBox_PCBComponent->Items(),
            (std::vector<std::string>{"Board.PrjPcb / U1", "Other.PrjPcb / U9"}));
  EXPECT_EQ(Panel->ComboBox_PCBComponent->Text(), "Board.PrjPcb / U1");
  EXPECT_TRUE(Panel->ComboBox_PCBComponent->Enabled());
  const auto& links = Panel->ScanPinLinks_ByDesignator_Full();
  EXPECT_EQ(links.Find("P1")->NetName_FPGA, "LED");
  EXPECT_EQ(links.Find("P2")->NetName_PCB, "CLK");
  // A net of only GND and VCC objects is not linked on the schematic.
  EXPECT_EQ(links.Find("P12")->NetName_PCB, "POWER");
  EXPECT_TRUE(links.Find("P12")->NetLinks.empty());
}

TEST_F(TDesignFileCrossProbingTest, PinGoingHighLightsItsBoardNetAndWritesItsWires) {
  LinkToDesign();
  // A first all-low sample sets the starting values, so the second sample is a change to high.
  Sample(0, 0);
  Sample(1, 1);
  const TSimLiveValues& board = Live("/d/Board/Board.PrjPcb");
  // Only CLK is highlighted: POWER has no net links to write to.
  ASSERT_EQ(board.Highlights.size(), 1u);
  EXPECT_EQ(board.Highlights.begin()->second, 2);
  std::vector<std::string> texts;
  for (const auto& [id, text] : board.Texts) texts.push_back(text);
  EXPECT_EQ(texts, std::vector<std::string>(board.Texts.size(), "1"));
  EXPECT_FALSE(board.Texts.empty());
  const TSimLiveValues& fpga = Live("/d/Fpga/Counter.PrjFpg");
  EXPECT_FALSE(fpga.Texts.empty());
  for (const auto& [id, text] : fpga.Texts) EXPECT_EQ(text, "1") << id;

  Sample(1, 0);
  // The highlight level follows the pin: 2 while P2 is high, 1 once it goes low.
  EXPECT_EQ(board.Highlights.begin()->second, 1);
}

}  // namespace
