// quillhost stage, run as a user runs it: each Xilinx tool stage with its default options on
// the stand-in tools beside quillhost, and a real vendor log replayed through a stage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/CounterDesign.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

class QuillhostStageVerb : public ::testing::Test {
 protected:
  QuillhostStageVerb() {
    Folder.Write("top.edf", kCounterEdif);
    Folder.Write("top.ucf", kCounterUcf);
  }
  std::string Run(std::vector<std::string> args, int* exitCode = nullptr) const {
    args.insert(args.begin(), testing_support::BinDir() + "/quillhost");
    return testing_support::RunProgram(args, exitCode);
  }
  std::string Stage(const std::string& name, std::vector<std::string> more = {}, int* exitCode = nullptr) const {
    std::vector<std::string> args = {"stage", "0", name, Base()};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args, exitCode);
  }
  std::string Base() const { return Folder.Path() + "top.edf"; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Folder.Path() + name); }
  static std::string LastLines(const std::string& output, int count) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (std::size_t i = lines.size() > static_cast<std::size_t>(count) ? lines.size() - count : 0; i < lines.size(); ++i)
      out += lines[i] + "\n";
    return out;
  }

  testing_support::TTempFolder Folder;
};

TEST_F(QuillhostStageVerb, EachStageRunsItsToolWithTheDefaultOptions) {
  struct TStep {
    const char* Stage;
    const char* Tool;
    const char* Output;
  } steps[] = {{"Build", "NGDBuild", "top.ngd"}, {"Map", "MAP", "top_map.ncd"}, {"Place & Route", "PAR", "top.ncd"},
               {"Timing Analysis", "trce", "top.TWR"}};
  for (const TStep& step : steps) {
    int exitCode = -1;
    const std::string output = Stage(step.Stage, {}, &exitCode);
    EXPECT_NE(output.find(std::string("ProcessFlowProgress\t") + step.Tool + " - Completed Successfully\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(LastLines(output, 3).substr(0, 30), "result=Success\nstate=UpToDate\n") << output;
    EXPECT_EQ(exitCode, 0) << step.Stage;
    EXPECT_TRUE(Exists(step.Output)) << step.Output;
  }
  // The translate stage wrote its command file beside the netlist and gave it to the tool.
  EXPECT_TRUE(Exists("top_ngdbuild.cmd"));
}

TEST_F(QuillhostStageVerb, CommandLinesComeFromTheOptionsWithTheMacrosReplaced) {
  const std::string cmd = Stage("Bitgen", {"--cmd"});
  EXPECT_NE(cmd.find("-g StartUpClk:"), std::string::npos) << cmd;
  const std::string scr = Stage("NGDBuild", {"--scr"});
  EXPECT_NE(scr.find("top.edf top.ngd"), std::string::npos) << scr;
  const std::string translate = Stage("NGDBuild", {"--cmd"});
  EXPECT_NE(translate.find("-p XC7A100T-CSG324-1"), std::string::npos) << translate;
  EXPECT_NE(translate.find("-uc \"" + Folder.Path() + "top.ucf\""), std::string::npos) << translate;
}

TEST_F(QuillhostStageVerb, AToolThatFailsShowsItsErrorAndNoOutputIsLeft) {
  int exitCode = -1;
  const std::string output = Stage("Map", {}, &exitCode);  // no .ngd yet
  EXPECT_NE(output.find("ProcessFlowError\tERROR:"), std::string::npos) << output;
  EXPECT_NE(output.find("ProcessFlowInfo\tMAP - Failed To Generate File : top_map.ncd\n"), std::string::npos) << output;
  EXPECT_NE(output.find("result=Failure\n"), std::string::npos);
  EXPECT_EQ(exitCode, 1);
  Run({"stage", "0", "Synthesis", Base()}, &exitCode);
  EXPECT_EQ(exitCode, 1);  // no such stage
}

// A real MAP console log replayed by the stand-in: the messages a person counts in it (lines
// starting in the first column with WARNING, INFO or ERROR), and no error from its wrapped lines.
TEST_F(QuillhostStageVerb, AReplayedLogPostsTheMessagesAPersonCounts) {
  const std::string log = testing_support::SharedDir() + "/samples/logs/hwsec_rc5dup_map_console_xc7a100t.map";
  if (testing_support::SharedDir().empty() || !std::filesystem::exists(log)) GTEST_SKIP() << "samples absent";
  Stage("Build");
  ::setenv("ARTIX7_TOOL_REPLAY_MAP", log.c_str(), 1);
  const std::string output = Stage("Map");
  ::unsetenv("ARTIX7_TOOL_REPLAY_MAP");
  EXPECT_EQ(LastLines(output, 3), "result=Success\nstate=UpToDate\nerrors=0 warnings=2 infos=1\n") << output;
}

}  // namespace
