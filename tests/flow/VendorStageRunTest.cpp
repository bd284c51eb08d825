// A vendor tool stage running real programs: how the outcome is judged, how each output line
// reaches the host, the program path with trailing switches, custom command texts, the backup
// of the old output, Stop during a run, real vendor logs, and the Xilinx tool environment.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>

#include "host/HostFolders.h"
#include "host/contract/Client.h"
#include "host/contract/Workspace.h"
#include "platform/Files.h"
#include "VendorStageFixture.h"

namespace {

using namespace vendor_stage_test;
using testing_support::LoggedCall;

// A missing file yields an empty string, because the stream then reads nothing.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A script that prints its arguments one per line as "arg:<argument>".
const char* const kPrintArguments = "for a in \"$@\"; do echo \"arg:$a\"; done\n";

// ---- The outcome ----

struct TOutcomeCase {
  // Also serves as the case's test name, so a failure names the case.
  const char* Name;
  const char* Output;   // what the tool prints
  bool WritesOutput;    // whether it writes top.ngd
  TFlowRunResult Result;
  const char* Closing;  // the stage's closing message, "Class: text"
};
void PrintTo(const TOutcomeCase& c, std::ostream* os) { *os << c.Name; }

class TVendorStageOutcome : public TVendorStageTest, public ::testing::WithParamInterface<TOutcomeCase> {};

TEST_P(TVendorStageOutcome, IsJudgedByTheOutputFileAndErrorLinesAndClosedWithTheLogSeparator) {
  const TOutcomeCase& c = GetParam();
  // printf '%s' prints the case text verbatim without reading escapes in it. The exit code 3 shows
  // that the result comes only from top.ngd and the ERROR lines.
  const std::string program =
      Script("tool", std::string("printf '%s' '") + c.Output + "'\n" + (c.WritesOutput ? "echo db > top.ngd\n" : "") +
                         "exit 3\n");  // the exit code is never looked at
  TComPtr<TTestXilinxStage> stage = MakeStage(program);
  // The host log is cleared after the stage is made, so the cursor check below sees only the calls
  // made by this run.
  Host.Log().Clear();

  EXPECT_EQ(Run(*stage), c.Result);

  // A completion replaces the "Running" progress message in its place; the other two follow
  // the tool's messages.
  const Lines panel = Panel();
  // The closing message appears exactly once, whatever the outcome.
  EXPECT_EQ(std::count(panel.begin(), panel.end(), c.Closing), 1) << testing::PrintToString(panel);
  const bool completed = c.Result == TFlowRunResult::eFlowRun_Success;
  // On success the completion takes the place of "Running" at the front of the panel; failures
  // post their closing message last instead.
  EXPECT_EQ(panel.front() == c.Closing, completed) << testing::PrintToString(panel);
  if (!completed) {
    EXPECT_EQ(panel.back(), c.Closing);
  }
  // Strips the "Class: " prefix: the flow log gets the closing text alone, followed by the
  // separator as its very last line.
  const std::string closingText = std::string(c.Closing).substr(std::string(c.Closing).find(": ") + 2);
  ASSERT_GE(FlowLog().size(), 2u);
  EXPECT_EQ(FlowLog()[FlowLog().size() - 2], closingText);
  EXPECT_EQ(FlowLog().back(), kSeparator);
  // The tool ran with the busy cursor shown, and it was put back afterwards.
  const Lines cursorCalls{LoggedCall("ClientAPI", ClientAPIId::SetCursor, "-11"),
                          LoggedCall("ClientAPI", ClientAPIId::RestoreCursor)};
  // The busy cursor is set before the tool runs and restored after it, and these two are the only
  // ClientAPI calls the run makes.
  EXPECT_EQ(Host.Log().Lines({"ClientAPI"}), cursorCalls);
  // The "Running" line is logged once and shows the program path alone.
  EXPECT_EQ(LoggedWith("Running "), Lines{"Running " + program + "..."});
}

// A run that writes top.ngd but prints an ERROR line ends with "Errors Occurred". A run that
// writes no top.ngd ends with "Failed To Generate File" whether or not it printed errors, so the
// missing file decides first. Warnings alone with the output written are a success.
INSTANTIATE_TEST_SUITE_P(
    Cases, TVendorStageOutcome,
    ::testing::Values(
        TOutcomeCase{"ErrorLineWithOutput", "ERROR:NgdBuild:604 - logical block not found\n", true,
                     TFlowRunResult::eFlowRun_Failure, "ProcessFlowInfo: NGDBuild - Errors Occurred"},
        TOutcomeCase{"NoOutputFile", "Reading NGO file\n", false, TFlowRunResult::eFlowRun_Failure,
                     "ProcessFlowInfo: NGDBuild - Failed To Generate File : top.ngd"},
        TOutcomeCase{"ErrorLineWithoutOutput", "ERROR:NgdBuild:604 - logical block not found\n", false,
                     TFlowRunResult::eFlowRun_Failure, "ProcessFlowInfo: NGDBuild - Failed To Generate File : top.ngd"},
        TOutcomeCase{"Success", "WARNING:NgdBuild:443 - unconnected output pin\n", true,
                     TFlowRunResult::eFlowRun_Success, "ProcessFlowProgress: NGDBuild - Completed Successfully"}),
    [](const ::testing::TestParamInfo<TOutcomeCase>& info) { return std::string(info.param.Name); });

TEST_F(TVendorStageTest, RunsTheToolInTheInputFolderAndRestoresTheCurrentFolder) {
  const std::string before = platform::CurrentFolder();
  TComPtr<TTestXilinxStage> stage = MakeStage(Script("tool", "echo \"pwd:$(pwd -P)\"\necho db > top.ngd\n"));

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);

