// The Xilinx stages' own rules that the stand-in flow runs do not reach: the translate stage's
// refusal of families the tools no longer support, and the build flow in Vivado mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "flow/FlowTestTree.h"
#include "flow/XilinxStages.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/Workspace.h"
#include "hostsim/SimProject.h"
#include "hostsim/SimVHDLSynthesizer.h"
#include "support/CounterDesign.h"
#include "support/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// A driver of an old part: only the device information the stage asks for.
class TOldPartDriver : public TSimObject {
 public:
  // The shared log records this object under the name "Driver"; the family text is stored so that
  // each test case can choose it.
  TOldPartDriver(std::shared_ptr<THostEventLog> log, std::string family)
      : TSimObject(std::move(log), "Driver"), FFamily(std::move(family)) {}

 protected:
  bool DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) override {
    // The table is built once, on the first dispatch, and lists only the three device-information
    // ids that the translate stage's obsolescence check asks for.
    static const TDispatchTable<TOldPartDriver> table{
        {DeviceInformationId::GetDeviceName, Op<&TOldPartDriver::DeviceName>},
        {DeviceInformationId::GetFamilyName, Op<&TOldPartDriver::FamilyName>},
        {DeviceInformationId::GetVendorName, Op<&TOldPartDriver::VendorName>},
    };
    return table.Dispatch(*this, id, params, result, status);
  }

 private:
  // The device name stays the same in every case, so only the family text and the tool version
  // vary across the parameter cases.
  std::string DeviceName() { return "XC2V1000-4FG456C"; }
  std::string FamilyName() { return FFamily; }
  std::string VendorName() { return "Xilinx"; }
  std::string FFamily;
};

// One parameter case: the family the driver reports, the tool version number written to the Xilinx
// vendor entry, and whether the stage must refuse before any tool starts.
struct TObsolescenceCase {
  const char* Family;
  std::int32_t Version;
  bool Refused;
};

class TObsolescenceTest : public flow_test::TFlowTest, public ::testing::WithParamInterface<TObsolescenceCase> {
 protected:
  // The texts of the error messages as the stage sent them (the padding blanks included, which
  // the panel's reading of the parameter string trims).
  Lines Errors() {
    Lines errors;
    for (const TSimPanelMessage& message : Host.Messages().Messages()) {
      // Only messages of class ProcessFlowError are collected; status and other panel messages are
      // skipped.
      if (message.Class != "ProcessFlowError") continue;
      // Adding 6, the length of "|Text=", starts the text just past the '=' and ends it at
      // "|Source=". For example, "A|Text=Device Obsolescence|Source=B" yields "Device
      // Obsolescence".
      const std::size_t from = message.Parameters.find("|Text=") + 6;
      errors.push_back(message.Parameters.substr(from, message.Parameters.find("|Source=") - from));
    }
    return errors;
  }
  testing_support::TTempFolder Folder;
};

// Each case sets the tool version on the vendor entry before the stage exists, so the stage's
// check reads the version of this case only.
TEST_P(TObsolescenceTest, TheTranslateStageRefusesFamiliesTheToolsDropped) {
  Host.VendorTools().UseStandInXilinxTools(testing_support::BinDir());
  Host.VendorTools().Vendor("Xilinx").VersionNumber = GetParam().Version;
  const auto driver = MakeObject<TOldPartDriver>(Host.Workspace().LogPtr(), GetParam().Family);
  // The stage is built over the old-part driver, so its device queries reach TOldPartDriver's
  // three operations.
  const auto translate = MakeObject<TFlowStage_Xilinx_Build>(driver->AsDispatch());
  translate->SetBasePath(Folder.Write("top.edf", kCounterEdif));

  // Every case ends in failure: the refused ones fail in the stage itself, the others in the tool
  // that the stage starts.
  EXPECT_EQ(RunWith(*translate, ProcessFlowId::Run), TFlowRunResult::eFlowRun_Failure);

  // The tool counts as started only if a status bar call was logged and the first panel message
  // begins with "Running "; rfind with a start position of 0 is a prefix test.
  const bool toolStarted = Host.Log().Count("GUIManager", GUIManagerId::StatusBar) > 0 &&
                           !Host.Messages().Messages().empty() &&
                           Host.Messages().Messages()[0].Text.rfind("Running ", 0) == 0;
  if (GetParam().Refused) {
    // The refusal is expected as separate error messages in this order: a title, a lead line, one
    // bullet per dropped family padded to a common width, and a closing line.
    EXPECT_EQ(Errors(), (Lines{"Device Obsolescence",
                               "The following devices are not supported in the latest version of Xilinx ISE:",
                               "\u2022 Virtex              ", "\u2022 Virtex-E            ",
                               "\u2022 Virtex-II           ", "\u2022 Virtex-II Pro       ",
                               "\u2022 Spartan-II          ", "\u2022 Spartan-IIE         ",
                               "\u2022 9500XV              ",
                               "ISE Design Suite 10.1 SP3 is available for download to support these removed devices. "}));
    EXPECT_FALSE(toolStarted);
  } else {
    EXPECT_TRUE(toolStarted);  // the stand-in then refuses the old part itself
    const Lines errors = Errors();
    // A run that is let through may fail for other reasons, but it must never carry the
    // obsolescence title.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "Device Obsolescence"), 0);
  }
}

