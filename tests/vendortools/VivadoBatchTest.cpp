// The stand-in batch tool runs the Tcl script of each build stage in a real Tcl interpreter:
// the stages' scripts pass the design on in checkpoints, the last writes a bit file that the
// simulated part accepts, and a script the real tool would refuse ends with the tool's ERROR
// line, a non-zero exit and none of its files written.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "StandInTools.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/HostEventLog.h"
#include "hostsim/SimArtix7Bench.h"
#include "hostsim/SimVendorToolManager.h"
#include "platform/CommandLine.h"
#include "support/TestSupport.h"

namespace {

using TConfig = TSimArtix7ConfigLogic;

// The counter's pins and a 10 ns clock in the batch tool's constraints format.
const char* const kCounterXdc = R"(# Nexys-style pin-out of the counter
set_property -dict { PACKAGE_PIN E3 IOSTANDARD LVCMOS33 } [get_ports { clk }]
create_clock -period 10.000 -name sys_clk [get_ports clk]
set_property -dict { PACKAGE_PIN C12 IOSTANDARD LVCMOS33 } [get_ports { rst }]
set_property PACKAGE_PIN H17 [get_ports {led[0]}]
set_property PACKAGE_PIN K15 [get_ports {led[1]}]
set_property PACKAGE_PIN J13 [get_ports {led[2]}]
set_property PACKAGE_PIN N14 [get_ports {led[3]}]
)";

// Fixture for the batch tool: each test gets a folder with the counter's constraints and runs
// stage scripts through the same program and command-line shape that the stages use.
class TVivadoBatch : public TStandInTools {
 protected:
  void SetUp() override {
    TStandInTools::SetUp();
    // Written before every test so that TranslateScript's read_xdc counter.xdc always finds it.
    Write("counter.xdc", kCounterXdc);
  }

  // The version in this path is the one TheHostsStandInInstallationNamesTheBatchToolForEveryTool
  // expects the manager to report.
  static std::string Vivado() { return testing_support::BinDir() + "/Vivado/2019.1/bin/vivado"; }

  // Runs `lines` as the stage's "<stage>_batch.tcl" in the folder, with the stage's command line.
  std::string RunScript(const std::string& stage, const std::string& lines, int* exitCode) const {
    // The script first changes into the test folder, so its relative file names resolve there
    // whatever the process's working folder is; the braces keep Tcl from substituting anything in
    // the path. The script is saved as "<stage>_batch.tcl" next to the files it works on.
    const std::string script = Write(stage + "_batch.tcl", "cd {" + FFolder.Path() + "}\n" + lines);
    // The log is named after the stage, so "counter_Build" logs to counter_Build.log, which the
    // log test compares with the printed output.
    return testing_support::RunProgram({Vivado(), "-mode", "batch", "-source", script, "-log", Path(stage + ".log"), "-nojournal"},
                                       exitCode);
  }
  std::string RunScriptOk(const std::string& stage, const std::string& lines) const {
    // Starts at -1 so that a run which never reports a code counts as a failure.
    int exitCode = -1;
    const std::string out = RunScript(stage, lines, &exitCode);
    // EXPECT rather than ASSERT lets a test go on after a failed stage; the stage name and its
    // output are printed to show which script broke.
    EXPECT_EQ(exitCode, 0) << stage << ":\n" << out;
    return out;
  }

  // The translate stage's script for the netlist and constraints of the folder.
  static std::string TranslateScript(const std::string& part) {
    // Writes counter.Build.dcp with -force, so running it again, as the identity test does,
    // replaces the earlier checkpoint instead of being refused.
    return "create_project -force counter -part " + part +
           "\nread_edif counter.edf\nread_xdc counter.xdc\nlink_design -top counter\n"
           "report_timing_summary -file counter_post_synth_timing_summary.rpt\nreport_power -file counter_post_synth_power.rpt\n"
           "write_checkpoint -force ./counter.Build.dcp\n";
  }

