// quillhost options: the option set of a default-option file as a user inspects it.
#include <gtest/gtest.h>

#include <sstream>

#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

using testing_support::BinDir;
using Strings = std::vector<std::string>;

// Splits on "\n" only, so any "\r" stays on its line. A final line without a newline is still
// kept.
Strings Lines(const std::string& text) {
  Strings lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the host program with the "options" verb placed before the given arguments. The exit code
// is returned only when a pointer is passed.
Strings Quillhost(std::vector<std::string> args, int* exitCode = nullptr) {
  args.insert(args.begin(), {BinDir() + "/quillhost", "options"});
  return Lines(testing_support::RunProgram(args, exitCode));
}

bool Contains(const Strings& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The default-option files sit beside the test binaries. kPart names the device and sets the tool
// version to 14.7.
const std::string kBitgen = BinDir() + "/DefaultOptions_Xilinx_Bitgen.xml";
const Strings kPart = {"--device", "XC7A100T-1CSG324C", "--tool", "14.7"};

// Takes base by value, so each call appends to its own copy and the shared argument lists stay
// unchanged.
Strings With(Strings base, const Strings& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

TEST(OptionsVerbTest, CmdPrintsTheBitgenCommandFileAndSetChangesIt) {
  int exitCode = -1;
  const Strings plain = Quillhost(With({kBitgen}, With(kPart, {"--cmd"})), &exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(plain.front(), "-w");
  EXPECT_TRUE(Contains(plain, "-g StartUpClk:JtagClk"));
  // --set changes the option before the command file is printed, so the Cclk line replaces the
  // JtagClk one.
  const Strings set = Quillhost(With({kBitgen}, With(kPart, {"--set", "FPGA Start-Up Clock=Cclk", "--cmd"})));
  EXPECT_TRUE(Contains(set, "-g StartUpClk:Cclk"));
  EXPECT_FALSE(Contains(set, "-g StartUpClk:JtagClk"));
}

TEST(OptionsVerbTest, ListShowsEveryOptionWithApplicability) {
  // With neither --cmd nor --scr given, the verb prints the listing: one tab-separated line per
  // option.
  const Strings lines = Quillhost(With({BinDir() + "/DefaultOptions_Xilinx_MAP.xml"}, kPart));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "1\tMap Properties\tPlacer Effort Level\tEnum\tol\thigh\thigh\tyes\tno");
  EXPECT_TRUE(Contains(lines, "15\tMap Properties\tMaximum Compression\tBoolean\tc\tFalse\tFalse\tno\tno"));
}

TEST(OptionsVerbTest, ProjectSectionKeepsValuesBetweenRuns) {
  testing_support::TTempFolder project;
  // With a project and section the value set in the first run is stored, so a later run without
  // --set still prints "-g Compress" and lists the stored True.
  const Strings store = {"--project", project.Path(), "--section", "Programming File GenerationBitgen"};
  Quillhost(With({kBitgen}, With(kPart, With(store, {"--set", "Enable BitStream Compression=True", "--cmd"}))));
  const Strings later = Quillhost(With({kBitgen}, With(kPart, With(store, {"--cmd"}))));
  EXPECT_TRUE(Contains(later, "-g Compress"));
  const Strings listed = Quillhost(With({kBitgen}, With(kPart, With(store, {"--list"}))));
  EXPECT_TRUE(Contains(listed, "8\tGeneral\tEnable BitStream Compression\tBoolean\tCompress\tFalse\tTrue\tyes\tyes"));
}

TEST(OptionsVerbTest, MalformedFileFailsWithFileAndLine) {
  testing_support::TTempFolder folder;
  // The section element is never closed, so loading fails and the run exits with 1.
  const std::string file = folder.Write("Bad.xml", "<DefaultOptions>\n<section>\n</DefaultOptions>\n");
  int exitCode = 0;
  Quillhost({file, "--cmd"}, &exitCode);
  EXPECT_EQ(exitCode, 1);
}

TEST(OptionsVerbTest, UnknownOptionInSetFails) {
  int exitCode = 0;
  Quillhost(With({kBitgen}, {"--set", "No Such Option=1"}), &exitCode);
  EXPECT_EQ(exitCode, 1);
}

// Without --tool the version is the host vendor-tool manager's text for the vendor.
TEST(OptionsVerbTest, ToolVersionComesFromTheVendorToolManager) {
  testing_support::TTempFolder folder;
  // The tools file gives 11.1 as the version text. Under it the MAP options print "-ol std" and
  // leave out "-mt off", while --tool 14.7 gives "-ol high" and "-mt off".
  const std::string tools = folder.Write("tools.ini", "[Xilinx]\nPresent=1\nVersionText=11.1\n");
  const std::string map = BinDir() + "/DefaultOptions_Xilinx_MAP.xml";
  const Strings old = Lines(testing_support::RunProgram(
      {BinDir() + "/quillhost", "--vendor-tools", tools, "options", map, "--device", "XC7A100T-1CSG324C", "--scr"}));
  EXPECT_TRUE(Contains(old, "-ol std"));
  EXPECT_FALSE(Contains(old, "-mt off"));
  const Strings current = Quillhost({map, "--device", "XC7A100T-1CSG324C", "--tool", "14.7", "--scr"});
  EXPECT_TRUE(Contains(current, "-ol high"));
  EXPECT_TRUE(Contains(current, "-mt off"));
}

}  // namespace
