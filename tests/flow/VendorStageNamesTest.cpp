// A Xilinx tool stage's names for the tools: the macros of its option texts, the part name in
// the two tool-version forms, and the file names of the batch-tool (Vivado) mode.
#include <gtest/gtest.h>

#include <ostream>

#include "host/contract/ProcessFlow.h"
#include "VendorStageFixture.h"

namespace {

using namespace vendor_stage_test;

// ---- Macros ----

struct TMacroCase {
  const char* Name;
  const char* Text;
  const char* Expanded;  // "<folder>" stands for the design folder without its final "/"
};
// Gives gtest the case's Name to print for a failing parameter, instead of the raw bytes of the
// struct.
void PrintTo(const TMacroCase& c, std::ostream* os) { *os << c.Name; }

class TXilinxMacros : public TVendorStageTest, public ::testing::WithParamInterface<TMacroCase> {
 protected:
  // Driver 0 of the loaded plug-in supplies the part. With the Xilinx tools present at version
  // 140700000, which is above the 100100000 boundary tested further down, the device name takes
  // the package-before-speed form "XC7A100T-CSG324-1".
  TXilinxMacros() : Driver(testing_support::LoadedPlugin().Driver(0)) {
    TSimVendorTools& xilinx = Host.VendorTools().Vendor("Xilinx");
    xilinx.Present = true;
    xilinx.VersionNumber = 140700000;
    Stage = MakeStage("/opt/Xilinx/14.7/ISE_DS/ISE/bin/lin64/ngdbuild", Driver.Get());
    // ConstraintParameters expands to this text as it stands, so the macro case can compare it
    // literally.
    Stage->ConstraintText = "-uc top.ucf";
  }
  // Folder.Path() ends in "/", which is dropped here so that "<folder>/top.edf" in a case does not
  // become a double slash.
  std::string DesignFolder() const {
    std::string folder = Folder.Path();
    folder.pop_back();
    return folder;
  }
  // `text` with every "<folder>" replaced by the design folder.
  std::string WithFolder(std::string text) const {
    // Searches from the start again after each replacement, replacing the 8 characters of
    // "<folder>" each time.
    for (std::size_t at = text.find("<folder>"); at != std::string::npos; at = text.find("<folder>"))
      text.replace(at, 8, DesignFolder());
    return text;
  }