  // The value of a "Key: value" line of a checkpoint.
  std::string CheckpointField(const std::string& file, const std::string& key) const {
    // Reads the checkpoint as text, one line at a time.
    std::istringstream lines(ReadText(file));
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with(key + ": ")) return line.substr(key.size() + 2);
    return {};
  }

  // Programs the simulated part of `kind` with `file` and expects it configured.
  void ExpectConfigures(const std::string& file, int kind, TConfig::TStartupClock clock, std::uint32_t userCode) const {
    // Kind picks the plugin driver the bench is built on; the chain cases pair it with the part
    // the bit file was built for.
    TSimArtix7Bench bench(testing_support::LoadedPlugin().Driver(kind));
    // Attach comes before any driver call and Detach after the last one.
    bench.Attach();
    // The bit file is passed by its full path, as one variant argument.
    const auto programmed = testing_support::Invoke(bench.Driver(), QuillDriverId::ProgramDevice, {TVariant(Path(file))});
    ASSERT_EQ(programmed.Status, S_OK);
    // On failure the part's own reason for staying unconfigured is printed.
    EXPECT_TRUE(bench.Part().Configured()) << bench.Part().Config().WhyNotConfigured();
    EXPECT_EQ(bench.Part().Config().StartupClock(), clock);
    const auto read = testing_support::Invoke(bench.Driver(), QuillDriverId::ReadUserCode);
    // lVal is a signed long; the cast reads it back as 32 unsigned bits, so a code like
    // 0xA5A5F00D, negative as a signed value, compares equal to the unsigned expectation.
    EXPECT_EQ(static_cast<std::uint32_t>(read.Value.Raw().lVal), userCode);
    bench.Detach();
  }
};

// One part to build for and what the bit file must set on it.
struct TChainCase {
  const char* Part;
  int Kind;
  // Tcl lines inserted just before write_bitstream; each must end with a newline because the next
  // command is appended directly. An empty string leaves the tool's defaults.
  const char* BitstreamProperties;
  // The startup clock and user code the programmed part must report.
  TConfig::TStartupClock Clock;
  std::uint32_t UserCode;
};

// Runs the whole chain once per TChainCase.
class VivadoBatchChain : public TVivadoBatch, public ::testing::WithParamInterface<TChainCase> {};

// Build -> Map -> Place & Route -> Timing -> Bitgen, each script reading the checkpoint the one
// before wrote, as the stages run them.
TEST_P(VivadoBatchChain, EachStageReadsTheLastCheckpointAndTheBitFileConfiguresThePart) {
  const TChainCase& c = GetParam();
  // Each later script opens only the checkpoint the previous one wrote, so these calls must stay
  // in this order.
  RunScriptOk("counter_Build", TranslateScript(c.Part));
  RunScriptOk("counter_Map", "open_checkpoint counter.Build.dcp\nopt_design -directive Default\nplace_design -directive Default\n"
                             "report_utilization -file counter_utilization_placed.rpt\nwrite_checkpoint -force counter.Map.dcp\n");
  // Stage names keep the triple underscore, so the script is counter_Place___Route_batch.tcl and
  // the checkpoint counter.Place___Route.dcp.
  RunScriptOk("counter_Place___Route", "open_checkpoint counter.Map.dcp\nroute_design -directive Default\n"
                                       "report_route_status -file counter_route_status.rpt\nreport_drc -file counter_drc_routed.rpt\n"
                                       "write_checkpoint -force counter.Place___Route.dcp\n");
  // Tcl evaluates [file rootname {counter.Place___Route.dcp}].twr to counter.Place___Route.twr,
  // the report the file list below expects.
  RunScriptOk("counter_Timing_Analysis", "open_checkpoint counter.Place___Route.dcp\n"
                                         "report_timing_summary -max_paths 10 -file [file rootname {counter.Place___Route.dcp}].twr\n"
                                         "write_checkpoint -force counter.Timing_Analysis.dcp\n");
  // -raw_bitfile asks for counter.rbt next to counter.bit; both are checked below.
  const std::string bitgen = RunScriptOk("counter_Programming_File_Generation",
                                         "open_checkpoint counter.Timing_Analysis.dcp\n" + std::string(c.BitstreamProperties) +
                                             "write_bitstream -force -raw_bitfile counter.bit\n"
                                             "write_checkpoint -force counter.Programming_File_Generation.dcp\n");
  // The success line is required to begin a line of the output.
  EXPECT_NE(bitgen.find("\nINFO: [Vivado 12-1842] Bitgen Completed Successfully.\n"), std::string::npos) << bitgen;

  // A checkpoint's stage moves from linked to placed to routed and stays routed through the timing
  // and bit-file stages, whose scripts run no place or route command.
  const std::pair<const char*, const char*> stages[] = {{"counter.Build.dcp", "linked"},
                                                         {"counter.Map.dcp", "placed"},
                                                         {"counter.Place___Route.dcp", "routed"},
                                                         {"counter.Timing_Analysis.dcp", "routed"},
                                                         {"counter.Programming_File_Generation.dcp", "routed"}};
  for (const auto& [file, stage] : stages) {
    EXPECT_EQ(CheckpointField(file, "Stage"), stage) << file;
    // Every stage must carry the Identity recorded at translate unchanged.
    EXPECT_EQ(CheckpointField(file, "Identity"), CheckpointField("counter.Build.dcp", "Identity")) << file;
  }
  // The reports named by the scripts' -file switches, the timing report from the rootname
  // expression and the raw bit file.
  for (const char* report : {"counter_post_synth_timing_summary.rpt", "counter_post_synth_power.rpt",
                             "counter_utilization_placed.rpt", "counter_route_status.rpt", "counter_drc_routed.rpt",
                             "counter.Place___Route.twr", "counter.rbt"})
    EXPECT_TRUE(Exists(report)) << report;
  // The bit file is checked on the simulated part, not only by its existence.
  ExpectConfigures("counter.bit", c.Kind, c.Clock, c.UserCode);
}