  // pwd -P prints the folder with symbolic links resolved, so the expected folder is resolved the
  // same way before comparing.
  const std::string folder = std::filesystem::canonical(Folder.Path()).string();
  EXPECT_EQ(LoggedWith("pwd:"), Lines{"pwd:" + folder});
  // The host's current folder is back to what it was before the run.
  EXPECT_EQ(platform::CurrentFolder(), before);
}

// ---- Output lines ----

TEST_F(TVendorStageTest, PostsEachLineByWhatItStartsWithAndLogsTheRest) {
  // The stage copies this setting into each posted message's Details as "ShowInOutput=3".
  Host.Workspace().SetOutputSetting(3);
  const std::string program = Script("tool",
                                     "echo 'CRITICAL WARNING: [Timing 38-282] The design failed to meet the timing'\n"
                                     "echo 'info: a lower-case information line'\n"
                                     "echo 'Routing: Completed - No ERRORS found.'\n"
                                     "echo 'WARNING:PhysDesignRules:2452 - The IOB sw<8> is either not constrained'\n"
                                     "echo '   error in bitstream creation. It should be corrected by properly specifying'\n"
                                     "printf '\\tERROR after a tab continues the message too\\n'\n"
                                     "echo '   information, see the TSI report.'\n"
                                     "echo 'WARNING:Par:288 - The signal has no load.'\n"
                                     "echo ''\n"
                                     "echo 'ERROR:Bitgen:342 - This design contains pins which are not constrained'\n"
                                     "echo db > top.ngd\n");
  TComPtr<TTestXilinxStage> stage = MakeStage(program);

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Failure);

  // Only lines that start in the first column with a message word are posted, in any letter case
  // ("info:" becomes info); "CRITICAL WARNING" counts as a warning. "Routing: ... No ERRORS
  // found.", the indented or tab-led continuation lines and the empty line are only logged, and
  // the one ERROR line makes the run fail even though top.ngd is written.
  EXPECT_EQ(ToolMessages(),
            (Lines{"ProcessFlowWarning: CRITICAL WARNING: [Timing 38-282] The design failed to meet the timing",
                   "ProcessFlowInfo: info: a lower-case information line",
                   "ProcessFlowWarning: WARNING:PhysDesignRules:2452 - The IOB sw<8> is either not constrained",
                   "ProcessFlowError: ERROR:Bitgen:342 - This design contains pins which are not constrained"}));
  // Every posted tool line carries the output setting in Details and the stage's name as its
  // Source.
  for (const TSimPanelMessage& message : Host.Messages().Messages())
    if (message.CallBackProcess == kToolLineCallBack) {
      EXPECT_EQ(message.Details, "ShowInOutput=3") << message.Text;
      EXPECT_EQ(message.Source, "Translate");
    }
  // Every line reaches the flow log, in order; an empty one as "---".
  const Lines log = FlowLog();
  const Lines expectedInOrder{"CRITICAL WARNING: [Timing 38-282] The design failed to meet the timing",
                              "info: a lower-case information line",
                              "Routing: Completed - No ERRORS found.",
                              "WARNING:PhysDesignRules:2452 - The IOB sw<8> is either not constrained",
                              "   error in bitstream creation. It should be corrected by properly specifying",
                              "\tERROR after a tab continues the message too",
                              "   information, see the TSI report.",
                              "WARNING:Par:288 - The signal has no load.",
                              "---",
                              "ERROR:Bitgen:342 - This design contains pins which are not constrained"};
  // Each search starts at the previous match, so the order is checked while other lines, such as
  // the "Running" line, may come in between.
  auto at = log.begin();
  for (const std::string& line : expectedInOrder) {
    at = std::find(at, log.end(), line);
    ASSERT_NE(at, log.end()) << "not logged in order: " << line;
  }
  // The output setting is asked for each posted line.
  EXPECT_GE(Host.Log().Count("Workspace", WorkspaceId::OutputSetting), 4u);
}