// "Virtex2" is refused at the higher version number but passes at the lower one. "spartan2e" in
// lower case is still refused. "Spartan3" passes at the higher version because it is not among the
// dropped families.
INSTANTIATE_TEST_SUITE_P(Families, TObsolescenceTest,
                         ::testing::Values(TObsolescenceCase{"Virtex2", 140700000, true},
                                           TObsolescenceCase{"spartan2e", 110100000, true},
                                           TObsolescenceCase{"Virtex2", 100100000, false},
                                           TObsolescenceCase{"Spartan3", 140700000, false}));

// The translate stage's input follows the project's synthesizer: after a project change ".ngc"
// for XST, ".edf" otherwise, unless the synthesizer names its own netlist extension; a run asks
// for the extension of the family of the runner's device.
struct TSynthesizerCase {
  // The synthesizer name the host reports.
  const char* Name;
  // The netlist extension the synthesizer names, given without a dot; an empty value means it
  // names none.
  const char* Extension;
  // The input description that ProjectChanged must produce from the base path top.edf.
  const char* Input;
};

class TXilinxProjectTest : public flow_test::TFlowTest {
 protected:
  testing_support::TTempFolder Folder;
};

class TSynthesizerTest : public TXilinxProjectTest, public ::testing::WithParamInterface<TSynthesizerCase> {};

TEST_P(TSynthesizerTest, TheTranslateInputFollowsTheSynthesizer) {
  const auto log = Host.Workspace().LogPtr();
  // The synthesizer is installed before the project is added and changed, because ProjectChanged
  // reads it at that moment.
  Host.SetVHDLSynthesizer(
      TComPtr<IDispatch>(MakeObject<TSimVHDLSynthesizer>(log, GetParam().Name, GetParam().Extension)->AsDispatch()));
  const auto project = MakeObject<TSimProject>(log, Folder.Path());
  Host.Workspace().AddProject(Folder.Path(), TComPtr<IDispatch>(project->AsDispatch()));
  // The stage runs over the first driver of the loaded plugin, whose family is Artix7, as the
  // final check shows.
  const auto translate = MakeObject<TFlowStage_Xilinx_Build>(testing_support::LoadedPlugin().Driver(0).Get());
  translate->SetBasePath(Folder.Path() + "top.edf");

  // ProjectChanged recomputes the input name. For "XST Synthesizer", the base top.edf becomes
  // top.ngc.
  translate->ProjectChanged(Folder.Path());

  EXPECT_EQ(translate->InputDescription(), GetParam().Input);
  // The last extension query carries an object and the driver's family, with no runner device
  // involved yet.
  EXPECT_EQ(Host.Log().Calls("VHDLSynthesizer", VHDLSynthesizerId::NetlistExtension).back().Args,
            (Lines{"<object>", "Artix7"}));
}

// XST is matched without case. Synplify with no extension keeps .edf, and Synplify naming "edn"
// turns the input into top.edn.
INSTANTIATE_TEST_SUITE_P(Synthesizers, TSynthesizerTest,
                         ::testing::Values(TSynthesizerCase{"XST Synthesizer", "", "top.ngc"},
                                           TSynthesizerCase{"xst synthesizer", "", "top.ngc"},
                                           TSynthesizerCase{"Synplify", "", "top.edf"},
                                           TSynthesizerCase{"Synplify", "edn", "top.edn"}));

TEST_F(TXilinxProjectTest, ARunAsksForTheNetlistOfTheFamilyOfTheRunnersDevice) {
  const auto log = Host.Workspace().LogPtr();
  Host.VendorTools().UseStandInXilinxTools(testing_support::BinDir());
  Host.SetVHDLSynthesizer(TComPtr<IDispatch>(MakeObject<TSimVHDLSynthesizer>(log, "Synplify", "edn")->AsDispatch()));
  const auto project = MakeObject<TSimProject>(log, Folder.Path());
  Host.Workspace().AddProject(Folder.Path(), TComPtr<IDispatch>(project->AsDispatch()));
  const auto translate = MakeObject<TFlowStage_Xilinx_Build>(testing_support::LoadedPlugin().Driver(0).Get());
  translate->SetBasePath(Folder.Path() + "top.edf");
  translate->ProjectChanged(Folder.Path());
  // The device link is set on the runner after ProjectChanged, so the run's query must use the
  // runner's Spartan6 rather than the driver's Artix7.
  Runner->SetDeviceLink(TComPtr<IDispatch>(MakeObject<TSimDeviceLink>(log, "Spartan6")->AsDispatch()));

  // The run's result is not checked; only the extension query that the run makes matters here.
  RunWith(*translate, ProcessFlowId::Run);  // NGDBuild then finds no top.edn

  EXPECT_EQ(Host.Log().Calls("VHDLSynthesizer", VHDLSynthesizerId::NetlistExtension).back().Args,
            (Lines{"<object>", "Spartan6"}));
}