// The first case sets a user code and the JTAG startup clock with separate set_property lines, the
// second sets only the user code with the -dict form on the larger part, and the third sets
// nothing, so the part must report the CCLK startup clock and the all-ones user code 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Parts, VivadoBatchChain,
    ::testing::Values(TChainCase{"xc7a100t-csg324-1", 0,
                                 "set_property BITSTREAM.CONFIG.USERID 0xA5A5F00D [current_design]\n"
                                 "set_property BITSTREAM.STARTUP.STARTUPCLK JtagClk [current_design]\n",
                                 TConfig::eStartupClock_JTAG, 0xA5A5F00Du},
                      TChainCase{"xc7a200t-fbg484-1", 46, "set_property -dict {BITSTREAM.CONFIG.USERID 12345678} [current_design]\n",
                                 TConfig::eStartupClock_CCLK, 0x12345678u},
                      TChainCase{"xc7a100t-csg324-1", 0, "", TConfig::eStartupClock_CCLK, 0xFFFFFFFFu}));

// The netlist's identity follows the netlist: a changed netlist gives another checkpoint.
TEST_F(TVivadoBatch, TheCheckpointCarriesTheNetlistsIdentityAndPart) {
  // The part is given in upper case with its fields in another order; the checkpoint must hold it
  // as "xc7a100t-csg324-1".
  RunScriptOk("counter_Build", TranslateScript("XC7A100T-1CSG324"));
  const std::string first = CheckpointField("counter.Build.dcp", "Identity");
  EXPECT_EQ(CheckpointField("counter.Build.dcp", "Part"), "xc7a100t-csg324-1");
  // Lists the ports that the constraints give a pin, in the constraints' order, with bus bits
  // written led<0> where the constraints have led[0].
  EXPECT_EQ(CheckpointField("counter.Build.dcp", "Located"), "clk rst led<0> led<1> led<2> led<3>");
  std::string edif = kCounterEdif;
  // Swaps one six-character name in the netlist; the text must contain "next_3", or find returns
  // npos and replace throws std::out_of_range.
  edif.replace(edif.find("next_3"), 6, "next_9");
  Write("counter.edf", edif);
  // Same script with the lowercase part; its -force lets the second run replace the checkpoint.
  RunScriptOk("counter_Build", TranslateScript("xc7a100t-csg324-1"));
  // Only the netlist changed between the two runs, so a differing identity shows that it follows
  // the netlist.
  EXPECT_NE(CheckpointField("counter.Build.dcp", "Identity"), first);
}