// The host's system folder may list message texts never to report; the stage reads it when it
// is made.
class TVendorStageIgnoreFile : public TVendorStageTest {
 protected:
  // Points the host folders at HostDir so the stage finds System/FPGAMessagesToIgnore.txt; this
  // must happen before MakeStage, since the stage reads the file when it is made. The destructor
  // clears the override, so later tests see the usual host folder.
  TVendorStageIgnoreFile() { SetHostFolderOverride(HostDir.Path()); }
  ~TVendorStageIgnoreFile() override { SetHostFolderOverride({}); }

  testing_support::TTempFolder HostDir;
};

TEST_F(TVendorStageIgnoreFile, LinesHoldingAListedTextAreOnlyLogged) {
  // Entries match regardless of letter case ("netcheck:423" hides "NetCheck:423"). The blank line
  // in the file hides nothing, since the NgdBuild warning below is still posted.
  HostDir.Write("System/FPGAMessagesToIgnore.txt", "netcheck:423\n\nConstraintSystem\n");
  const std::string program = Script("tool",
                                     "echo 'WARNING:NetCheck:423 - the net has no driver'\n"
                                     "echo 'ERROR:ConstraintSystem:59 - constraint not found'\n"
                                     "echo 'WARNING:NgdBuild:443 - unconnected output pin'\n"
                                     "echo db > top.ngd\n");
  TComPtr<TTestXilinxStage> stage = MakeStage(program);

  // The run succeeds although one hidden line starts with ERROR: a hidden line does not count as
  // an error.
  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);

  EXPECT_EQ(ToolMessages(), Lines{"ProcessFlowWarning: WARNING:NgdBuild:443 - unconnected output pin"});
  EXPECT_TRUE(Logged("WARNING:NetCheck:423 - the net has no driver"));
  EXPECT_TRUE(Logged("ERROR:ConstraintSystem:59 - constraint not found"));
}

TEST_F(TVendorStageTest, AWrappedWarningWhoseContinuationBeginsWithErrorEndsInSuccess) {
  const std::string program = Script(
      "bitgen",
      "echo 'Running DRC.'\n"
      "echo 'WARNING:PhysDesignRules:2452 - The IOB sw<8> is either not constrained (LOC) to a specific location and'\n"
      "echo '   the I/O Standard is not set. This may lead to an'\n"
      "echo '   error in bitstream creation. It should be corrected by properly specifying'\n"
      "echo '   the pin location and I/O Standard.'\n"
      "echo 'DRC detected 0 errors and 1 warnings.'\n"
      "echo db > top.ngd\n");
  TComPtr<TTestXilinxStage> stage = MakeStage(program);

  // The continuation "   error in bitstream creation..." starts with blanks, so it neither posts
  // an error nor fails the run.
  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);

  // Only the first line of the wrapped warning is posted; its indented lines stay in the flow log.
  EXPECT_EQ(ToolMessages(), Lines{"ProcessFlowWarning: WARNING:PhysDesignRules:2452 - The IOB sw<8> is either not "
                                  "constrained (LOC) to a specific location and"});
  EXPECT_FALSE(stage->ErrorsOccurred());
  EXPECT_TRUE(Logged("   error in bitstream creation. It should be corrected by properly specifying"));
  EXPECT_EQ(Panel().front(), "ProcessFlowProgress: NGDBuild - Completed Successfully");
}