  TComPtr<IDispatch> Driver;
  TComPtr<TTestXilinxStage> Stage;
};

TEST_P(TXilinxMacros, ExpandsToTheValueOfTheStageItsDriverAndProject) {
  const TMacroCase& c = GetParam();
  // The project file's name without folder or extension becomes ProjectName ("Camera Board"). The
  // two include folders become quoted -sd options joined as shown in the ProjectIncludePaths case,
  // and the user ID fills UserID.
  TComPtr<TSimProject> project = AddProject(*Stage, "/projects/Camera Board.qpr");
  project->SetUserId("0BADF00D");
  project->AddIncludeFolder("/ip/common");
  project->AddIncludeFolder("/ip/my cores");

  EXPECT_EQ(Stage->ExpandMacros(c.Text), WithFolder(c.Expanded));
}

// Each case's Text is expanded by the stage and compared with Expanded after "<folder>" is filled
// in. Macro names match in any letter case and the result is trimmed at both ends. Several macros
// may share one text: ".ReplaceBaseName.ReplaceOutputExt" gives "top.ngd", and "_map.ncd" after a
// macro is kept. CPLDDeviceName puts the speed grade before the package.
INSTANTIATE_TEST_SUITE_P(
    Nineteen, TXilinxMacros,
    ::testing::Values(
        TMacroCase{"TemporaryDirectory", "-dd .ReplaceTemporaryDirectory", "-dd \"<folder>/_ngo\""},
        TMacroCase{"DeviceName", "-p .ReplaceDeviceName", "-p XC7A100T-CSG324-1"},
        TMacroCase{"DeviceBasename", ".ReplaceDeviceBasename", "XC7A100T"},
        TMacroCase{"CPLDDeviceName", ".ReplaceCPLDDeviceName", "XC7A100T-1-CSG324"},
        TMacroCase{"InputFile", ".ReplaceInputFile", "top.edf"},
        TMacroCase{"OutputFile", ".ReplaceOutputFile", "top.ngd"},
        TMacroCase{"BaseName", ".ReplaceBaseName.ncd", "top.ncd"},
        TMacroCase{"ConstraintParameters", ".ReplaceConstraintParameters", "-uc top.ucf"},
        TMacroCase{"InputProject", ".ReplaceInputProject", "<folder>/top.edf"},
        TMacroCase{"OutputLogFile", ".ReplaceOutputLogFile", "<folder>/top.bld"},
        TMacroCase{"FamilyName", ".ReplaceFamilyName", "Artix7"},
        TMacroCase{"PackageName", ".ReplacePackageName", "CSG324"},
        TMacroCase{"SpeedGradeId", ".ReplaceSpeedGradeId", "1"},
        TMacroCase{"ConstraintsFileBuild", ".ReplaceConstraintsFile_Build", "top_BUILD.ucf"},
        TMacroCase{"InputExt", ".ReplaceInputExt", ".edf"},
        TMacroCase{"OutputExt", ".ReplaceOutputExt", ".ngd"},
        TMacroCase{"ProjectIncludePaths", "x.ReplaceProjectIncludePaths", "x -sd \"/ip/common\"  -sd \"/ip/my cores\" "},
        TMacroCase{"UserID", "-g UserID:0x.ReplaceUserID", "-g UserID:0x0BADF00D"},
        TMacroCase{"ProjectName", ".ReplaceProjectName", "Camera Board"},
        TMacroCase{"AnyLetterCaseAndTrimmed", "  -p .REPLACEdevicename -intstyle ise  ", "-p XC7A100T-CSG324-1 -intstyle ise"},
        TMacroCase{"SeveralInOneText", ".ReplaceBaseName.ReplaceOutputExt .ReplaceBaseName_map.ncd",
                   "top.ngd top_map.ncd"}),
    [](const ::testing::TestParamInfo<TMacroCase>& info) { return std::string(info.param.Name); });

// The stage has no project and no driver here.
TEST_F(TVendorStageTest, WithoutAProjectTheProjectMacrosAreEmptyAndTheUserIdAllOnes) {
  TComPtr<TTestXilinxStage> stage = MakeStage("/opt/Xilinx/bin/ngdbuild");
  // With no project to supply it, the user ID becomes eight F digits.
  EXPECT_EQ(stage->ExpandMacros("-g UserID:0x.ReplaceUserID"), "-g UserID:0xFFFFFFFF");
  EXPECT_EQ(stage->ExpandMacros("[.ReplaceProjectName][.ReplaceProjectIncludePaths]"), "[][]");
  // Without a driver the part names are empty.
  EXPECT_EQ(stage->ExpandMacros("[.ReplaceDeviceName]"), "[]");
}

struct TVersionCase {
  std::int32_t VersionNumber;
  const char* DeviceName;
};
void PrintTo(const TVersionCase& c, std::ostream* os) { *os << c.VersionNumber; }

class TXilinxPartName : public TVendorStageTest, public ::testing::WithParamInterface<TVersionCase> {};

// Versions below 100100000 join the speed grade to the package ("XC7A100T-1CSG324"); from
// 100100000 on the package comes first and the speed grade last ("XC7A100T-CSG324-1").
TEST_P(TXilinxPartName, PutsThePackageBeforeTheSpeedGradeFromToolVersion10_1) {
  Host.VendorTools().Vendor("Xilinx").VersionNumber = GetParam().VersionNumber;
  TComPtr<IDispatch> driver = testing_support::LoadedPlugin().Driver(0);
  TComPtr<TTestXilinxStage> stage = MakeStage("/opt/Xilinx/bin/ngdbuild", driver.Get());
  EXPECT_EQ(stage->ExpandMacros(".ReplaceDeviceName"), GetParam().DeviceName);
}

// The middle two cases sit on either side of the boundary: 100099999 still gives the old form, and
// 100100000 gives the new one.
INSTANTIATE_TEST_SUITE_P(ToolVersions, TXilinxPartName,
                         ::testing::Values(TVersionCase{92000000, "XC7A100T-1CSG324"},
                                           TVersionCase{100099999, "XC7A100T-1CSG324"},
                                           TVersionCase{100100000, "XC7A100T-CSG324-1"},
                                           TVersionCase{140700000, "XC7A100T-CSG324-1"}),
                         [](const ::testing::TestParamInfo<TVersionCase>& info) {
                           return "Version" + std::to_string(info.param.VersionNumber);
                         });

// ---- The batch tool (Vivado mode) ----

struct TVivadoCase {
  const char* ToolPath;
  bool Vivado;
};
// An empty tool path is printed as "(none)" so the case still has a readable name.
void PrintTo(const TVivadoCase& c, std::ostream* os) { *os << (c.ToolPath[0] ? c.ToolPath : "(none)"); }

class TVivadoMode : public TVendorStageTest, public ::testing::WithParamInterface<TVivadoCase> {
 protected:
  // Sets the NGDBuild path in the host's Xilinx tool settings. Each case gives the stage the same
  // path as its program.
  void SetTranslateTool(const std::string& path) { Host.VendorTools().Vendor("Xilinx").ToolPaths["NGDBuild"] = path; }
  std::string Describe(TTestXilinxStage& stage, ProcessFlowId id) {
    return THostObject(stage.AsDispatch()).Call<std::string>(id);
  }
};

TEST_P(TVivadoMode, FollowsTheProgramNameOfTheTranslateTool) {
  const TVivadoCase& c = GetParam();
  SetTranslateTool(c.ToolPath);
  // The stage name "Place & Route" shows sanitising in every file name: the blank, the ampersand
  // and the blank each become "_", giving "Place___Route".
  TComPtr<TTestXilinxStage> stage = MakeStage(c.ToolPath, nullptr, "Place & Route");

  EXPECT_EQ(stage->IsVivado(), c.Vivado);

  // In Vivado mode every stage hands its checkpoint to the next and logs to its own file.
  EXPECT_EQ(Describe(*stage, ProcessFlowId::OutputDescription), c.Vivado ? "top.Place___Route.dcp" : "top.ngd");
  EXPECT_EQ(THostObject(stage->AsDispatch()).Call<std::string>(ProcessFlowId::ReportPath, 1),
            Folder.Path() + (c.Vivado ? "top.Place___Route.log" : "top.log"));
  // In Vivado mode the input is a Tcl batch script for this stage, named with underscores around
  // the sanitised name.
  EXPECT_EQ(stage->InputProjectFile(), Folder.Path() + (c.Vivado ? "top_Place___Route_batch.tcl" : "top.edf"));
  TComPtr<TTestXilinxStage> before = MakeStage(c.ToolPath, nullptr, "Opt-Design 2");
  // The dependency supplies the input: "Opt-Design 2" becomes "Opt_Design_2", so the input
  // checkpoint is top.Opt_Design_2.dcp.
  AddDependency(*stage, *before);
  EXPECT_EQ(Describe(*stage, ProcessFlowId::InputDescription), c.Vivado ? "top.Opt_Design_2.dcp" : "top.edf");
}

// Vivado mode is taken from the program name "vivado" or "VIVADO.BAT" in any letter case, with
// trailing switches allowed. "vivado_hls", a folder named vivado, and an empty path do not count.
INSTANTIATE_TEST_SUITE_P(
    ToolPaths, TVivadoMode,
    ::testing::Values(TVivadoCase{"/opt/Xilinx/Vivado/2017.4/bin/vivado", true},
                      TVivadoCase{"C:\\Xilinx\\Vivado\\2017.4\\bin\\VIVADO.BAT", true},
                      TVivadoCase{"/opt/Xilinx/Vivado/2017.4/bin/Vivado -mode batch", true},
                      TVivadoCase{"/opt/Xilinx/14.7/ISE_DS/ISE/bin/lin64/ngdbuild", false},
                      TVivadoCase{"/opt/Xilinx/Vivado/2017.4/bin/vivado_hls", false},
                      TVivadoCase{"/opt/vivado/bin/ngdbuild", false}, TVivadoCase{"", false}));

// Each byte outside letters, digits, parentheses and underscore becomes one "_". The last case has
// two non-ASCII bytes on each side of the "t", so each side gives two underscores.
TEST(XilinxStageNames, SanitisingKeepsParenthesesDigitsLettersAndUnderscores) {
  EXPECT_EQ(TFlowStage_Xilinx_Abstract::SanitisedName("Place & Route"), "Place___Route");
  EXPECT_EQ(TFlowStage_Xilinx_Abstract::SanitisedName("Gen (v2)_A-z.9"), "Gen_(v2)_A_z_9");
  EXPECT_EQ(TFlowStage_Xilinx_Abstract::SanitisedName("\xC3\xA9t\xC3\xA9"), "__t__");
}

}  // namespace