// The translate stage's constraints: the project's constraint documents in document order, then
// the build constraints, merged into the design's constraints file; with nothing to merge the
// file the user keeps stays as it is.
TEST_F(TXilinxProjectTest, ConstraintDocumentsAreMergedIntoTheDesignsConstraintsFile) {
  const auto log = Host.Workspace().LogPtr();
  const auto project = MakeObject<TSimProject>(log, Folder.Path());
  Host.Workspace().AddProject(Folder.Path(), TComPtr<IDispatch>(project->AsDispatch()));
  const auto translate = MakeObject<TFlowStage_Xilinx_Build>(testing_support::LoadedPlugin().Driver(0).Get());
  translate->SetBasePath(Folder.Path() + "top.edf");
  translate->ProjectChanged(Folder.Path());
  // The design's constraints file takes the base name of top.edf with the .ucf extension.
  const std::string own = Folder.Write("top.ucf", "NET \"clk\" LOC = E3;\n");
  auto text = [](const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };

  // With no constraint documents and no top_BUILD.ucf, merging leaves the user's file byte for
  // byte as written.
  translate->MergeConstraintFiles();
  EXPECT_EQ(text(own), "NET \"clk\" LOC = E3;\n");

  // The extension is matched without case, so pins.UCF counts; top.vhd is skipped. Documents merge
  // in the order they were added.
  project->AddDocument(Folder.Write("pins.UCF", "NET \"led<0>\" LOC = H17;\n"));
  project->AddDocument(Folder.Write("top.vhd", "-- not a constraint file\n"));
  project->AddDocument(Folder.Write("timing.ucf", "NET \"clk\" PERIOD = 10 ns;\n"));
  // The build constraints are not a project document; they are found by name beside the base and
  // merged last.
  Folder.Write("top_BUILD.ucf", "# build constraints\n");
  translate->MergeConstraintFiles();
  // The old content of the user's file, the E3 line, is replaced by the merge, not appended to.
  EXPECT_EQ(text(own), "NET \"led<0>\" LOC = H17;\nNET \"clk\" PERIOD = 10 ns;\n# build constraints\n");
}

// The build flow on the stand-in batch tool, run through quillhost.
TEST(BuildFlowVivado, EveryStageRunsTheBatchToolOnItsOwnScriptAndTheBitFileConfiguresThePart) {
  testing_support::TTempFolder design;
  design.Write("top.edf", kCounterEdif);
  const std::string base = design.Path() + "top.edf";
  int exitCode = -1;
  // Three commands on one command line, separated by "+": a Vivado build with project folder and
  // user id, a download of the same base, and a usercode read.
  const std::string output = testing_support::RunProgram(
      {testing_support::BinDir() + "/quillhost", "build", "0", base, "--vivado", "--project", design.Path(), "--user-id",
       "0BADCAFE", "+", "download", "0", base, "+", "usercode", "0"},
      &exitCode);

  EXPECT_EQ(exitCode, 0) << output;
  EXPECT_NE(output.find("STAGE\tProgramming File Generation\tSuccess\tUpToDate\n"), std::string::npos) << output;
  // The usercode read back equals the user id given to the build, showing that the bit file
  // carried it onto the part.
  EXPECT_NE(output.find("usercode=0x0BADCAFE\n"), std::string::npos) << output;
  // Each of the five stages must leave its own Tcl script, named "top_", then the stage, then
  // "_batch.tcl".
  for (const char* stage : {"Build", "Map", "Place___Route", "Timing_Analysis", "Programming_File_Generation"})
    EXPECT_TRUE(std::filesystem::exists(design.Path() + "top_" + stage + "_batch.tcl")) << stage;
  auto lines = [&design](const std::string& name) {
    Lines all;
    std::ifstream in(design.Path() + name);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  };
  // The scripts chain through checkpoints: Build writes top.Build.dcp, Map opens it, and Place &
  // Route opens Map's top.Map.dcp.
  EXPECT_EQ(lines("top_Build_batch.tcl").back(), "write_checkpoint -force ./top.Build.dcp");
  EXPECT_EQ(lines("top_Map_batch.tcl").front(), "open_checkpoint top.Build.dcp");
  EXPECT_EQ(lines("top_Place___Route_batch.tcl").front(), "open_checkpoint top.Map.dcp");
}

}  // namespace