// ---- The program path ----

struct TSplitCase {
  const char* Name;
  const char* Path;
  const char* Program;     // after the split
  const char* Parameters;  // after the split, from " top.edf"
};
void PrintTo(const TSplitCase& c, std::ostream* os) { *os << c.Name; }

class TProgramPathSplit : public ::testing::TestWithParam<TSplitCase> {};

// The parameters start with a blank, as the stage passes them. Switches found after the program
// are moved to their front, so " top.edf" becomes "-a -u top.edf"; with no switches the parameters
// are unchanged.
TEST_P(TProgramPathSplit, PutsSwitchesAfterTheProgramInFrontOfTheParameters) {
  const TSplitCase& c = GetParam();
  std::string program = c.Path;
  std::string parameters = " top.edf";
  TFlowStage_VendorProcess::SplitProgramPath(program, parameters);
  EXPECT_EQ(program, c.Program);
  EXPECT_EQ(parameters, c.Parameters);
}

// Only a blank after the last folder separator splits, so blanks in "My Tools" or "Program Files"
// stay in the program. A path that ends in a quote is left whole, a quoted program is split after
// its closing quote, and "a " is left as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, TProgramPathSplit,
    ::testing::Values(
        TSplitCase{"TwoSwitches", "/opt/Xilinx/bin/ngdbuild -a -u", "/opt/Xilinx/bin/ngdbuild", "-a -u top.edf"},
        TSplitCase{"BlankInFolder", "/opt/My Tools/bin/ngdbuild", "/opt/My Tools/bin/ngdbuild", " top.edf"},
        TSplitCase{"BlankInWindowsFolder", "C:\\Program Files\\Xilinx\\ngdbuild.exe",
                   "C:\\Program Files\\Xilinx\\ngdbuild.exe", " top.edf"},
        TSplitCase{"BlankInFolderAndSwitches", "C:\\My Tools\\ngdbuild.exe -a -b", "C:\\My Tools\\ngdbuild.exe",
                   "-a -b top.edf"},
        TSplitCase{"EndsInQuote", "\"/opt/My Tools/ngdbuild -a\"", "\"/opt/My Tools/ngdbuild -a\"", " top.edf"},
        TSplitCase{"QuotedProgramAndSwitches", "\"/opt/My Tools/ngdbuild\" -a -b", "\"/opt/My Tools/ngdbuild\"",
                   "-a -b top.edf"},
        TSplitCase{"NoFolder", "ngdbuild -a", "ngdbuild", "-a top.edf"},
        TSplitCase{"NoBlank", "/opt/Xilinx/bin/ngdbuild", "/opt/Xilinx/bin/ngdbuild", " top.edf"},
        TSplitCase{"TwoCharacters", "a ", "a ", " top.edf"}),
    [](const ::testing::TestParamInfo<TSplitCase>& info) { return std::string(info.param.Name); });

TEST_F(TVendorStageTest, RunsAProgramPathWithSwitchesInAFolderWithABlank) {
  const std::string program = Script("my tools/tool", kPrintArguments + std::string("echo db > top.ngd\n"));
  // The script sits in a folder with a blank and is given two trailing switches, so both kinds of
  // split are exercised on a real run.
  TComPtr<TTestXilinxStage> stage = MakeStage(program + " -first -second");
  // Each word of the script head reaches the tool as its own argument, after the switches taken
  // from the program path.
  stage->Options.Script_Head = "-intstyle ise\ntop.edf";

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);

  EXPECT_EQ(LoggedWith("arg:"), (Lines{"arg:-first", "arg:-second", "arg:-intstyle", "arg:ise", "arg:top.edf"}));
  // The "Running" line shows the program without the switches, which appear only in the logged
  // parameters.
  EXPECT_EQ(LoggedWith("Running "), Lines{"Running " + program + "..."});
  EXPECT_TRUE(Logged("    Parameters: -first -second -intstyle ise top.edf"));
}

