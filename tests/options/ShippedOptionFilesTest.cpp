// The default-option files installed beside the plug-in: each loads, defines what the flow
// stages look up, and gives complete text on both sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cctype>

#include "options/FPGAOptions.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"

namespace {

using Strings = std::vector<std::string>;

// Part number used both to build each option set and to ask it for lines, so the two calls always
// agree on the device.
constexpr const char* kDevice = "XC7A100T-1CSG324C";

// A "$flag.Value" or "$flag.4Value" reference left in a line.
bool HasReference(std::string_view line) {
  // Visits every '$' in turn. A reference needs at least one letter, digit or underscore after the
  // '$', followed by .Value or .4Value in any case. For "-p $dev.Value" the '$' is at 3, the name
  // runs to 6 and the rest starts with ".Value", so the line counts. A bare "$.Value" does not
  // count, because end is still at + 1.
  for (std::size_t at = line.find('$'); at != std::string_view::npos; at = line.find('$', at + 1)) {
    std::size_t end = at + 1;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
    const std::string_view rest = line.substr(end);
    if (end > at + 1 && (text::StartsWithNoCase(rest, ".Value") || text::StartsWithNoCase(rest, ".4Value"))) return true;
  }
  return false;
}

// One row per installed option file; each TEST_P below runs once for every row.
struct TShippedFile {
  const char* Name;
  // Tool version handed to both the options constructor and GetLines; the 2018.3 rows expect
  // batch-mode script lines, while the 14.7 rows expect plain command-file lines.
  const char* Tool;
  Strings Names;  // option names the stage looks up
  Strings Flags;  // option flags the stage looks up
  const char* CmdLine;  // a line the command file or Tcl script must hold ("" for none)
  const char* ScrLine;  // a line the command line must hold
};

// Every file starting with DefaultOptions_ in the source config folder must have a row here, which
// EveryDefaultOptionFileOfTheConfigFolderIsInTheTable enforces. Adding a file means adding a row
// with its looked-up names, flags and expected lines.
const TShippedFile kFiles[] = {
    {"DefaultOptions_Xilinx_NGBuild.xml", "14.7", {}, {}, "-p .ReplaceDeviceName", "-intstyle ise -f \".ReplaceBaseName_ngdbuild.cmd\""},
    {"DefaultOptions_Xilinx_NGBuild_Vivado.xml", "2018.3", {}, {"r_edif", "r_xdc"}, "set_param general.maxThreads 2",
     "-mode batch -source .ReplaceInputProject -log .ReplaceOutputLogFile -nojournal"},
    {"DefaultOptions_Xilinx_MAP.xml", "14.7", {}, {}, "", "-ol high"},
    {"DefaultOptions_Xilinx_MAP_Vivado.xml", "2018.3", {}, {}, "opt_design -directive Default",
     "-mode batch -source .ReplaceInputProject -log .ReplaceOutputLogFile -nojournal"},
    {"DefaultOptions_Xilinx_PAR.xml", "14.7", {}, {}, "", ".ReplaceInputFile .ReplaceOutputFile .ReplaceConstraintParameters"},
    {"DefaultOptions_Xilinx_PAR_Vivado.xml", "2018.3", {}, {}, "route_design -directive Default",
     "-mode batch -source .ReplaceInputProject -log .ReplaceOutputLogFile -nojournal"},
    {"DefaultOptions_Xilinx_Trace.xml", "14.7", {"Skip Timing Analysis"}, {}, "", "-v 3"},
    {"DefaultOptions_Xilinx_Trace_Vivado.xml", "2018.3",
     {"Skip Timing Analysis", "Report timing paths", "Report timing summary"}, {},
     "write_checkpoint -force .ReplaceOutputFile", "-mode batch -source .ReplaceInputProject -log .ReplaceOutputLogFile -nojournal"},
    {"DefaultOptions_Xilinx_Bitgen.xml", "14.7", {"FPGA Start-Up Clock"}, {}, "-g StartUpClk:JtagClk",
     "-intstyle ise -f \".ReplaceBaseName_bitgen.ut\""},
    {"DefaultOptions_Xilinx_Bitgen_Vivado.xml", "2018.3", {"FPGA Start-Up Clock"}, {},
     "set_property BITSTREAM.STARTUP.STARTUPCLK JtagClk [current_design]",
     "-mode batch -source .ReplaceInputProject -log .ReplaceOutputLogFile -nojournal"},
    {"DefaultOptions_Xilinx_PROM.xml", "14.7", {"Target PROM", "Prom Size(s) (K)", "Format"}, {}, "", "-p mcs"},
};

// Each test gets its own host whose device manager already holds the loaded plug-in's catalogue
// before any option file is read.
class ShippedOptionFileTest : public testing_support::THostTest, public ::testing::WithParamInterface<TShippedFile> {
 protected:
  ShippedOptionFileTest() { Host.DeviceManager().AddCatalogue(testing_support::LoadedPlugin()); }
  // The installed copy beside the binaries; the xmllint test reads the source copy under config
  // instead.
  std::string Path() const { return testing_support::BinDir() + "/" + GetParam().Name; }
  // The load result is not checked here; IsInstalledBesideThePlugInAndLoads catches a file that
  // loads to nothing through its option count.
  std::unique_ptr<TFPGAOptions> Load() const {
    auto options = std::make_unique<TFPGAOptions>(kDevice, GetParam().Tool);
    options->LoadOptions(Path());
    return options;
  }
  // isCmd true gives the command-file or script side, which is searched for CmdLine; false gives
  // the command-line side, which is searched for ScrLine.
  Strings Lines(const TFPGAOptions& options, bool isCmd) const {
    Strings lines;
    options.GetLines(isCmd, lines, kDevice, GetParam().Tool);
    return lines;
  }
};

TEST_P(ShippedOptionFileTest, IsInstalledBesideThePlugInAndLoads) {
  // ASSERT rather than EXPECT, so a missing file stops the test before Load runs on it.
  ASSERT_TRUE(platform::FileExists(Path())) << Path();
  const auto options = Load();
  EXPECT_GT(options->GetOptionCount(), 0);
  EXPECT_EQ(options->Comment_Identifier, "#");
}

TEST_P(ShippedOptionFileTest, IsWellFormedForXmllint) {
  // Skipped, not failed, where the checker is absent. The exit code starts at -1, so the test
  // passes only when a status of 0 comes back.
  if (!platform::FileExists("/usr/bin/xmllint")) GTEST_SKIP() << "xmllint is not installed (Debian: libxml2-utils)";
  int exitCode = -1;
  testing_support::RunProgram({"/usr/bin/xmllint", "--noout", testing_support::SourceDir() + "/config/" + GetParam().Name},
                              &exitCode);
  EXPECT_EQ(exitCode, 0);
}

TEST_P(ShippedOptionFileTest, DefinesTheNamesAndFlagsTheStageLooksUp) {
  const auto options = Load();
  // Flags must read exactly "True", so each flag the stage relies on is switched on in the shipped
  // defaults.
  for (const std::string& name : GetParam().Names) EXPECT_NE(options->GetOption(name), nullptr) << name;
  for (const std::string& flag : GetParam().Flags) EXPECT_EQ(options->GetValueOfFlag(flag), "True") << flag;
}

TEST_P(ShippedOptionFileTest, ConditionsNameOptionsOfTheSameFile) {
  const auto options = Load();
  for (int i = 0; i < options->GetOptionCount(); ++i) {
    for (const std::string& condition : options->GetOptionAt(i)->Conditions) {
      // Conditions have the form name=value or name!=value; a condition with no '=' cannot be
      // split, so the test stops there.
      const std::size_t sign = condition.find('=');
      ASSERT_NE(sign, std::string::npos) << condition;
      // For "Format!=mcs" the '=' is at 7 and position 6 holds '!', so nameEnd is 6, the name is
      // "Format" and the expected value is "mcs". The sign > 0 test keeps a leading '=' from
      // reading before the string.
      const std::size_t nameEnd = sign > 0 && condition[sign - 1] == '!' ? sign - 1 : sign;
      const TFPGAOption_Abstract* named = options->GetOption(condition.substr(0, nameEnd));
      ASSERT_NE(named, nullptr) << condition;
      const std::string expected = condition.substr(sign + 1);
      // Only options with a value list are checked against it; boolean options and options without
      // listed values accept the compared value unchecked.
      if (!named->GetValues().empty() && named->Kind != eFPGAOption_Boolean) {
        EXPECT_TRUE(named->CheckValue(expected)) << condition;
      }
    }
  }
}

TEST_P(ShippedOptionFileTest, BothSidesAreCompleteWithEveryReferenceResolved) {
  const auto options = Load();
  const Strings cmd = Lines(*options, true);
  const Strings scr = Lines(*options, false);
  // Any leftover $name.Value on either side is a reference the option set did not replace.
  for (const Strings* side : {&cmd, &scr})
    for (const std::string& line : *side) EXPECT_FALSE(HasReference(line)) << line;
  // An empty CmdLine skips the command-file check, but ScrLine is required for every row; both
  // searches need an exact whole-line match.
  if (*GetParam().CmdLine != '\0') {
    EXPECT_NE(std::find(cmd.begin(), cmd.end(), GetParam().CmdLine), cmd.end()) << GetParam().CmdLine;
  }
  EXPECT_NE(std::find(scr.begin(), scr.end(), GetParam().ScrLine), scr.end()) << GetParam().ScrLine;
}

TEST_P(ShippedOptionFileTest, EveryEnumDefaultIsOneOfItsValues) {
  const auto options = Load();
  for (int i = 0; i < options->GetOptionCount(); ++i) {
    const TFPGAOption_Abstract& option = *options->GetOptionAt(i);
    // Only enum and boolean kinds are checked; options of every other kind are skipped.
    if (option.Kind == eFPGAOption_Enum || option.Kind == eFPGAOption_Boolean) {
      EXPECT_TRUE(option.CheckValue(option.DefaultValue)) << option.Name << " = " << option.DefaultValue;
    }
  }
}

// Parameter names drop the 22-character prefix and the four-character extension, so the PAR row is
// named PAR. Each result must be unique and contain only letters, digits and underscores, which
// every row's file name gives.
INSTANTIATE_TEST_SUITE_P(Files, ShippedOptionFileTest, ::testing::ValuesIn(kFiles), [](const auto& info) {
  std::string name = info.param.Name;
  name = name.substr(std::string("DefaultOptions_Xilinx_").size());
  return name.substr(0, name.size() - 4);
});

TEST(ShippedOptionFilesTest, EveryDefaultOptionFileOfTheConfigFolderIsInTheTable) {
  // Checks one way only: every DefaultOptions_ file in the source config folder must have a row. A
  // row whose installed file is gone is caught by IsInstalledBesideThePlugInAndLoads instead.
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::SourceDir() + "/config")) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("DefaultOptions_")) continue;
    EXPECT_TRUE(std::any_of(std::begin(kFiles), std::end(kFiles), [&](const TShippedFile& f) { return name == f.Name; }))
        << name;
  }
}

// The bit-file stage sets the start-up clock to "cclk" for its second run.
TEST(ShippedOptionFilesTest, BitgenStartUpClockFollowsTheOptionValue) {
  // The table expects "-g StartUpClk:JtagClk" by default. Setting the option to cclk and then
  // finding "-g StartUpClk:cclk" shows that the line takes the option's current value rather than
  // fixed text.
  TFPGAOptions options(kDevice, "14.7");
  options.LoadOptions(testing_support::BinDir() + "/DefaultOptions_Xilinx_Bitgen.xml");
  options.GetOption("FPGA Start-Up Clock")->SetValue("cclk");
  Strings lines;
  options.GetLines(true, lines, kDevice, "14.7");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "-g StartUpClk:cclk"), lines.end());
}

}  // namespace