// -log gets a copy of everything printed, also when the script fails.
TEST_F(TVivadoBatch, TheLogHoldsWhatWasPrintedAlsoAfterAnError) {
  // The puts after the script's last command checks that the script's own output also reaches the
  // log.
  const std::string out = RunScriptOk("counter_Build", TranslateScript("xc7a100t-csg324-1") + "puts \"stage done\"\n");
  // The log must equal the printed output byte for byte.
  EXPECT_EQ(ReadText("counter_Build.log"), out);
  // Each command is echoed as "# " plus the command.
  EXPECT_NE(out.find("\n# link_design -top counter\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\nstage done\n"), std::string::npos) << out;
  int exitCode = 0;
  // Only counter.Build.dcp exists at this point, so opening counter.Map.dcp fails.
  const std::string failed = RunScript("counter_Map", "open_checkpoint counter.Map.dcp\n", &exitCode);
  EXPECT_NE(exitCode, 0);
  EXPECT_EQ(ReadText("counter_Map.log"), failed);
  // Even the failed run ends with the tool's exit line, and the log holds it too.
  EXPECT_NE(failed.find("\nINFO: [Common 17-206] Exiting Vivado at "), std::string::npos) << failed;
}

// The files go where the script names them, also after it changed the working folder.
TEST_F(TVivadoBatch, FilesAreWrittenRelativeToTheFolderTheScriptIsIn) {
  RunScriptOk("counter_Build", TranslateScript("xc7a100t-csg324-1"));
  // After "cd stage" relative names resolve in the new folder, so the checkpoint is read as
  // ../counter.Build.dcp and written to stage/moved.dcp.
  RunScriptOk("moved", "file mkdir stage\ncd stage\nopen_checkpoint ../counter.Build.dcp\nwrite_checkpoint moved.dcp\n");
  EXPECT_TRUE(Exists("stage/moved.dcp"));
  EXPECT_FALSE(Exists("moved.dcp"));
}

// A replayed real log stands for the tool's own output; an error in it keeps every file unwritten.
TEST_F(TVivadoBatch, AnErrorInAReplayedLogFailsTheRun) {
  // The log's error comes from a place_design step, yet it is replayed for the translate stage's
  // script below, so the replay does not depend on which stage runs.
  const std::string log = Write("placer_failed.log", "source counter_Map_batch.tcl\n# place_design\n"
                                                    "ERROR: [Place 30-99] Placer failed with error: 'IO Clock Placer failed'\n");
  // The variable names the log to replay and is set for the rest of this test body.
  const TScopedVariable replay("ARTIX7_TOOL_REPLAY_VIVADO", log);
  int exitCode = 0;
  const std::string out = RunScript("counter_Build", TranslateScript("xc7a100t-csg324-1"), &exitCode);
  EXPECT_NE(exitCode, 0);
  EXPECT_NE(out.find("\nERROR: [Place 30-99] Placer failed"), std::string::npos) << out;
  // No echoed create_project shows that the script's own commands never ran; the output is the
  // replayed log.
  EXPECT_EQ(out.find("# create_project"), std::string::npos) << out;
  // So the checkpoint the translate script would write is absent.
  EXPECT_FALSE(Exists("counter.Build.dcp"));
}

// "exit" ends the script there: the files written before it are kept and its code is the tool's.
TEST_F(TVivadoBatch, ExitEndsTheScriptWithItsCode) {
  // A bare exit ends the run with code 0, so RunScriptOk passes while the command after it never
  // runs.
  RunScriptOk("counter_Build", TranslateScript("xc7a100t-csg324-1") + "exit\nwrite_checkpoint after_exit.dcp\n");
  EXPECT_TRUE(Exists("counter.Build.dcp"));
  EXPECT_FALSE(Exists("after_exit.dcp"));
  int exitCode = 0;
  // exit 3 becomes the process's exit code, after the checkpoint before it was already written.
  RunScript("counter_Map", "open_checkpoint counter.Build.dcp\nwrite_checkpoint -force counter.Map.dcp\nexit 3\n", &exitCode);
  EXPECT_EQ(exitCode, 3);
  EXPECT_TRUE(Exists("counter.Map.dcp"));
}

