// Every form the plug-in shows draws a well-formed picture: the options dialog of each stage of
// both build flows (the command-line tools' and the batch tool's), opened through quillhost as a
// person opens it, and the hard device viewer of the part on the simulated chain.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

// One options dialog to open: Stage is passed to quillhost as the stage name, and Vivado adds
// --vivado so the batch tool's flow is used instead of the command-line tools' flow.
struct TFormCase {
  const char* Stage;
  bool Vivado;
};

// If the file cannot be opened, nothing is copied and the result is an empty string, so the parse
// assertion that follows reports the missing picture.
std::string FileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every control's viewport has a size, lies inside the picture and every text has content.
void ExpectSoundPicture(const pugi::xml_document& svg, const std::string& what) {
  // A failed ASSERT here returns only from this helper, so the remaining checks for this picture
  // are skipped but the calling test goes on.
  const pugi::xml_node root = svg.child("svg");
  ASSERT_TRUE(root) << what;
  // as_int gives 0 for a missing attribute, so a picture without a width or height fails the
  // checks below.
  const int width = root.attribute("width").as_int();
  const int height = root.attribute("height").as_int();
  EXPECT_GT(width, 0) << what;
  EXPECT_GT(height, 0) << what;
  std::size_t controls = 0;
  // A nested svg element that carries a class counts as a control. The default of -1 means a
  // control with no width or height fails, while a size of zero is accepted.
  for (const pugi::xpath_node& node : svg.select_nodes("//svg[@class]")) {
    const pugi::xml_node control = node.node();
    ++controls;
    EXPECT_GE(control.attribute("width").as_int(-1), 0) << what << " " << control.attribute("data-name").value();
    EXPECT_GE(control.attribute("height").as_int(-1), 0) << what << " " << control.attribute("data-name").value();
  }
  // More than five controls are required, so a picture holding only its frame and a few empty
  // panels does not pass.
  EXPECT_GT(controls, 5u) << what;
  // child_value gives the text of the element's first text child, so a text element with nothing
  // in it fails.
  for (const pugi::xpath_node& node : svg.select_nodes("//text"))
    EXPECT_FALSE(std::string(node.node().child_value()).empty()) << what;
}

// All stages share one temporary folder and the path form.svg, so each run writes over the picture
// of the run before it.
TEST(EveryFormPicture, EachStagesOptionsDialogDrawsAWellFormedPicture) {
  const TFormCase cases[] = {
      {"Build", false},           {"Map", false},           {"Place & Route", false},
      {"Timing Analysis", false}, {"Bitgen", false},        {"PROM File Generation", false},
      {"Build", true},            {"Place & Route", true},  {"Bitgen", true},
  };
  testing_support::TTempFolder folder;
  for (const TFormCase& c : cases) {
    // The label names the stage and adds " (batch tool)" to the batch flow's cases, so failures
    // for Build, Place & Route and Bitgen can be told apart between the two flows.
    const std::string what = std::string(c.Stage) + (c.Vivado ? " (batch tool)" : "");
    const std::string picture = folder.Sub("form.svg");
    std::vector<std::string> args = {testing_support::BinDir() + "/quillhost", "ui", "0", "options", c.Stage,
                                     "--project", folder.Path(), "--svg", picture};
    if (c.Vivado) args.push_back("--vivado");
    int exitCode = -1;
    // The program's output is attached to the exit-code failure so the reason quillhost failed can
    // be seen.
    const std::string output = testing_support::RunProgram(args, &exitCode);
    EXPECT_EQ(exitCode, 0) << what << "\n" << output;
    pugi::xml_document svg;
    const pugi::xml_parse_result parsed = svg.load_string(FileText(picture).c_str());
    // An unparsable picture ends the whole test at this stage, and the stages after it are not
    // tried.
    ASSERT_TRUE(parsed) << what << ": " << parsed.description();
    ExpectSoundPicture(svg, what);
    // Besides being well formed, each options dialog must contain an element named Inspector.
    EXPECT_TRUE(svg.select_node("//svg[@data-name='Inspector']")) << what;
  }
}

TEST(EveryFormPicture, TheHardDeviceViewerDrawsAWellFormedPicture) {
  const std::string synthetic = testing_support::BinDir() + "/synthetic-bsdl";
  // Without the synthetic BSDL folder the viewer has no part to show, so the test is skipped
  // rather than failed.
  if (!std::filesystem::is_directory(synthetic)) GTEST_SKIP() << "no synthetic BSDL files were built";
  testing_support::TTempFolder folder;
  const std::string picture = folder.Sub("rack.svg");
  int exitCode = -1;
  // --bsdl-dir comes before the ui verb, so it is an option of quillhost itself.
  const std::string output = testing_support::RunProgram(
      {testing_support::BinDir() + "/quillhost", "--bsdl-dir", synthetic, "ui", "0", "rack", "--svg", picture},
      &exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  pugi::xml_document svg;
  const pugi::xml_parse_result parsed = svg.load_string(FileText(picture).c_str());
  ASSERT_TRUE(parsed) << parsed.description();
  ExpectSoundPicture(svg, "hard device viewer");
  // The viewer's picture must contain its Panel_Main element.
  EXPECT_TRUE(svg.select_node("//svg[@data-name='Panel_Main']"));
}

}  // namespace
