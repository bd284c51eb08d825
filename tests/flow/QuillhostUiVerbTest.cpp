// quillhost ui KIND options STAGE: the options dialog of a build-flow stage opened in the
// plug-in, acted on through the desktop as a person would; what OK stores is what the build
// then uses, and the picture is the dialog's.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <sstream>

#include "support/CounterDesign.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Uses two temporary folders. Design holds the counter netlist and constraints that the build
// reads; Project holds project.ini and the picture the verb writes. What the dialog stores can
// therefore reach the build only through the project file.
class QuillhostUiVerb : public ::testing::Test {
 protected:
  QuillhostUiVerb() {
    Design.Write("top.edf", kCounterEdif);
    Design.Write("top.ucf", kCounterUcf);
  }
  std::string Run(std::vector<std::string> args, int* exitCode = nullptr) const {
    args.insert(args.begin(), testing_support::BinDir() + "/quillhost");
    return testing_support::RunProgram(args, exitCode);
  }
  // Opens the Bitgen options dialog on the Project folder and always asks for an SVG picture at
  // o.svg. The actions follow as word pairs such as "set" "Row=Value", ended by "ok" or "cancel",
  // and the verb carries them out in order.
  std::string Ui(const Lines& actions, int* exitCode = nullptr) const {
    Lines args = {"ui", "0", "options", "Bitgen", "--project", Project.Path(), "--svg", Project.Sub("o.svg")};
    args.insert(args.end(), actions.begin(), actions.end());
    return Run(args, exitCode);
  }
  // A missing file yields an empty string, because the stream then reads nothing; the checks that
  // project.ini holds no value rely on that when nothing was stored.
  static std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  testing_support::TTempFolder Design;
  testing_support::TTempFolder Project;
};