// ---- Command texts ----

TEST_F(TVendorStageTest, ACustomCommandTextReplacesTheOptionsOfItsSide) {
  const std::string program = Script("tool", kPrintArguments + std::string("cat top.cmd\necho db > top.ngd\n"));
  TComPtr<TTestXilinxStage> stage = MakeStage(program);
  stage->Options.Script_Head = "-intstyle ise";
  stage->Options.Commands_Head = "-from-options";
  stage->Options.Commands_Filename = "top.cmd";
  // The custom script text replaces Script_Head: it is trimmed, and its macros are expanded in any
  // letter case (".replaceINPUTEXT" gives ".edf").
  stage->Options.CustomUser_Scr = "  -g UserID:0x.ReplaceUserID\n-p .replaceINPUTEXT  ";
  // The custom command text replaces Commands_Head in the file named by Commands_Filename, which
  // gets a trailing newline.
  stage->Options.CustomUser_Cmd = "-custom-command-file-line";

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);

  // Without a project the user ID is all ones.
  EXPECT_EQ(LoggedWith("arg:"), (Lines{"arg:-g", "arg:UserID:0xFFFFFFFF", "arg:-p", "arg:.edf"}));
  EXPECT_TRUE(Logged("-custom-command-file-line"));
  EXPECT_FALSE(Logged("-from-options"));
  EXPECT_EQ(ReadFile(Folder.Path() + "top.cmd"), "-custom-command-file-line\n");

  // Without the custom texts the options are used.
  stage->Options.CustomUser_Scr.clear();
  stage->Options.CustomUser_Cmd.clear();
  // Clearing both custom texts makes the next run use the options again; marking the log limits
  // the checks to that second run.
  MarkLog();
  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);
  EXPECT_EQ(LoggedWith("arg:"), (Lines{"arg:-intstyle", "arg:ise"}));
  EXPECT_TRUE(Logged("-from-options"));
}

TEST_F(TVendorStageTest, TheUserIdComesFromTheProjectOrItsRelatedProject) {
  const std::string program = Script("tool", kPrintArguments + std::string("echo db > top.ngd\n"));
  TComPtr<TTestXilinxStage> stage = MakeStage(program);
  // The project is both added to the workspace and made the stage's project, so its user ID fills
  // the macro.
  TComPtr<TSimProject> project = AddProject(*stage, Folder.Path() + "design.qpr");
  project->SetUserId("0BADF00D");
  stage->Options.CustomUser_Scr = "-g UserID:0x.ReplaceUserID";

  ASSERT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);
  EXPECT_EQ(LoggedWith("arg:"), (Lines{"arg:-g", "arg:UserID:0x0BADF00D"}));

  // The related project is only linked from the project, never added to the workspace.
  TComPtr<TSimProject> related = MakeObject<TSimProject>(Host.Workspace().LogPtr(), Folder.Path() + "board.qpr");
  related->SetUserId("12345678");
  project->SetRelatedProject(AsDispatchPtr(related));
  MarkLog();
  ASSERT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);
  // Once a related project is set, its user ID is used instead of the project's own.
  EXPECT_EQ(LoggedWith("arg:"), (Lines{"arg:-g", "arg:UserID:0x12345678"}));
}

// ---- The backup of the old output ----

TEST_F(TVendorStageTest, AFailedRunLeavesNoStaleOutputButTheBackup) {
  Folder.Write("top.ngd", "old database\n");
  Folder.Write("top.~.ngd", "older database\n");
  // The tool prints an error and writes no output.
  TComPtr<TTestXilinxStage> stage = MakeStage(Script("tool", "echo 'ERROR:NgdBuild:76 - File top.edf cannot be opened'\n"));

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Failure);

  // On failure the old top.ngd does not stay in place: it becomes the backup, overwriting the
  // older backup, and the folder is left without an output file.
  EXPECT_FALSE(platform::FileExists(Folder.Path() + "top.ngd"));
  EXPECT_EQ(ReadFile(Folder.Path() + "top.~.ngd"), "old database\n");
  EXPECT_EQ(Panel().back(), "ProcessFlowInfo: NGDBuild - Failed To Generate File : top.ngd");
}

