// The two test hooks of the stand-in tools: a real vendor log replayed instead of the tool's
// own output, and a tool that waits or hangs until it is ended together with its children.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "StandInTools.h"
#include "platform/Files.h"
#include "support/TestSupport.h"

namespace {

class VendorToolsReplay : public TStandInTools {
 protected:
  // The real log of that name, or "" (and the test skips) without the samples folder.
  static std::string Log(const std::string& name) {
    const std::string shared = testing_support::SharedDir();
    const std::string path = shared.empty() ? std::string() : shared + "/samples/logs/" + name;
    return !path.empty() && std::filesystem::exists(path) ? path : std::string();
  }
  static std::string LinesOf(const std::string& path) {
    const auto lines = platform::ReadTextLines(path);
    std::string all;
    for (const std::string& line : lines.value()) all += line + "\n";
    return all;
  }
};

TEST_F(VendorToolsReplay, ARealLogIsPrintedInsteadOfTheToolsOwnOutputAndTheOutputsAreWritten) {
  const std::string log = Log("hwsec_rc5dup_map_console_xc7a100t.map");
  if (log.empty()) GTEST_SKIP() << "samples folder absent";
  RunOk("ngdbuild", {"-uc", "{}/counter.ucf", "-p", FPart, "{}/counter.edf", "{}/counter.ngd"});
  const TScopedVariable replay("ARTIX7_TOOL_REPLAY", log);
  EXPECT_EQ(RunOk("map", {"-o", "{}/counter_map.ncd", "{}/counter.ngd"}), LinesOf(log));
  EXPECT_TRUE(Exists("counter_map.ncd"));
  EXPECT_EQ(ReadText("counter_map.map"), LinesOf(log));
}

// The failed translation's log holds errors: the tool fails as the log says and writes no design.
TEST_F(VendorToolsReplay, ALogWithErrorsFailsTheRunWithoutOutput) {
  const std::string log = Log("mlx90640_test1_ngdbuild_FAILED_xc3s1200e.bld");
  if (log.empty()) GTEST_SKIP() << "samples folder absent";
  const TScopedVariable replay("ARTIX7_TOOL_REPLAY_NGDBUILD", log);
  int exitCode = 0;
  EXPECT_EQ(Run("ngdbuild", {"-p", FPart, "{}/counter.edf", "{}/counter.ngd"}, &exitCode), LinesOf(log));
  EXPECT_NE(exitCode, 0);
  EXPECT_FALSE(Exists("counter.ngd"));
}

// A log named for one tool wins over the common one; the other tools keep the common one.
TEST_F(VendorToolsReplay, AToolsOwnVariableWinsOverTheCommonOne) {
  const std::string mapLog = Log("hwsec_rc5dup_map_console_xc7a100t.map");
  const std::string parLog = Log("hwsec_rc5dup_par_xc7a100t.par");
  if (mapLog.empty() || parLog.empty()) GTEST_SKIP() << "samples folder absent";
  const TScopedVariable common("ARTIX7_TOOL_REPLAY", parLog);
  const TScopedVariable own("ARTIX7_TOOL_REPLAY_MAP", mapLog);
  EXPECT_EQ(RunOk("ngdbuild", {"-p", FPart, "{}/counter.edf", "{}/counter.ngd"}), LinesOf(parLog));
  EXPECT_EQ(RunOk("map", {"-o", "{}/counter_map.ncd", "{}/counter.ngd"}), LinesOf(mapLog));
}

TEST_F(VendorToolsReplay, AToolThatSleepsFinishesItsWorkAfterwards) {
  const TScopedVariable sleep("ARTIX7_TOOL_SLEEP_NGDBUILD", "0.2");
  RunOk("ngdbuild", {"-p", FPart, "{}/counter.edf", "{}/counter.ngd"});
  EXPECT_TRUE(Exists("counter.ngd"));
}

// Waits up to `seconds` for the process to end; true when it has (or never was).
bool EndsWithin(pid_t pid, int seconds) {
  const int handle = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (handle < 0) return errno == ESRCH;
  pollfd ended{handle, POLLIN, 0};
  const int ready = ::poll(&ended, 1, seconds * 1000);
  ::close(handle);
  return ready == 1;
}

// The console runner's time-out ends a hanging tool and the helper process it started.
TEST_F(VendorToolsReplay, AHangingToolEndsWithItsHelperWhenItsRunnerEndsIt) {
  const std::string out = testing_support::RunProgram(
      {testing_support::BinDir() + "/quillhost", "exec", "--timeout", "2", "--env", "ARTIX7_TOOL_SLEEP=hang", "--",
       Program("bitgen"), Path("counter.ncd")});
  EXPECT_NE(out.find("NEW\tRelease 14.7 - Bitgen P.20131013 (lin64)\n"), std::string::npos) << out;
  EXPECT_TRUE(out.ends_with("EXIT\t259\n")) << out;
  const std::size_t helper = out.find("helper process ");
  ASSERT_NE(helper, std::string::npos) << out;
  const pid_t pid = static_cast<pid_t>(std::stol(out.substr(helper + 15)));
  EXPECT_TRUE(EndsWithin(pid, 30)) << "helper " << pid << " still runs";
}

}  // namespace
