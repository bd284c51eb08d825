// The Tcl lines of the shipped default-option files for the batch tool, with options away from
// their defaults, run in the stand-in batch tool stage after stage: every command and switch the
// files write is one the tool knows, and the bit-file stage's properties reach the part.
#include <gtest/gtest.h>

#include <sstream>

#include "StandInTools.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/SimArtix7Bench.h"
#include "platform/Text.h"
#include "support/TestSupport.h"

namespace {

// Pin and clock constraints for the counter design; the translate stage's tail reads this file
// with read_xdc from the fixture folder.
const char* const kCounterXdc = R"(set_property -dict { PACKAGE_PIN E3 IOSTANDARD LVCMOS33 } [get_ports { clk }]
create_clock -period 10.000 -name sys_clk [get_ports clk]
set_property PACKAGE_PIN C12 [get_ports rst]
set_property PACKAGE_PIN H17 [get_ports {led[0]}]
set_property PACKAGE_PIN K15 [get_ports {led[1]}]
set_property PACKAGE_PIN J13 [get_ports {led[2]}]
set_property PACKAGE_PIN N14 [get_ports {led[3]}]
)";

// One stage of the batch flow: the options file and section quillhost reads, the option values to
// store, and the checkpoint names that replace the input and output macros.
struct TShippedStage {
  const char* OptionsFile;
  const char* Section;
  // Each entry is a "Name=Value" string, passed to quillhost as one --set argument.
  std::vector<std::string> Sets;
  const char* Input;   // the checkpoint the stage opens
  const char* Output;  // the stage's checkpoint
  const char* Tail;    // lines the stage adds after the options' lines
};

class VivadoShippedScripts : public TStandInTools {
 protected:
  // The constraints, the script named by the translate stage's before-translate option, and the
  // project folder given to the options command are written before any stage runs.
  void SetUp() override {
    TStandInTools::SetUp();
    Write("counter.xdc", kCounterXdc);
    Write("pre_translate.tcl", "puts \"before translate\"\n");
    Write("project/notes.txt", "the project's folder\n");
  }

  // The command-file lines of the options file with `sets` stored in the project, macros expanded.
  std::string StageScript(const TShippedStage& stage) const {
    // With --cmd, quillhost prints the command-file lines for the section. The stage's tail is
    // appended before the macros are replaced, so tail lines may use the macros too.
    std::vector<std::string> args = {testing_support::BinDir() + "/quillhost", "options",
                                     testing_support::BinDir() + "/" + stage.OptionsFile, "--project", Path("project"),
                                     "--section", stage.Section, "--cmd"};
    for (const std::string& set : stage.Sets) {
      args.push_back("--set");
      args.push_back(set);
    }
    int exitCode = -1;
    std::string lines = testing_support::RunProgram(args, &exitCode) + stage.Tail;
    // EXPECT rather than ASSERT because this helper returns a value; on a failing exit the message
    // carries the lines that came back.
    EXPECT_EQ(exitCode, 0) << lines;
    lines = text::ReplaceAllNoCase(lines, ".ReplaceInputFile", stage.Input);
    lines = text::ReplaceAllNoCase(lines, ".ReplaceOutputFile", stage.Output);
    lines = text::ReplaceAllNoCase(lines, ".ReplaceBaseName", "counter");
    const std::string output = stage.Output;
    // The translate stage names no output checkpoint, so its lines keep any .ReplaceOutputExt as
    // written.
    if (output.empty()) return lines;
    // The extension is everything from the first dot: "counter.Place___Route.dcp" gives
    // ".Place___Route.dcp".
    return text::ReplaceAllNoCase(lines, ".ReplaceOutputExt", output.substr(output.find('.')));
  }
};