TEST_F(TVendorStageTest, ASuccessfulRunKeepsThePreviousOutputAsBackup) {
  Folder.Write("top.ngd", "old database\n");
  // On success the previous top.ngd is kept as top.~.ngd: the backup name puts ".~" before the
  // output extension.
  TComPtr<TTestXilinxStage> stage = MakeStage(Script("tool", "echo 'new database' > top.ngd\n"));

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);

  EXPECT_EQ(ReadFile(Folder.Path() + "top.ngd"), "new database\n");
  EXPECT_EQ(ReadFile(Folder.Path() + "top.~.ngd"), "old database\n");
}

// ---- Stop during a run ----

// Waits up to a minute for the process `pid` to end; true when it has (or never was).
bool EndsWithinAMinute(const std::string& pid) {
  // pidfd_open gives a descriptor that becomes readable when the process ends. ESRCH means there
  // is no such process, which counts as having ended; any other failure counts as not ended.
  const int handle = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(std::stol(pid)), 0));
  if (handle < 0) return errno == ESRCH;
  pollfd ended{handle, POLLIN, 0};
  // Waits up to 60,000 ms; poll returns 1 once the descriptor is readable and 0 on time-out.
  const int ready = ::poll(&ended, 1, 60 * 1000);
  ::close(handle);
  return ready == 1;
}

// The user's Stop, queued on the host's message pump, which the runner keeps going while the
// tool runs; it reaches the stage once the tool has logged a line starting with `readyLine`.
class TStopWhenLogged {
 public:
  // Queues the first check when constructed, so it must be made before Run. It keeps references to
  // the host and the stage, so both must outlive it.
  TStopWhenLogged(THostSim& host, TTestXilinxStage& stage, std::string readyLine)
      : FHost(host), FStage(stage), FReadyLine(std::move(readyLine)) {
    FHost.QueueAction([this] { StopOrWait(); });
  }

 private:
  // Scans the whole flow log on each turn of the pump. Until a line starts with the ready text it
  // queues itself again; then it calls Stop once and stops queuing.
  void StopOrWait() {
    for (const std::string& line : FHost.Workspace().LogLines())
      if (line.rfind(FReadyLine, 0) == 0) {
        THostObject(FStage.AsDispatch()).Call(ProcessFlowId::Stop);
        return;
      }
    FHost.QueueAction([this] { StopOrWait(); });
  }

  THostSim& FHost;
  TTestXilinxStage& FStage;
  std::string FReadyLine;
};

TEST_F(TVendorStageTest, StopDuringARunEndsTheToolAndItsChildrenWithoutACompletionMessage) {
  // The tool would end by itself after half a minute, writing its output: a Stop that does not
  // end it shows as a finished run instead of a hung test.
  const std::string program = Script("tool",
                                     "sleep 30 &\n"
                                     "echo \"child:$!\"\n"
                                     "echo \"tool:$$\"\n"
                                     "echo ready\n"
                                     "wait\n"
                                     "echo db > top.ngd\n");
  // The script logs its background child's process id and its own, then "ready" while both are
  // still running, so the Stop arrives during the run and both ids are known.
  TComPtr<TTestXilinxStage> stage = MakeStage(program);
  const TStopWhenLogged stop(Host, *stage, "ready");

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Cancelled);

  const Lines child = LoggedWith("child:");
  const Lines tool = LoggedWith("tool:");
  ASSERT_EQ(child.size(), 1u);
  ASSERT_EQ(tool.size(), 1u);
  // substr(5) drops "tool:" and substr(6) drops "child:", leaving just the process ids.
  EXPECT_TRUE(EndsWithinAMinute(tool[0].substr(5))) << tool[0];
  EXPECT_TRUE(EndsWithinAMinute(child[0].substr(6))) << child[0];
  // A stopped run posts none of the three closing messages.
  for (const std::string& message : Panel()) {
    EXPECT_EQ(message.find("Completed Successfully"), std::string::npos) << message;
    EXPECT_EQ(message.find("Errors Occurred"), std::string::npos) << message;
    EXPECT_EQ(message.find("Failed To Generate"), std::string::npos) << message;
  }
  // No separator is logged and no output is written, because the tool never reached its last line.
  EXPECT_FALSE(Logged(kSeparator));
  EXPECT_FALSE(platform::FileExists(Folder.Path() + "top.ngd"));
  EXPECT_EQ(LastRunResult(*stage), TFlowRunResult::eFlowRun_Cancelled);
}