// The host's vendor-tool manager names the batch tool for every Xilinx tool, in a form the
// stages recognise as the batch tool, and that program runs.
TEST_F(TVivadoBatch, TheHostsStandInInstallationNamesTheBatchToolForEveryTool) {
  // The manager gets its own event log; "Tools" is passed as it stands.
  const TComPtr<TSimVendorToolManager> manager = MakeObject<TSimVendorToolManager>(std::make_shared<THostEventLog>(), "Tools");
  manager->UseStandInVivado(testing_support::BinDir());
  const TSimVendorTools& tools = manager->Vendor("xilinx");
  EXPECT_EQ(tools.VersionText, "2019.1");
  EXPECT_EQ(tools.VersionNumber, 201910000);
  // The keys are looked up with exactly this spelling and case.
  for (const char* tool : {"NGDBuild", "MAP", "PAR", "trce", "Bitgen", "PromGen"}) {
    const auto path = tools.ToolPaths.find(tool);
    ASSERT_NE(path, tools.ToolPaths.end()) << tool;
    // The stages tell the batch tool from the older tools by this check on the path.
    EXPECT_TRUE(platform::IsVivadoBatchProgram(path->second)) << path->second;
    // std::filesystem::equivalent compares the files the paths lead to, so another spelling of the
    // same path still passes; it throws if neither path exists.
    EXPECT_TRUE(std::filesystem::equivalent(path->second, Vivado())) << path->second;
  }
}

// One script the batch tool must refuse, the start of its error line and a file that must be
// absent afterwards.
struct TScriptRefusal {
  const char* Name;
  const char* Script;      // run after the translate stage wrote counter.Build.dcp
  const char* Error;       // the start of the error line
  // Several scripts write this file before the faulty command, so those cases also show that
  // commands ahead of an error leave nothing written. refused.dcp matches the stage name the test
  // runs under.
  const char* NotWritten;  // a file the script would have written
};

class VivadoBatchRefusal : public TVivadoBatch, public ::testing::WithParamInterface<TScriptRefusal> {};

// Every case starts from a translated design, so the scripts can open counter.Build.dcp.
TEST_P(VivadoBatchRefusal, PrintsTheErrorExitsNonZeroAndWritesNothing) {
  const TScriptRefusal& c = GetParam();
  RunScriptOk("counter_Build", TranslateScript("xc7a100t-csg324-1"));
  int exitCode = 0;
  // Runs as stage "refused", so the script is refused_batch.tcl and its log refused.log.
  const std::string out = RunScript("refused", c.Script, &exitCode);
  EXPECT_NE(exitCode, 0);
  // The error must begin a line; the output is printed if it does not.
  EXPECT_NE(out.find(std::string("\n") + c.Error), std::string::npos) << out;
  EXPECT_FALSE(Exists(c.NotWritten)) << c.NotWritten;
}

