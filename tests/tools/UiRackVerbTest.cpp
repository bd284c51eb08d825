// quillhost ui KIND rack: the hard device viewer of the part on the simulated chain, made by the
// driver, acted on through the desktop; what it sends to the host, its lamps before and after
// the part is configured, and its picture.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

// Fixture that runs quillhost's rack viewer for JTAG index 0 against the synthetic BSDL folder of
// the build, with a temporary folder for the drawn picture.
class QuillhostUiRack : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test of the fixture is skipped when the build produced no synthetic BSDL folder,
    // because each run passes that folder to --bsdl-dir.
    if (!std::filesystem::is_directory(Synthetic)) GTEST_SKIP() << "no synthetic BSDL files were built";
  }
  // The actions are appended after "ui 0 rack" and run in the given order; the argument vector
  // goes straight to RunProgram with no shell, so no quoting is needed; exitCode may stay null
  // when a test does not check it.
  std::string Rack(const std::vector<std::string>& actions, int* exitCode = nullptr) const {
    std::vector<std::string> args = {testing_support::BinDir() + "/quillhost", "--bsdl-dir", Synthetic, "ui", "0",
                                     "rack"};
    args.insert(args.end(), actions.begin(), actions.end());
    return testing_support::RunProgram(args, exitCode);
  }
  static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  // Declared before Folder, so it is initialized first; SetUp and Rack both read it.
  const std::string Synthetic = testing_support::BinDir() + "/synthetic-bsdl";
  testing_support::TTempFolder Folder;
};

// A part that has not been programmed: the Reset lamp is lit, the status names no project, and the
// SVG has a fixed size with a Panel_Main node somewhere in its tree.
TEST_F(QuillhostUiRack, AFreshPartShowsTheResetLampAndNoProject) {
  int exitCode = -1;
  const std::string output = Rack({"--svg", Folder.Sub("r.svg")}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_TRUE(Contains(output, "caption=\"  JTAG Index: 0\"\n")) << output;
  EXPECT_TRUE(Contains(output, "lamps: Programmed=dark Reset=lit\n")) << output;
  EXPECT_TRUE(Contains(output, "Button_ResetHardDevice=enabled")) << output;
  EXPECT_TRUE(Contains(output, "status=\"No Compatible Project Configurations Found\"\n")) << output;
  // The simulated chain runs on the host's first (and only) JTAG port.
  EXPECT_TRUE(Contains(output, "jtag=0 port=0 core=\"(XC7A100T-1CSG324C )\"")) << output;

  // The picture is parsed as XML instead of searched as text, so width and height are compared as
  // integers and the node can be found at any depth.
  pugi::xml_document picture;
  ASSERT_TRUE(picture.load_file(Folder.Sub("r.svg").c_str()));
  const pugi::xml_node root = picture.child("svg");
  EXPECT_EQ(root.attribute("width").as_int(), 724);
  EXPECT_EQ(root.attribute("height").as_int(), 129);
  EXPECT_TRUE(root.find_node([](pugi::xml_node n) { return std::string(n.attribute("data-name").value()) == "Panel_Main"; }));
}

TEST_F(QuillhostUiRack, AClickSendsItsProcessCommandAndTheTimerLightsProgrammedAfterProgramming) {
  int exitCode = -1;
  const std::string output = Rack({"click", "Button_ResetHardDevice", "program", "wait", "1000"}, &exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  // The click's line must be followed at once by the process command it sends, the unchanged
  // lamps, and then the next action.
  const std::string expectedTail =
      "> click Button_ResetHardDevice\n"
      "  process \"FPGAFlow:DeviceAction\" \"Target=HardDevice|Action=ResetDevice|Index=1\"\n"
      "lamps: Programmed=dark Reset=lit\n"
      "> program\n";
  ASSERT_TRUE(Contains(output, expectedTail)) << output;
  // Programmed behind the instrument: the lamps change only when its one-second timer runs.
  const std::string afterProgram = output.substr(output.find("> program\n"));
  // Right after programming, the state line is printed while the lamps still show reset; only the
  // wait's t=1000 ms step brings the change.
  EXPECT_TRUE(Contains(afterProgram, "state=2\nlamps: Programmed=dark Reset=lit\n> wait 1000\n")) << afterProgram;
  EXPECT_TRUE(Contains(afterProgram, "t=1000 ms\nlamps: Programmed=lit Reset=dark\n")) << afterProgram;
}

// Each of the three buttons prints its own request to the host, and the project action turns the
// status into "path / configuration".
TEST_F(QuillhostUiRack, TheOtherButtonsAndTheProjectLink) {
  int exitCode = -1;
  const std::string output =
      Rack({"click", "Button_Download", "click", "Button_DeviceInformation", "click", "Button_ShowPinsState", "project",
            "/work/board.PrjFpg", "Main"},
           &exitCode);
  ASSERT_EQ(exitCode, 0) << output;
  EXPECT_TRUE(Contains(output, "process \"FPGAFlow:FlowAction\" \"Action=DownloadExistingHardDeviceFile|Index=1\"\n"))
      << output;
  EXPECT_TRUE(Contains(output, "browse device \"XC7A100T-1CSG324C\" \"Mode=Browse\"\n")) << output;
  EXPECT_TRUE(Contains(output, "show panel \"HardDeviceViewer_PinPanels_")) << output;
  EXPECT_TRUE(Contains(output, "status=\"/work/board.PrjFpg / Main\"\n")) << output;
}

TEST_F(QuillhostUiRack, AnUnknownActionOrControlFails) {
  // Starts at 0 and is reset before the second run, so each expected 1 comes from its own run; the
  // output is not examined.
  int exitCode = 0;
  Rack({"press", "Button_Download"}, &exitCode);
  EXPECT_EQ(exitCode, 1);
  exitCode = 0;
  Rack({"click", "Button_Nothing"}, &exitCode);
  EXPECT_EQ(exitCode, 1);
}

}  // namespace