TEST_F(TVendorStageTest, StopEndsAHangingStandInToolAndItsHelper) {
  const TSavedVariable hang("ARTIX7_TOOL_SLEEP_NGDBUILD", "hang");
  TComPtr<TTestXilinxStage> stage = MakeStage(StandInTool("ngdbuild"));
  const TStopWhenLogged stop(Host, *stage, "Waiting for the design lock");

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Cancelled);

  const Lines waiting = LoggedWith("Waiting for the design lock (helper process ");
  ASSERT_EQ(waiting.size(), 1u);
  // The helper's process id is taken from the last word of the line, which std::stol reads up to
  // the first character that is not part of a number.
  EXPECT_TRUE(EndsWithinAMinute(waiting[0].substr(waiting[0].rfind(' ') + 1))) << waiting[0];
  EXPECT_FALSE(Logged(kSeparator));
}

// ---- Real vendor logs ----

// The numbers a person reading the log counts: the messages that begin in the first column
// with "ERROR", "WARNING" or "CRITICAL WARNING", and "INFO" (any letter case); the indented
// lines below a message belong to it. Each count was checked against the tool's own summary
// in the log: MAP "Number of warnings: 2"; PAR "Number of error/warning/info messages: 0";
// NGDBuild "Number of errors: 34", "Number of warnings: 2691" (its one INFO line, a
// ConstraintSystem note, is not in its summary); Vivado's last "103 Infos, 6 Warnings,
// 1 Critical Warnings and 0 Errors" plus the "Exiting Vivado" INFO line printed after it.
struct TLogCase {
  const char* Name;
  const char* File;
  std::size_t Errors;
  std::size_t Warnings;
  std::size_t Infos;
  TFlowRunResult Result;
};
void PrintTo(const TLogCase& c, std::ostream* os) { *os << c.Name; }

class TVendorLogReplay : public TVendorStageTest, public ::testing::WithParamInterface<TLogCase> {};

TEST_P(TVendorLogReplay, PostsTheMessagesAPersonCountsInTheLog) {
  const TLogCase& c = GetParam();
  const std::string shared = testing_support::SharedDir();
  const std::string log = shared + "/samples/logs/" + c.File;
  // The case is skipped when no shared folder is set or the sample is absent.
  if (shared.empty() || !platform::FileExists(log)) GTEST_SKIP() << "no sample log " << c.File;
  // The script always writes top.ngd, so the failing NgdBuild case fails only from its ERROR
  // lines.
  TComPtr<TTestXilinxStage> stage = MakeStage(Script("tool", "cat '" + log + "'\necho db > top.ngd\n"));

  EXPECT_EQ(Run(*stage), c.Result);

  EXPECT_EQ(ToolMessageCount("ProcessFlowError"), c.Errors);
  EXPECT_EQ(ToolMessageCount("ProcessFlowWarning"), c.Warnings);
  EXPECT_EQ(ToolMessageCount("ProcessFlowInfo"), c.Infos);
}

// In the Vivado case the 7 warnings are the 6 warnings plus the 1 critical warning, since both are
// posted as warnings; the 104 infos are the 103 in the summary plus the "Exiting Vivado" line.
INSTANTIATE_TEST_SUITE_P(
    SampleLogs, TVendorLogReplay,
    ::testing::Values(TLogCase{"Map", "hwsec_rc5dup_map_console_xc7a100t.map", 0, 2, 1, TFlowRunResult::eFlowRun_Success},
                      TLogCase{"Par", "hwsec_rc5dup_par_xc7a100t.par", 0, 0, 0, TFlowRunResult::eFlowRun_Success},
                      TLogCase{"NgdBuildFailed", "mlx90640_test1_ngdbuild_FAILED_xc3s1200e.bld", 34, 2691, 1,
                               TFlowRunResult::eFlowRun_Failure},
                      TLogCase{"VivadoCriticalWarning", "ov5640_vivado2017_impl_runme_critwarn_xc7a100t.log", 0, 7,
                               104, TFlowRunResult::eFlowRun_Success}),
    [](const ::testing::TestParamInfo<TLogCase>& info) { return std::string(info.param.Name); });