TEST_F(QuillhostUiVerb, OkStoresTheRowsInTheProjectAndTheBuildUsesThem) {
  int exitCode = -1;
  const std::string output =
      Ui({"set", "FPGA Start-Up Clock=Cclk", "set", "Configuration Rate=33", "ok"}, &exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  EXPECT_TRUE(Contains(output, "row \"Configuration Rate\"=\"33\" bold\n")) << output;
  EXPECT_TRUE(Contains(output, "closed=ok\n")) << output;
  const std::string stored = FileText(Project.Sub("project.ini"));
  EXPECT_TRUE(Contains(stored, "Configuration Rate=33")) << stored;
  // Only rows set in the dialog are stored; a row left at its default is absent from project.ini.
  EXPECT_FALSE(Contains(stored, "Create ASCII Configuration File")) << stored;  // left unspecified

  // The build reads its Bitgen options from the same project folder and writes top_bitgen.ut
  // beside the netlist in Design, so the stored rate shows up there as "-g ConfigRate:33".
  Run({"build", "0", Design.Path() + "top.edf", "--project", Project.Path()}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(Contains(FileText(Design.Sub("top_bitgen.ut")), "-g ConfigRate:33\n"));
}

TEST_F(QuillhostUiVerb, ARowChoiceChangesTheMarkingAndTheScriptAtOnceAndWithoutOkNothingIsStored) {
  const std::string before = Ui({});
  EXPECT_TRUE(Contains(before, "row \"FPGA Start-Up Clock\"=\"Unspecified\"\n")) << before;
  // With the start-up clock unspecified, the rate row is silver and read-only; choosing Cclk below
  // makes it editable at once, before any OK.
  EXPECT_TRUE(Contains(before, "row \"Configuration Rate\"=\"Unspecified\" silver read-only\n")) << before;
  const std::string after = Ui({"set", "FPGA Start-Up Clock=Cclk"});
  EXPECT_TRUE(Contains(after, "row \"FPGA Start-Up Clock\"=\"Cclk\" bold\n")) << after;
  EXPECT_TRUE(Contains(after, "row \"Configuration Rate\"=\"Unspecified\"\n")) << after;
  // The script is printed with its newlines escaped, so the "\n" on both sides shows the option as
  // a line of its own.
  EXPECT_TRUE(Contains(after, "\\n-g StartUpClk:Cclk\\n")) << after;
  // Without "ok" among the actions the dialog is closed with cancel, so project.ini stays without
  // the choice.
  EXPECT_TRUE(Contains(after, "closed=cancel\n"));
  EXPECT_FALSE(Contains(FileText(Project.Sub("project.ini")), "Cclk"));
}

TEST_F(QuillhostUiVerb, ThePictureIsTheDialogWithItsRowsTabsAndScript) {
  // The picture is written even though the dialog is cancelled.
  Ui({"set", "FPGA Start-Up Clock=JtagClk", "cancel"});
  pugi::xml_document svg;
  ASSERT_TRUE(svg.load_file(Project.Sub("o.svg").c_str()));
  const pugi::xml_node form = svg.select_node("//svg[@data-name='FPGAOptionsForm']").node();
  ASSERT_TRUE(form);
  const pugi::xml_node panel = svg.select_node("//svg[@data-name='Panel_Frame']").node();
  EXPECT_EQ(panel.attribute("width").as_int(), 566);
  const pugi::xml_node pages = svg.select_node("//svg[@data-name='cxPageControl_UserDefined']").node();
  const pugi::xml_node ok = svg.select_node("//svg[@data-name='Button_OK']").node();
  // The client area: from the panel's top to 8 pixels below the OK button.
  EXPECT_EQ(ok.attribute("y").as_int() + ok.attribute("height").as_int() + 8 - panel.attribute("y").as_int(), 741);
  Lines texts;
  // Collects every text element's content; has() looks for an exact match, so each label checked
  // below must be one whole text element.
  for (const pugi::xpath_node& t : svg.select_nodes("//text")) texts.emplace_back(t.node().child_value());
  const auto has = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
  for (const char* text : {"Options for Programming File Generation", "General", "FPGA Start-Up Clock", "JtagClk",
                           "Script", "Command Line", "-g CRC:Enable", "Show Advanced Options"})
    EXPECT_TRUE(has(text)) << text;
  EXPECT_TRUE(pages);
}

TEST_F(QuillhostUiVerb, AnActionTheDialogRefusesFailsTheVerbAndClosesTheDialog) {
  int exitCode = -1;
  const std::string output = Ui({"set", "Configuration Rate=33", "ok"}, &exitCode);  // read-only while JtagClk
  EXPECT_EQ(exitCode, 1) << output;
  // The refused action ends the verb before "ok" is reached, so no closed= line is printed and
  // nothing reaches project.ini.
  EXPECT_FALSE(Contains(output, "closed=")) << output;
  EXPECT_FALSE(Contains(FileText(Project.Sub("project.ini")), "Configuration Rate"));
  // An action word the dialog does not know fails the verb in the same way.
  Run({"ui", "0", "options", "Bitgen", "frobnicate"}, &exitCode);
  EXPECT_EQ(exitCode, 1);
}

// Only Windows paints with GDI: here --bmp fails the verb, and the dialog is closed without
// the OK the person asked for, so nothing is stored.
TEST_F(QuillhostUiVerb, ABitmapWithoutGdiFailsTheVerbAndTheDialogStoresNothing) {
  int exitCode = -1;
  const std::string output = Ui({"set", "FPGA Start-Up Clock=JtagClk", "ok", "--bmp", Project.Sub("o.bmp")}, &exitCode);
  EXPECT_EQ(exitCode, 1) << output;
  EXPECT_FALSE(Contains(output, "closed=")) << output;
  EXPECT_FALSE(Contains(FileText(Project.Sub("project.ini")), "JtagClk"));
  // No bitmap file is left behind either.
  EXPECT_FALSE(std::ifstream(Project.Sub("o.bmp")).good());
}

}  // namespace