TEST_F(VivadoShippedScripts, EveryStageScriptRunsAndTheBitFileCarriesTheOptions) {
  const std::string translateTail =
      "create_project -force counter -part xc7a100t-csg324-1\nread_edif counter.edf\nread_xdc counter.xdc\n"
      "link_design -top counter\nreport_timing_summary -file counter_post_synth_timing_summary.rpt\n"
      "report_power -file counter_post_synth_power.rpt\nwrite_checkpoint -force ./counter.Build.dcp\n";
  // The stages run in this order because each one opens the checkpoint the one before it wrote.
  // The translate tail writes counter.Build.dcp, which MAP opens, and so on down to bit-file
  // generation.
  const TShippedStage stages[] = {
      {"DefaultOptions_Xilinx_NGBuild_Vivado.xml", "BuildNGDBuild",
       {"Message Limit=500", "Maximum Threads=4", "Tcl Script Before Translate=" + Path("pre_translate.tcl")}, "", "",
       translateTail.c_str()},
      {"DefaultOptions_Xilinx_MAP_Vivado.xml", "BuildMAP",
       {"Power Optimization=True", "Optimization Directive=ExploreArea", "Placer Directive=ExtraTimingOpt"}, "counter.Build.dcp",
       "counter.Map.dcp", ""},
      {"DefaultOptions_Xilinx_PAR_Vivado.xml", "BuildPAR",
       {"Physical Optimization=True", "Physical Optimization Directive=AggressiveExplore", "Router Directive=Explore"},
       "counter.Map.dcp", "counter.Place___Route.dcp", ""},
      {"DefaultOptions_Xilinx_Trace_Vivado.xml", "Buildtrce",
       {"Report timing paths=True", "Report Clock Interaction=True", "Maximum Paths per Report=3"}, "counter.Place___Route.dcp",
       "counter.Timing_Analysis.dcp", ""},
      {"DefaultOptions_Xilinx_Bitgen_Vivado.xml", "BuildBitgen",
       {"Enable BitStream Compression=True", "UserID Code (8 Digit Hexadecimal)=0x12345678", "SPI Bus Width=4",
        "FPGA Start-Up Clock=Cclk", "Create Binary Configuration File=True", "Configuration Rate=33"},
       "counter.Timing_Analysis.dcp", "counter.Programming_File_Generation.dcp", ""},
  };
  for (const TShippedStage& stage : stages) {
    // The script first changes into the fixture folder so the relative file names in the Tcl lines
    // resolve there.
    const std::string script = Write(std::string(stage.Section) + "_batch.tcl", "cd {" + FFolder.Path() + "}\n" + StageScript(stage));
    int exitCode = -1;
    const std::string out = testing_support::RunProgram(
        {testing_support::BinDir() + "/Vivado/2019.1/bin/vivado", "-mode", "batch", "-source", script, "-log",
         Path(std::string(stage.Section) + ".log"), "-nojournal"},
        &exitCode);
    // A failing stage stops the test, since every later stage needs its checkpoint. The message
    // carries the script and the tool's output.
    ASSERT_EQ(exitCode, 0) << stage.OptionsFile << ":\n" << ReadText(std::string(stage.Section) + "_batch.tcl") << "\n" << out;
  }
  // The pre-translate script's line in the translate log shows that the Tcl Script Before
  // Translate option reached the tool.
  EXPECT_NE(ReadText("BuildNGDBuild.log").find("\nbefore translate\n"), std::string::npos);
  // These files must be left in the fixture folder by the later stages, among them the binary
  // configuration file the bit-file stage was asked to create.
  for (const char* file : {"counter_utilization_placed.rpt", "counter_route_status.rpt", "counter_drc_routed.rpt",
                           "counter.Place___Route.twr", "counter_timing_paths.rpt", "counter_clock_interaction.rpt", "counter.rbt",
                           "counter.bin", "counter.Programming_File_Generation.dcp"})
    EXPECT_TRUE(Exists(file)) << file;

  // counter.bit is programmed into the simulated part through the driver. The startup clock and
  // user code read back must match the Cclk and 0x12345678 values given to the bit-file stage.
  TSimArtix7Bench bench(testing_support::LoadedPlugin().Driver(0));
  bench.Attach();
  ASSERT_EQ(testing_support::Invoke(bench.Driver(), QuillDriverId::ProgramDevice, {TVariant(Path("counter.bit"))}).Status, S_OK);
  EXPECT_TRUE(bench.Part().Configured()) << bench.Part().Config().WhyNotConfigured();
  EXPECT_EQ(bench.Part().Config().StartupClock(), TSimArtix7ConfigLogic::eStartupClock_CCLK);
  const auto userCode = testing_support::Invoke(bench.Driver(), QuillDriverId::ReadUserCode);
  EXPECT_EQ(static_cast<std::uint32_t>(userCode.Value.Raw().lVal), 0x12345678u);
  bench.Detach();
}

}  // namespace