// The stand-in NGDBuild replaying the failed run's log: it writes no database either.
TEST_F(TVendorStageTest, AStandInToolReplayingAFailedLogFailsWithTheLogsMessages) {
  const std::string shared = testing_support::SharedDir();
  const std::string log = shared + "/samples/logs/mlx90640_test1_ngdbuild_FAILED_xc3s1200e.bld";
  if (shared.empty() || !platform::FileExists(log)) GTEST_SKIP() << "no sample log";
  // The replay variable is set only while this test runs.
  const TSavedVariable replay("ARTIX7_TOOL_REPLAY_NGDBUILD", log);
  TComPtr<TTestXilinxStage> stage = MakeStage(StandInTool("ngdbuild"));

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Failure);

  EXPECT_EQ(ToolMessageCount("ProcessFlowError"), 34u);
  EXPECT_EQ(ToolMessageCount("ProcessFlowWarning"), 2691u);
  EXPECT_EQ(ToolMessageCount("ProcessFlowInfo"), 1u);
  EXPECT_EQ(Panel().back(), "ProcessFlowInfo: NGDBuild - Failed To Generate File : top.ngd");
}

// ---- The Xilinx tool environment ----

class TXilinxEnvironment : public TVendorStageTest, public ::testing::WithParamInterface<const char*> {};

// Both cases give the same XILINX folder, two levels above the binary folder, whether or not the
// binary folder ends in "/". The new PATH is the binary folder as given, then the other tool
// folders, then the earlier PATH, joined by ":".
TEST_P(TXilinxEnvironment, PointsTheToolsAtTheInstallationOfTheBinaryFolder) {
  const std::string binary = GetParam();
  TSimVendorTools& xilinx = Host.VendorTools().Vendor("Xilinx");
  xilinx.Present = true;
  xilinx.BinFolder = binary;
  xilinx.Folders = {"/opt/Xilinx/14.7/ISE_DS/common/bin/lin64"};
  // The earlier PATH is read before the run, because the run changes it; the fixture's saved
  // variable restores it after the test.
  const std::string pathBefore = std::getenv("PATH") ? std::getenv("PATH") : "";
  // ": > top.ngd" writes an empty output file, which is enough for the run to count as a success.
  TComPtr<TTestXilinxStage> stage = MakeStage(
      Script("tool", "echo \"XILINX=$XILINX\"\necho \"XILINX_DSP=$XILINX_DSP\"\necho \"PATH=$PATH\"\n: > top.ngd\n"));

  EXPECT_EQ(Run(*stage), TFlowRunResult::eFlowRun_Success);

  const std::string path = binary + ":/opt/Xilinx/14.7/ISE_DS/common/bin/lin64:" + pathBefore;
  // The "XILINX" prefix matches both the XILINX= line and the XILINX_DSP= line.
  EXPECT_EQ(LoggedWith("XILINX"), (Lines{"XILINX=/opt/Xilinx/14.7/ISE_DS/ISE", "XILINX_DSP=/opt/Xilinx/14.7/ISE_DS/ISE"}));
  EXPECT_EQ(LoggedWith("PATH="), Lines{"PATH=" + path});
  // They stay set in the host process after the run.
  EXPECT_STREQ(std::getenv("XILINX"), "/opt/Xilinx/14.7/ISE_DS/ISE");
  EXPECT_STREQ(std::getenv("XILINX_DSP"), "/opt/Xilinx/14.7/ISE_DS/ISE");
  EXPECT_EQ(std::string(std::getenv("PATH")), path);
}

INSTANTIATE_TEST_SUITE_P(BinaryFolders, TXilinxEnvironment,
                         ::testing::Values("/opt/Xilinx/14.7/ISE_DS/ISE/bin/lin64/",
                                           "/opt/Xilinx/14.7/ISE_DS/ISE/bin/lin64"));

}  // namespace
