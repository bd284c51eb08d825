// The driver's build flow on the stand-in tools, run through quillhost as a user runs it: the
// whole flow into the simulated part, what --if-out-of-date runs after a change, the options
// that switch stages off or on, and Stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/CounterDesign.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

using Lines = std::vector<std::string>;

class BuildFlow : public ::testing::Test {
 protected:
  BuildFlow() {
    Design.Write("top.edf", kCounterEdif);
    Design.Write("top.ucf", kCounterUcf);
  }
  std::string Run(std::vector<std::string> args, int* exitCode = nullptr) const {
    args.insert(args.begin(), testing_support::BinDir() + "/quillhost");
    return testing_support::RunProgram(args, exitCode);
  }
  std::string Build(std::vector<std::string> more = {}, int* exitCode = nullptr) const {
    std::vector<std::string> args = {"build", "0", Base(), "--project", Project.Path()};
    args.insert(args.end(), more.begin(), more.end());
    return Run(args, exitCode);
  }
  std::string Base() const { return Design.Path() + "top.edf"; }
  // Stores an option value in the project, as the options dialog does on OK.
  void StoreOption(const std::string& section, const std::string& key, const std::string& value) const {
    std::ofstream(Project.Path() + "project.ini", std::ios::app) << "[" << section << "]\n" << key << "=" << value << "\n";
  }
  // The lines of `output` that start with `prefix`.
  static Lines Starting(const std::string& output, const std::string& prefix) {
    Lines found;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }
  // The programs the run started, by file name.
  static Lines ToolsRun(const std::string& output) {
    Lines tools;
    for (const std::string& line : Starting(output, "ProcessFlowProgress\tRunning ")) {
      const std::string program = line.substr(line.rfind('/') + 1);
      tools.push_back(program.substr(0, program.size() - 3));  // without "..."
    }
    return tools;
  }
  // Makes `name` newer than every file the flow wrote so far.
  void Touch(const std::string& name) const {
    const auto path = std::filesystem::path(Design.Path() + name);
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
  }

  testing_support::TTempFolder Design;
  testing_support::TTempFolder Project;
};

TEST_F(BuildFlow, BuildsTheCounterAndTheBitFileConfiguresThePartWithTheProjectsUserId) {
  int exitCode = -1;
  const std::string output = Run({"build", "0", Base(), "--project", Project.Path(), "--user-id", "C0FFEE42", "+",
                                  "download", "0", Base(), "+", "state", "0", "+", "usercode", "0"},
                                 &exitCode);

  EXPECT_EQ(ToolsRun(output), (Lines{"ngdbuild", "map", "par", "trce", "bitgen", "bitgen"})) << output;
  EXPECT_EQ(Starting(output, "STAGE\t"),
            (Lines{"STAGE\tBuild\tSuccess\tUpToDate", "STAGE\tMap\tSuccess\tUpToDate",
                   "STAGE\tPlace & Route\tSuccess\tUpToDate", "STAGE\tTiming Analysis\tSuccess\tUpToDate",
                   "STAGE\tProgramming File Generation\tSuccess\tUpToDate",
                   "STAGE\tPROM File Generation\tSuccess\tNone"}));
  // The map and timing summaries reached the runner.
  EXPECT_FALSE(Starting(output, "ITEM\tDevice Resources - Usage Summary\tSlice LUTs\t").empty()) << output;
  EXPECT_FALSE(Starting(output, "ITEM\tDesign Statistics - Timing Summary\tMaximum Frequency\t").empty());
  EXPECT_EQ(Starting(output, "result="), (Lines{"result=Success", "result=Success"}));
  EXPECT_EQ(Starting(output, "state=2"), Lines{"state=2"});
  EXPECT_EQ(Starting(output, "usercode="), Lines{"usercode=0xC0FFEE42"});
  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(std::filesystem::exists(Design.Path() + "top_cclk.bit"));  // the second bit file
}

TEST_F(BuildFlow, IfOutOfDateRunsOnlyTheStagesAfterAChange) {
  ASSERT_EQ(Starting(Build(), "result="), Lines{"result=Success"});

  EXPECT_EQ(ToolsRun(Build({"--if-out-of-date"})), Lines{});
  Touch("top_map.ncd");
  EXPECT_EQ(ToolsRun(Build({"--if-out-of-date"})), (Lines{"par", "trce", "bitgen", "bitgen"}));
  Touch("top.edf");
  EXPECT_EQ(ToolsRun(Build({"--if-out-of-date"})), (Lines{"ngdbuild", "map", "par", "trce", "bitgen", "bitgen"}));
}

TEST_F(BuildFlow, OptionsSwitchTimingAnalysisOffAndThePromOn) {
  StoreOption("Timing Analysistrce", "Skip Timing Analysis", "True");
  StoreOption("PROM File GenerationPromGen", "Target PROM", "xcf32p");
  StoreOption("PROM File GenerationPromGen", "Prom Size(s) (K)", "4096");

  const std::string output = Build();

  EXPECT_EQ(ToolsRun(output), (Lines{"ngdbuild", "map", "par", "bitgen", "bitgen", "promgen"})) << output;
  EXPECT_EQ(Starting(output, "result="), Lines{"result=Success"}) << output;
  // A stored PROM size names the output after the first PROM.
  EXPECT_TRUE(std::filesystem::exists(Design.Path() + "top_0.mcs")) << output;
  int exitCode = -1;
  testing_support::RunProgram({"/usr/bin/objcopy", "-I", "ihex", "-O", "binary", Design.Path() + "top_0.mcs",
                               Design.Path() + "prom.bin"},
                              &exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_GT(std::filesystem::file_size(Design.Path() + "prom.bin"), 1000u);
}

// The stage in progress when Stop arrives lets its tool finish and ends Cancelled; the stages
// after it do not start.
TEST_F(BuildFlow, StopWhenAStageStartsCancelsTheRestOfTheFlow) {
  int exitCode = -1;
  const std::string output = Build({"--stop-at", "Place & Route"}, &exitCode);

  EXPECT_EQ(Starting(output, "STAGE\t"),
            (Lines{"STAGE\tBuild\tSuccess\tUpToDate", "STAGE\tMap\tSuccess\tUpToDate",
                   "STAGE\tPlace & Route\tCancelled\tUpToDate", "STAGE\tTiming Analysis\tDidNotRun\tMissing",
                   "STAGE\tProgramming File Generation\tDidNotRun\tMissing",
                   "STAGE\tPROM File Generation\tDidNotRun\tNone"}))
      << output;
  EXPECT_EQ(Starting(output, "result="), Lines{"result=Cancelled"});
  EXPECT_EQ(exitCode, 1);
}

}  // namespace