// Each Name becomes a test name, so names must be unique gtest identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, VivadoBatchRefusal,
    ::testing::Values(
        TScriptRefusal{"UnknownCommand", "open_checkpoint counter.Build.dcp\nreport_power -file x_power.rpt\nsynth_everything\n",
                       "ERROR: [Common 17-69] Command failed: invalid command name \"synth_everything\"", "x_power.rpt"},
        TScriptRefusal{"UnknownSwitch", "open_checkpoint counter.Build.dcp\nwrite_checkpoint x.dcp\nplace_design -fast\n",
                       "ERROR: [Common 17-170] Unknown option '-fast', please type 'place_design -help' for usage info.", "x.dcp"},
        TScriptRefusal{"SwitchWithoutValue", "open_checkpoint counter.Build.dcp\nwrite_checkpoint x.dcp\nreport_utilization -file\n",
                       "ERROR: [Common 17-163] Missing value for option 'file', please type 'report_utilization -help'", "x.dcp"},
        TScriptRefusal{"TooManyFiles", "open_checkpoint counter.Build.dcp counter.Build.dcp\nwrite_checkpoint x.dcp\n",
                       "ERROR: [Common 17-165] Too many positional options when parsing 'counter.Build.dcp'", "x.dcp"},
        TScriptRefusal{"CheckpointNeverWritten", "open_checkpoint counter.Map.dcp\nwrite_checkpoint x.dcp\n",
                       "ERROR: [Common 17-69] Command failed: Checkpoint file 'counter.Map.dcp' does not exist", "x.dcp"},
        TScriptRefusal{"CheckpointReadBeforeItIsWritten",
                       "read_checkpoint x.dcp\nopen_checkpoint counter.Build.dcp\nwrite_checkpoint x.dcp\n",
                       "ERROR: [Common 17-69] Command failed: Checkpoint file 'x.dcp' does not exist", "x.dcp"},
        TScriptRefusal{"CheckpointOfAnotherPart", "open_checkpoint -part xc7a200t-fbg484-1 counter.Build.dcp\nwrite_checkpoint x.dcp\n",
                       "ERROR: [Vivado 12-1387] The part 'xc7a200t-fbg484-1' differs from the checkpoint's part", "x.dcp"},
        TScriptRefusal{"NotACheckpoint", "open_checkpoint counter.edf\nwrite_checkpoint x.dcp\n",
                       "ERROR: [Common 17-69] Command failed: 'counter.edf' is not a valid design checkpoint.", "x.dcp"},
        TScriptRefusal{"PlaceWithoutDesign", "set_param general.maxThreads 2\nplace_design\nwrite_checkpoint x.dcp\n",
                       "ERROR: [Common 17-53] User Exception: No open design.", "x.dcp"},
        TScriptRefusal{"RouteBeforePlace", "open_checkpoint counter.Build.dcp\nopt_design\nwrite_checkpoint x.dcp\nroute_design\n",
                       "ERROR: [Route 35-2] Design is not legally placed.", "x.dcp"},
        TScriptRefusal{"PhysOptBeforePlace", "open_checkpoint counter.Build.dcp\nphys_opt_design\n", "ERROR: [Vivado_Tcl 4-2] ",
                       "refused.dcp"},
        TScriptRefusal{"BitstreamBeforeRoute", "open_checkpoint counter.Build.dcp\nplace_design\nwrite_bitstream x.bit\n",
                       "ERROR: [Vivado 12-1345] Error(s) found during DRC. Bitgen not run.", "x.bit"},
        TScriptRefusal{"BadPart", "create_project -force other -part xc7z020clg484-1\nwrite_checkpoint x.dcp\n",
                       "ERROR: [Coretcl 2-106] Specified part could not be found.", "x.dcp"},
        TScriptRefusal{"LinkWithoutNetlist", "create_project -force other -part xc7a100t-csg324-1\nlink_design -top other\n",
                       "ERROR: [Vivado 12-4] No netlist sources were read", "other.dcp"},
        TScriptRefusal{"MissingNetlist", "create_project -force other -part xc7a100t-csg324-1\nread_edif missing.edf\n",
                       "ERROR: [Vivado 12-172] File or Directory '", "missing.edf"},
        TScriptRefusal{"UnknownDirective", "open_checkpoint counter.Build.dcp\nwrite_checkpoint x.dcp\nplace_design -directive Fastest\n",
                       "ERROR: [Common 17-161] Invalid option value 'Fastest' specified for 'directive'.", "x.dcp"},
        TScriptRefusal{"UserIdNotHexadecimal",
                       "open_checkpoint counter.Build.dcp\nset_property BITSTREAM.CONFIG.USERID 0xNOTHEX [current_design]\n",
                       "ERROR: [Common 17-161] Invalid option value '0xNOTHEX' specified for 'BITSTREAM.CONFIG.USERID'", "refused.dcp"},
        TScriptRefusal{"UnknownStartupClock",
                       "open_checkpoint counter.Build.dcp\nset_property BITSTREAM.STARTUP.STARTUPCLK Fast [current_design]\n",
                       "ERROR: [Common 17-161] Invalid option value 'Fast' specified for property 'BITSTREAM.STARTUP.STARTUPCLK'.",
                       "refused.dcp"},
        TScriptRefusal{"UnknownProperty", "open_checkpoint counter.Build.dcp\nset_property BITSTREAM.TURBO YES [current_design]\n",
                       "ERROR: [Common 17-58] 'BITSTREAM.TURBO' is not a valid property name", "refused.dcp"},
        TScriptRefusal{"PropertyWithoutObject", "open_checkpoint counter.Build.dcp\nset_property CFGBVS VCCO {}\n",
                       "ERROR: [Common 17-55] 'set_property' expects at least one object.", "refused.dcp"},
        TScriptRefusal{"UnknownParameter", "set_param general.turbo 1\ncreate_project -force other -part xc7a100t-csg324-1\n",
                       "ERROR: [Common 17-559] Parameter 'general.turbo' does not exist.", "other.dcp"},
        TScriptRefusal{"OverwriteWithoutForce",
                       "open_checkpoint counter.Build.dcp\nreport_power -file x_power.rpt\nwrite_checkpoint counter.Build.dcp\n",
                       "ERROR: [Common 17-172] File 'counter.Build.dcp' already exists.", "x_power.rpt"}),
    [](const ::testing::TestParamInfo<TScriptRefusal>& info) { return std::string(info.param.Name); });

