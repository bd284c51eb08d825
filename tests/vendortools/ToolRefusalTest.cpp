// A stand-in tool refuses what the real one refuses - an unknown switch, a missing input, a
// file of the wrong stage, another part, a value it does not know - with its own "ERROR:"
// line and a non-zero exit, and then writes none of its outputs.
#include <gtest/gtest.h>

#include "StandInTools.h"

namespace {

// One refusal case: the tool to run, its arguments, the start of the error line it must print and
// one file that must still be absent afterwards.
struct TRefusal {
  // Also becomes the test's name through the name generator at the end of the instantiation.
  const char* Name;
  const char* Tool;
  // Arguments name files as "{}/name", while NotWritten and the fixture's Write and Exists take
  // the bare name.
  std::vector<std::string> Args;
  const char* Error;       // the start of the error line
  // In several cases this is a side file rather than the main output, such as x_map.pcf,
  // x_map.mrp, counter_map.par, taken.par, counter.rbt or x.prm, so the check also covers what a
  // run would write next to its design.
  const char* NotWritten;  // an output the run would have written
};

class VendorToolsRefusal : public TStandInTools, public ::testing::WithParamInterface<TRefusal> {};

// Each case starts from the same prepared folder, then makes one call that must fail in three ways
// at once: a non-zero exit, the error line in the output, and the named file absent.
TEST_P(VendorToolsRefusal, PrintsTheErrorExitsNonZeroAndWritesNothing) {
  const TRefusal& c = GetParam();
  // The cases name counter.ngd, counter_map.ncd, counter_map.pcf and counter.ncd as existing
  // inputs, so that each refusal comes from the case's one fault and not from an earlier stage
  // that never ran.
  TranslateMapRouteAndTime();
  // counter.bit is the input of the promgen cases and the existing file that BitgenWouldOverwrite
  // runs into without -w.
  RunOk("bitgen", {"-w", "{}/counter.ncd", "{}/counter.bit"});
  // A constraints file that belongs to another design, for the par and trce cases that must notice
  // the mismatch.
  Write("other.pcf", "// Physical constraints of design \"other\" (identity 0123456789abcdef)\n");
  // Has the .bit suffix but text content, so PromgenNotABitFile is refused for what the file
  // holds, not for its name.
  Write("not_a_bit.bit", "just text\n");
  // An existing result that ParWouldOverwrite would replace; that case omits -w.
  Write("taken.ncd", "an earlier result\n");
  // Starts at zero so that a Run which never reports a code fails the non-zero check instead of
  // passing it.
  int exitCode = 0;
  const std::string out = Run(c.Tool, c.Args, &exitCode);
  EXPECT_NE(exitCode, 0);
  // The leading newline makes the error count only where it begins a line; for example
  // "ERROR:Map:92 - " matches "...\nERROR:Map:92 - The file ..." but not the same text in the
  // middle of a line. The full output is printed when it is missing.
  EXPECT_NE(out.find(std::string("\n") + c.Error), std::string::npos) << out;
  EXPECT_FALSE(Exists(c.NotWritten)) << c.NotWritten;
}

// The device the counter design is built for; only the cases about a wrong or missing part use
// another.
const std::string kPart = "xc7a100t-csg324-1";

// Each Name becomes a test name, so the names must be unique and made only of letters, digits and
// underscores, as gtest requires when it registers the suite.
INSTANTIATE_TEST_SUITE_P(
    Cases, VendorToolsRefusal,
    ::testing::Values(
        TRefusal{"NgdbuildUnknownSwitch", "ngdbuild", {"-bogus", "-p", kPart, "{}/counter.edf", "{}/x.ngd"},
                 "ERROR:NgdBuild:122 - Invalid switch \"-bogus\".", "x.ngd"},
        TRefusal{"NgdbuildMissingNetlist", "ngdbuild", {"-p", kPart, "{}/missing.edf", "{}/x.ngd"}, "ERROR:NgdBuild:76 - ", "x.ngd"},
        TRefusal{"NgdbuildMissingConstraints", "ngdbuild", {"-uc", "{}/missing.ucf", "-p", kPart, "{}/counter.edf", "{}/x.ngd"},
                 "ERROR:NgdBuild:76 - The constraints file", "x.ngd"},
        TRefusal{"NgdbuildOtherFamily", "ngdbuild", {"-p", "xc3s1200e-fg320-4", "{}/counter.edf", "{}/x.ngd"},
                 "ERROR:NgdBuild:109 - The part \"xc3s1200e-fg320-4\"", "x.ngd"},
        TRefusal{"NgdbuildNoPart", "ngdbuild", {"{}/counter.edf", "{}/x.ngd"}, "ERROR:NgdBuild:109 - No part type", "x.ngd"},
        TRefusal{"NgdbuildNotEdif", "ngdbuild", {"-p", kPart, "{}/counter.ucf", "{}/x.ngd"}, "ERROR:NgdBuild:604 - ", "x.ngd"},
        TRefusal{"NgdbuildSwitchWithoutValue", "ngdbuild", {"{}/counter.edf", "{}/x.ngd", "-p"},
                 "ERROR:NgdBuild:122 - The switch \"-p\" needs a value", "x.ngd"},
        TRefusal{"NgdbuildMissingCommandFile", "ngdbuild", {"-f", "{}/missing.cmd", "{}/counter.edf", "{}/x.ngd"},
                 "ERROR:NgdBuild:76 - Cannot open the command file", "x.ngd"},
        TRefusal{"MapReadsNoNetlist", "map", {"-p", kPart, "-o", "{}/x_map.ncd", "{}/counter.edf"}, "ERROR:Map:92 - ", "x_map.ncd"},
        TRefusal{"MapReadsNoMappedDesign", "map", {"-o", "{}/x_map.ncd", "{}/counter_map.ncd"},
                 "ERROR:Map:92 - The file \"", "x_map.pcf"},
        TRefusal{"MapMissingDesign", "map", {"-o", "{}/x_map.ncd", "{}/missing.ngd"}, "ERROR:Map:37 - ", "x_map.ncd"},
        TRefusal{"MapForAnotherDevice", "map", {"-p", "xc7a200t-fbg484-1", "-o", "{}/x_map.ncd", "{}/counter.ngd"},
                 "ERROR:Map:61 - ", "x_map.mrp"},
        TRefusal{"MapUnknownEffort", "map", {"-ol", "extreme", "-o", "{}/x_map.ncd", "{}/counter.ngd"},
                 "ERROR:Map:42 - Invalid value \"extreme\" for the switch -ol.", "x_map.ncd"},
        TRefusal{"MapWouldOverwrite", "map", {"-o", "{}/counter_map.ncd", "{}/counter.ngd", "{}/x_map.pcf"},
                 "ERROR:Map:293 - The file \"", "x_map.pcf"},
        TRefusal{"ParBeforeMap", "par", {"-w", "{}/counter.ngd", "{}/x.ncd"}, "ERROR:Par:96 - ", "x.ncd"},
        TRefusal{"ParMissingDesign", "par", {"-w", "{}/missing_map.ncd", "{}/x.ncd"}, "ERROR:Par:309 - ", "x.ncd"},
        TRefusal{"ParMissingConstraints", "par", {"-w", "{}/counter_map.ncd", "{}/x.ncd", "{}/missing.pcf"},
                 "ERROR:Par:309 - The physical constraints file", "x.ncd"},
        TRefusal{"ParWithoutOutput", "par", {"-w", "{}/counter_map.ncd"}, "ERROR:Par:7 - No output design file", "counter_map.par"},
        TRefusal{"ParWithAnotherDesignsConstraints", "par", {"-w", "{}/counter_map.ncd", "{}/x.ncd", "{}/other.pcf"},
                 "ERROR:Par:96 - The physical constraints file", "x.ncd"},
        TRefusal{"ParWouldOverwrite", "par", {"{}/counter_map.ncd", "{}/taken.ncd", "{}/counter_map.pcf"},
                 "ERROR:Par:331 - ", "taken.par"},
        TRefusal{"TrceUnknownSwitch", "trce", {"-g", "x", "{}/counter.ncd", "-o", "{}/x.twr", "{}/counter_map.pcf"},
                 "ERROR:Trce:2 - Invalid switch \"-g\".", "x.twr"},
        TRefusal{"TrceMissingDesign", "trce", {"{}/missing.ncd", "-o", "{}/x.twr", "{}/counter_map.pcf"}, "ERROR:Trce:12 - ", "x.twr"},
        TRefusal{"TrceWithAnotherDesignsConstraints", "trce", {"{}/counter.ncd", "-o", "{}/x.twr", "{}/other.pcf"},
                 "ERROR:Trce:51 - ", "x.twr"},
        TRefusal{"BitgenMissingDesign", "bitgen", {"-w", "{}/missing.ncd", "{}/x.bit"}, "ERROR:Bitgen:157 - ", "x.bit"},
        TRefusal{"BitgenBeforeRouting", "bitgen", {"-w", "{}/counter_map.ncd", "{}/x.bit"}, "ERROR:Bitgen:40 - ", "x.bit"},
        TRefusal{"BitgenUnknownClock", "bitgen", {"-w", "-g", "StartUpClk:Fast", "{}/counter.ncd", "{}/x.bit"},
                 "ERROR:Bitgen:38 - The value \"Fast\" is not valid for the -g setting \"StartUpClk\".", "x.bit"},
        TRefusal{"BitgenUnknownSetting", "bitgen", {"-w", "-g", "Turbo:Yes", "{}/counter.ncd", "{}/x.bit"},
                 "ERROR:Bitgen:38 - The -g setting \"Turbo\"", "x.bit"},
        TRefusal{"BitgenBadUserCode", "bitgen", {"-w", "-g", "UserID:0xXYZ", "{}/counter.ncd", "{}/x.bit"},
                 "ERROR:Bitgen:38 - The value \"0xXYZ\" of the setting UserID", "x.bit"},
        TRefusal{"BitgenWouldOverwrite", "bitgen", {"-b", "{}/counter.ncd", "{}/counter.bit"}, "ERROR:Bitgen:63 - ", "counter.rbt"},
        TRefusal{"PromgenUnknownSwitch", "promgen", {"-w", "-g", "x", "-o", "{}/x.mcs", "-u", "0", "{}/counter.bit"},
                 "ERROR:PromGen:6 - Invalid switch \"-g\".", "x.mcs"},
        TRefusal{"PromgenMissingBitFile", "promgen", {"-w", "-p", "mcs", "-o", "{}/x.mcs", "-u", "0", "{}/missing.bit"},
                 "ERROR:PromGen:2 - ", "x.mcs"},
        TRefusal{"PromgenNotABitFile", "promgen", {"-w", "-p", "mcs", "-o", "{}/x.mcs", "-u", "0", "{}/not_a_bit.bit"},
                 "ERROR:PromGen:23 - ", "x.mcs"},
        TRefusal{"PromgenUnknownFormat", "promgen", {"-w", "-p", "pdf", "-o", "{}/x.mcs", "-u", "0", "{}/counter.bit"},
                 "ERROR:PromGen:9 - Invalid value \"pdf\"", "x.mcs"},
        TRefusal{"PromgenTooSmallProm", "promgen", {"-w", "-p", "mcs", "-o", "{}/x.mcs", "-s", "1", "-u", "0", "{}/counter.bit"},
                 "ERROR:PromGen:9 - The files do not fit", "x.prm"}),
    [](const ::testing::TestParamInfo<TRefusal>& info) { return std::string(info.param.Name); });

}  // namespace
