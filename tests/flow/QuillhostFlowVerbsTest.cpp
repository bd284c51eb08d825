// quillhost flow and download, run as a user runs them: what the user sees of a download and
// the state the flow is left in.
#include <gtest/gtest.h>

#include <sstream>

#include "flow/FlowTestTree.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace {

class QuillhostFlowVerbs : public ::testing::Test {
 protected:
  // Puts the quillhost binary in front of the arguments. The exit code is reported only when a
  // pointer is given.
  std::string Run(std::vector<std::string> args, int* exitCode = nullptr) const {
    args.insert(args.begin(), testing_support::BinDir() + "/quillhost");
    return testing_support::RunProgram(args, exitCode);
  }
  // The output with the figures of every well-formed timing line replaced by "#".
  static std::string WithoutFigures(const std::string& output) {
    static const std::string kPrefix = "ProcessFlowInfo\t";
    std::istringstream lines(output);
    std::string out;
    for (std::string line; std::getline(lines, line);) {
      // rfind at position 0 tests that the line starts with the prefix. Only lines whose rest
      // TimingFigures accepts are rewritten, so the timings, which change from run to run, do not
      // break the comparison.
      if (line.rfind(kPrefix, 0) == 0 && flow_test::TimingFigures(line.substr(kPrefix.size())))
        line = kPrefix + "Downloading via JTAG Completed in # Seconds at # K Bits/Sec";
      out += line + "\n";
    }
    return out;
  }

  testing_support::TTempFolder Folder;
};

TEST_F(QuillhostFlowVerbs, DownloadsTheBitFileOnceAndThenFindsItUpToDate) {
  const std::string base = Folder.Path() + "top.edf";
  int exitCode = -1;
  // Verbs are separated by "+": write top.bit, download it, download again with --if-out-of-date,
  // then print the flows.
  const std::string output =
      Run({"make-bitstream", "0", Folder.Path() + "top.bit", "+", "download", "0", base, "+", "download", "0", base,
           "--if-out-of-date", "+", "flow", "0", "--base", base},
          &exitCode);

  // The JTAG lines appear once: the second download finds the flow UpToDate and reports Success
  // without downloading.
  EXPECT_EQ(WithoutFigures(output),
            "wrote " + Folder.Path() + "top.bit (1998 bytes)\n"
            "ProcessFlowInfo\tDownloading via JTAG\n"
            "ProcessFlowInfo\tDownloading via JTAG Completed in # Seconds at # K Bits/Sec\n"
            "result=Success\nstate=UpToDate\n"
            "result=Success\nstate=UpToDate\n"
            "build flow:\n"
            "  Build\t&Build\tBuild Bit File\tin=EDIF Files\tout=Bit File\tCanRun=yes\tstate=Missing\tlast=DidNotRun\n"
            "    Build\t&Translate Design\tConvert EDIF Files to NGD (Native Generic Database)\tin=top.EDF\t"
            "out=top.ngd\tCanRun=yes\tstate=Missing\tlast=DidNotRun\n"
            "    Map\t&Map Design To FPGA\tMap Design To FPGA Primitives\tin=top.ngd\tout=top_map.ncd\tCanRun=yes"
            "\tstate=Missing\tlast=DidNotRun\n"
            "    Place & Route\t&Place and Route\tPlace & Route\tin=top_map.ncd\tout=top.ncd\tCanRun=yes"
            "\tstate=Missing\tlast=DidNotRun\n"
            "    Timing Analysis\tTiming &Analysis\tTiming Analysis\tin=top.ncd\tout=top.TWR\tCanRun=yes"
            "\tstate=Missing\tlast=DidNotRun\n"
            "    Programming File Generation\t&Make Bit File\tGenerate RBT file for programming FPGA\tin=top.NCD"
            "\tout=top.RBT\tCanRun=yes\tstate=Missing\tlast=DidNotRun\n"
            "    PROM File Generation\tMake PR&OM File\tGenerate MCS file for Serial PROM\tin=top_cclk.bit"
            "\tout=top.mcs\tCanRun=no\tstate=None\tlast=DidNotRun\n"
            "download flow:\n"
            "  Download\tProgram &FPGA\tDownload Bit File to FPGA\tin=top.BIT\tout=\tCanRun=yes\tstate=UpToDate"
            "\tlast=Success\n");
  EXPECT_EQ(exitCode, 0);
}

TEST_F(QuillhostFlowVerbs, FailedDownloadsSayWhyAndEndWithExitCodeOne) {
  // other.bit is written with an explicit --idcode, so downloading it fails at programming rather
  // than at finding the file.
  Run({"make-bitstream", "0", Folder.Path() + "other.bit", "--idcode", "0x0362D093"});
  struct TCase {
    const char* Base;
    std::string Expected;
  } cases[] = {
      {"missing.edf", "ProcessFlowInfo\tDownload file is missing. Current filename is : " + Folder.Path() +
                          "missing.BIT\nresult=Failure\nstate=Missing\n"},
      {"other.edf",
       "ProcessFlowInfo\tDownloading via JTAG\n"
       "ProcessFlowInfo\tDownloading via JTAG Completed in # Seconds at # K Bits/Sec\n"
       "BOX\tError\tFailed To Program Device:Xilinx Artix7 XC7A100T-1CSG324C\n"
       "result=Failure\nstate=Missing\n"},
  };
  for (const TCase& c : cases) {
    int exitCode = -1;
    // Streaming c.Base labels a failure with the case that produced it.
    EXPECT_EQ(WithoutFigures(Run({"download", "0", Folder.Path() + c.Base}, &exitCode)), c.Expected) << c.Base;
    EXPECT_EQ(exitCode, 1) << c.Base;
  }
}

}  // namespace