// A command line the batch tool must refuse and the start of its error line.
struct TCommandLineRefusal {
  const char* Name;
  std::vector<std::string> Args;  // "{script}" is a valid script
  const char* Error;
};

class VivadoBatchCommandLine : public TVivadoBatch, public ::testing::WithParamInterface<TCommandLineRefusal> {};

TEST_P(VivadoBatchCommandLine, RefusesAnythingButABatchRun) {
  // The script is valid and would write x_power.rpt, so that file's absence after the run shows
  // the script never ran.
  const std::string script = Write("ok.tcl", "cd {" + FFolder.Path() + "}\nreport_power -file x_power.rpt\n");
  std::vector<std::string> args = {Vivado()};
  // Replaces each "{script}" with the real script path; every other argument passes unchanged.
  for (const std::string& arg : GetParam().Args) args.push_back(arg == "{script}" ? script : arg);
  int exitCode = 0;
  // Called directly rather than through RunScript, because the cases need command lines RunScript
  // does not build.
  const std::string out = testing_support::RunProgram(args, &exitCode);
  EXPECT_NE(exitCode, 0);
  EXPECT_NE(out.find(std::string("\n") + GetParam().Error), std::string::npos) << out;
  EXPECT_FALSE(Exists("x_power.rpt"));
}

// GuiMode passes no -mode, and its expected error names 'gui', so a missing -mode counts as gui.
// NoScript drops -source entirely; MissingScript names a script that was never written.
INSTANTIATE_TEST_SUITE_P(
    Cases, VivadoBatchCommandLine,
    ::testing::Values(
        TCommandLineRefusal{"TclMode", {"-mode", "tcl", "-source", "{script}", "-nojournal", "-nolog"},
                            "ERROR: [Common 17-161] Invalid option value 'tcl' specified for 'mode'."},
        TCommandLineRefusal{"GuiMode", {"-source", "{script}", "-nojournal", "-nolog"},
                            "ERROR: [Common 17-161] Invalid option value 'gui' specified for 'mode'."},
        TCommandLineRefusal{"NoScript", {"-mode", "batch", "-nojournal", "-nolog"}, "ERROR: [Common 17-170] Missing value for option 'source'"},
        TCommandLineRefusal{"UnknownSwitch", {"-mode", "batch", "-source", "{script}", "-turbo", "-nolog"},
                            "ERROR: [Common 17-170] Invalid switch \"-turbo\"."},
        TCommandLineRefusal{"MissingScript", {"-mode", "batch", "-source", "missing.tcl", "-nojournal", "-nolog"},
                            "ERROR: [Common 17-69] Command failed: couldn't read file \"missing.tcl\""}),
    [](const ::testing::TestParamInfo<TCommandLineRefusal>& info) { return std::string(info.param.Name); });

}  // namespace
