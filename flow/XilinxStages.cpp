/*
 * Defines six tool stages as TFlowStage_Xilinx_Tool subclasses, each set up from a constant TSpec
 * holding its names, tool, file extensions and the default options files for both modes. The
 * shared base does the running. The subclasses adjust input and output file names, constraint
 * parameters and whether the stage can run, and add what follows a run: parsing the map or timing
 * report, or building a second bit file. Outside IsVivado() mode the stages chain through files
 * named after the base: _map.ncd from the map stage feeds place and route, .ncd feeds timing
 * analysis, and _cclk.bit feeds the PROM stage. MakeXilinxStage creates a stage from its stage
 * name or tool name.
 */
#include "flow/XilinxStages.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "flow/MapReport.h"
#include "flow/TimingReport.h"
#include "host/HostEntryPoints.h"
#include "host/HostObject.h"
#include "host/HostWorkspace.h"
#include "host/ReferencedObject.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/ProcessFlow.h"
#include "host/contract/Workspace.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

using TSpec = TFlowStage_Xilinx_Tool::TSpec;

const TSpec kBuild{"Build", "&Translate Design", "Convert EDIF Files to NGD (Native Generic Database)", "NGDBuild",
                   ".EDF", ".ngd", ".BLD", ".ucf", "DefaultOptions_Xilinx_NGBuild.xml",
                   "DefaultOptions_Xilinx_NGBuild_Vivado.xml"};
const TSpec kMap{"Map", "&Map Design To FPGA", "Map Design To FPGA Primitives", "MAP", ".ngd", ".ncd", "_MAP.MRP", "",
                 "DefaultOptions_Xilinx_MAP.xml", "DefaultOptions_Xilinx_MAP_Vivado.xml"};
const TSpec kPlaceAndRoute{"Place & Route", "&Place and Route", "Place & Route", "PAR", ".ncd", ".ncd", ".PAR,",
                           ".PCF", "DefaultOptions_Xilinx_PAR.xml", "DefaultOptions_Xilinx_PAR_Vivado.xml"};
const TSpec kTrace{"Timing Analysis", "Timing &Analysis", "Timing Analysis", "trce", ".NCD", ".TWR", ".TWR", ".PCF",
                   "DefaultOptions_Xilinx_Trace.xml", "DefaultOptions_Xilinx_Trace_Vivado.xml"};
const TSpec kBitFile{"Programming File Generation", "&Make Bit File", "Generate RBT file for programming FPGA",
                     "Bitgen", ".NCD", ".RBT", ".BGN", "", "DefaultOptions_Xilinx_Bitgen.xml",
                     "DefaultOptions_Xilinx_Bitgen_Vivado.xml"};
// The PROM stage uses the same options file in both modes.
const TSpec kPromFile{"PROM File Generation", "Make PR&OM File", "Generate MCS file for Serial PROM", "PromGen", ".BIT",
                      ".MCS", ".PRM", "", "DefaultOptions_Xilinx_PROM.xml", "DefaultOptions_Xilinx_PROM.xml"};

constexpr std::int32_t kVersion10_1 = 100100000;
const char* const kObsoleteFamilies[] = {"Virtex", "VirtexE", "Virtex2", "Virtex2P", "Spartan2", "Spartan2E", "XC9500XV"};
// Posted one error per entry, in this order, when a build targets an obsolete family.
const char* const kObsolescenceMessages[] = {
    "Device Obsolescence",
    "The following devices are not supported in the latest version of Xilinx ISE:",
    "\u2022 Virtex              ",
    "\u2022 Virtex-E            ",
    "\u2022 Virtex-II           ",
    "\u2022 Virtex-II Pro       ",
    "\u2022 Spartan-II          ",
    "\u2022 Spartan-IIE         ",
    "\u2022 9500XV              ",
    "ISE Design Suite 10.1 SP3 is available for download to support these removed devices. ",
};

// Deletes the file `path` names in any letter case, if there is one.
void DeleteIgnoringCase(const std::string& path) {
  // Nothing is deleted when no file matches in any letter case.
  const std::string found = platform::FindFileIgnoringCase(path);
  if (!found.empty()) std::remove(found.c_str());
}

// The names of the files in `folder` whose extension is `extension` (without regard to case),
// sorted by name as the host's file system lists them.
std::vector<std::string> FilesWithExtension(const std::string& folder, const std::string& extension) {
  std::vector<std::string> names;
  std::error_code error;
  // An empty folder means the current directory; the error_code overloads make a missing or
  // unreadable folder give no names instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder.empty() ? "." : folder, error)) {
    const std::string name = entry.path().filename().string();
    // A name must be longer than the extension, so a file named just ".edf" is not listed.
    if (entry.is_regular_file(error) && name.size() > extension.size() &&
        text::EndsWithNoCase(name, extension))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(), text::LessNoCase());
  return names;
}

std::string ToolPath(const char* tool) {
  const TVendorToolManager manager = HostVendorToolManager();
  // Empty when the host has no vendor tool manager; it is resolved once, when the stage is built.
  return manager.Assigned() ? manager.GetToolPath("Xilinx", tool) : std::string();
}

}  // namespace

TFlowStage_Xilinx_Tool::TFlowStage_Xilinx_Tool(const TSpec& spec, IDispatch* driver)
    : TFlowStage_Xilinx_Abstract(spec.InputExt, spec.OutputExt, spec.ReportExts, spec.Name, spec.Caption,
                                 spec.Description, spec.Tool, ToolPath(spec.Tool), driver),
      FSpec(spec) {
  SetConstraintsExtension(spec.ConstraintsExt);
}

std::string TFlowStage_Xilinx_Tool::DefaultOptionsFileName() {
  return IsVivado() ? FSpec.VivadoOptionsFile : FSpec.OptionsFile;
}

bool TFlowStage_Xilinx_Tool::OptionIsTrue(const std::string& name) const {
  const TFPGAOption_Abstract* option = Options.GetOption(name);
  // A missing option counts as false; the value matches True in any letter case.
  return option != nullptr && text::EqualsNoCase(option->GetValue(), "True");
}

std::string TFlowStage_Xilinx_Tool::QuotedText(const std::string& text) {
  // Text of at least two characters with a quote at each end passes unchanged; anything else is
  // wrapped, so a b becomes "a b".
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text;
  return "\"" + text + "\"";
}

// Translate: its command file is written before every run, in both modes.
TFlowStage_Xilinx_Build::TFlowStage_Xilinx_Build(IDispatch* driver) : TFlowStage_Xilinx_Tool(kBuild, driver) {
  SetCreateScriptFile(true);
}

std::string TFlowStage_Xilinx_Build::ConstraintParameters() {
  const std::string constraints = platform::FindFileIgnoringCase(ConstraintsFile());
  // The -uc switch is given only when the constraints file exists under some letter case, and then
  // with the name found on disk.
  return constraints.empty() ? std::string() : "-uc " + QuotedText(constraints);
}

std::string TFlowStage_Xilinx_Build::SynthesizerName() {
  const TComPtr<IDispatch> project = GetProject();
  // Empty without a project or a synthesizer object; otherwise the synthesizer is asked about this
  // project.
  const TComPtr<IDispatch> synthesizer = project ? HostVHDLSynthesizerObject() : TComPtr<IDispatch>();
  if (!synthesizer) return {};
  return THostObject(synthesizer).Call<std::string>(VHDLSynthesizerId::SynthesizerName, project);
}

std::string TFlowStage_Xilinx_Build::NetlistExtension(const TComPtr<IDispatch>& runner) {
  const TComPtr<IDispatch> project = GetProject();
  if (!project) return {};
  const TComPtr<IDispatch> synthesizer = HostVHDLSynthesizerObject();
  if (!synthesizer) return {};
  // The family comes from the runner's device link when a runner gives one; otherwise it comes
  // from the driver's device information.
  const TComPtr<IDispatch> link =
      runner ? THostObject(runner).Call<TComPtr<IDispatch>>(ProcessFlowRunnerId::DeviceLink) : TComPtr<IDispatch>();
  const std::string family = link ? THostObject(link).Call<std::string>(DeviceLinkId::FamilyName)
                                  : THostObject(Driver()).Call<std::string>(DeviceInformationId::GetFamilyName);
  return THostObject(synthesizer).Call<std::string>(VHDLSynthesizerId::NetlistExtension, project, family);
}

void TFlowStage_Xilinx_Build::UpdateInputExtension(const TComPtr<IDispatch>& runner) {
  const std::string extension = NetlistExtension(runner);
  // An empty answer keeps the previous extension; an answer such as ngc becomes .ngc.
  if (!extension.empty()) SetInputExtension("." + extension);
}

void TFlowStage_Xilinx_Build::ReloadOptions() {
  TFlowStage_Xilinx_Tool::ReloadOptions();
  // Outside IsVivado() mode, with a project, the synthesizer's name chooses between .ngc and .edf
  // and replaces whatever the base reload set.
  if (!IsVivado() && GetProject())
    SetInputExtension(text::EqualsNoCase(SynthesizerName(), "XST Synthesizer") ? ".ngc" : ".edf");
}

void TFlowStage_Xilinx_Build::ProjectChanged(const std::string& path) {
  TFlowStage_Xilinx_Tool::ProjectChanged(path);
  // No runner is passed here, so the family comes from the driver.
  UpdateInputExtension({});
}

bool TFlowStage_Xilinx_Build::ObsolescenceCheckPasses() {
  // Versions up to and including kVersion10_1 pass without looking at the family.
  if (XilinxVersionNumber() <= kVersion10_1) return true;
  // Without a driver the family is empty and matches no obsolete name.
  const std::string family =
      Driver() ? THostObject(Driver()).Call<std::string>(DeviceInformationId::GetFamilyName) : std::string();
  const bool obsolete = std::any_of(std::begin(kObsoleteFamilies), std::end(kObsoleteFamilies),
                                    [&family](const char* f) { return text::EqualsNoCase(family, f); });
  if (!obsolete) return true;
  // Each message entry becomes its own error, so the panel shows them in list order.
  for (const char* message : kObsolescenceMessages) AddError(message);
  return false;
}

TFlowRunResult TFlowStage_Xilinx_Build::DoRun(TComPtr<IDispatch> runner) {
  // The obsolescence check runs only outside IsVivado() mode. Constraint files are merged and the
  // input extension is refreshed with the runner before the tool runs, so the family from the
  // run's device link is used.
  if (!IsVivado() && !ObsolescenceCheckPasses()) return TFlowRunResult::eFlowRun_Failure;
  MergeConstraintFiles();
  UpdateInputExtension(runner);
  return TFlowStage_Xilinx_Tool::DoRun(std::move(runner));
}

void TFlowStage_Xilinx_Build::AddReadCommands(std::vector<std::string>& lines) {
  const std::string folder = platform::ExtractFilePath(GetBasePath());
  // Extensions are scanned in this fixed order and each group is sorted, so the read order is
  // stable; names are bare, relative to the folder of the base path.
  if (text::EqualsNoCase(Options.GetValueOfFlag("r_edif"), "true"))
    for (const char* extension : {".edif", ".edn", ".edf", ".ngc"})
      for (const std::string& name : FilesWithExtension(folder, extension)) lines.push_back("read_edif " + name);
  if (text::EqualsNoCase(Options.GetValueOfFlag("r_xdc"), "true"))
    for (const std::string& name : FilesWithExtension(folder, ".xdc")) lines.push_back("read_xdc " + name);
}

void TFlowStage_Xilinx_Build::AddVivadoScript(std::vector<std::string>& lines, bool replaceMacros) {
  const std::string base = platform::ChangeFileExt(platform::ExtractFileName(GetBasePath()), "");
  // When SynthesizerName() matches the XST name, the script reads a checkpoint named after the
  // base with the input extension refreshed just before. Otherwise it creates a project for the
  // part, links the design and writes the post-synthesis timing and power reports.
  if (text::EqualsNoCase(SynthesizerName(), "XST Synthesizer")) {
    UpdateInputExtension({});
    lines.push_back("read_checkpoint ./" + base + InputExtension());
    AddReadCommands(lines);
  } else {
    // The part-name macro is expanded only when replaceMacros is set; otherwise the macro text is
    // written literally.
    lines.push_back("create_project -force " + base + " -part " +
                    (replaceMacros ? ExpandMacros(".ReplaceDeviceName") : std::string(".ReplaceDeviceName")));
    AddReadCommands(lines);
    lines.push_back("link_design -top " + base);
    lines.push_back("report_timing_summary -file " + base + "_post_synth_timing_summary.rpt");
    lines.push_back("report_power -file " + base + "_post_synth_power.rpt");
  }
  // Both branches end by writing a checkpoint named after the base with this stage's output
  // extension.
  lines.push_back("write_checkpoint -force ./" + base + OutputExtension());
}

TFlowStage_Xilinx_Map::TFlowStage_Xilinx_Map(IDispatch* driver) : TFlowStage_Xilinx_Tool(kMap, driver) {}

TFlowRunResult TFlowStage_Xilinx_Map::DoRun(TComPtr<IDispatch> runner) {
  const std::string report = platform::ChangeFileExt(InputFile(), "_Map.Mrp");
  // The old report is removed first, so a successful run that writes no report is never followed
  // by parsing the previous one; the report is parsed only after success.
  DeleteIgnoringCase(report);
  const TFlowRunResult result = TFlowStage_Xilinx_Tool::DoRun(runner);
  if (result == TFlowRunResult::eFlowRun_Success) {
    const std::string found = platform::FindFileIgnoringCase(report);
    if (!found.empty()) ParseMapReport(found, runner);
  }
  return result;
}

std::string TFlowStage_Xilinx_Map::OutputFile() {
  if (IsVivado()) return TFlowStage_Xilinx_Tool::OutputFile();
  // Outside IsVivado() mode the output is named after the base with _map.ncd, the file
  // PlaceAndRoute reads.
  return BaseWithoutExtension() + "_map.ncd";
}

TFlowStage_Xilinx_PlaceAndRoute::TFlowStage_Xilinx_PlaceAndRoute(IDispatch* driver)
    : TFlowStage_Xilinx_Tool(kPlaceAndRoute, driver) {}

// In Vivado mode every stage reads its dependency's checkpoint (the common rule): a map
// database that the batch tool never writes would name a file that cannot exist.
std::string TFlowStage_Xilinx_PlaceAndRoute::InputFile() {
  if (IsVivado()) return TFlowStage_Xilinx_Tool::InputFile();
  return BaseWithoutExtension() + "_map.ncd";
}
std::string TFlowStage_Xilinx_PlaceAndRoute::ConstraintParameters() {
  // The quoted path of the base's _map.pcf, used in both modes.
  return QuotedText(BaseWithoutExtension() + "_map.pcf");
}

TFlowStage_Xilinx_Trace::TFlowStage_Xilinx_Trace(IDispatch* driver) : TFlowStage_Xilinx_Tool(kTrace, driver) {}

std::string TFlowStage_Xilinx_Trace::InputFile() {
  if (IsVivado()) return TFlowStage_Xilinx_Tool::InputFile();
  return BaseWithoutExtension() + ".ncd";
}
std::string TFlowStage_Xilinx_Trace::ConstraintParameters() { return QuotedText(BaseWithoutExtension() + "_map.pcf"); }

bool TFlowStage_Xilinx_Trace::CanRun() {
  // In IsVivado() mode the stage runs only when one of the two report options is true; otherwise
  // it runs unless the skip option is true, and a missing option counts as false.
  if (IsVivado()) return OptionIsTrue("Report timing paths") || OptionIsTrue("Report timing summary");
  return !OptionIsTrue("Skip Timing Analysis");
}

void TFlowStage_Xilinx_Trace::ProjectChanged(const std::string& path) {
  TFlowStage_Xilinx_Tool::ProjectChanged(path);
  UpdateFlowState();
}

TFlowRunResult TFlowStage_Xilinx_Trace::DoRun(TComPtr<IDispatch> runner) {
  // The skip option yields Success without running the tool, in either mode.
  if (OptionIsTrue("Skip Timing Analysis")) return TFlowRunResult::eFlowRun_Success;
  // The report is named after the input with .twr and is looked up in any letter case after the
  // run.
  const std::string report = platform::ChangeFileExt(InputFile(), ".twr");
  DeleteIgnoringCase(report);
  const TFlowRunResult result = TFlowStage_Xilinx_Tool::DoRun(runner);
  if (result == TFlowRunResult::eFlowRun_Success) {
    const std::string found = platform::FindFileIgnoringCase(report);
    if (!found.empty()) ParseTimingReport(found, runner);
  }
  return result;
}

TFlowStage_Xilinx_GenerateProgrammingFile::TFlowStage_Xilinx_GenerateProgrammingFile(IDispatch* driver)
    : TFlowStage_Xilinx_Tool(kBitFile, driver) {}

std::string TFlowStage_Xilinx_GenerateProgrammingFile::OutputFile() {
  return FOutputFile.empty() ? TFlowStage_Xilinx_Tool::OutputFile() : FOutputFile;
}
std::string TFlowStage_Xilinx_GenerateProgrammingFile::ConstraintParameters() {
  return QuotedText(BaseWithoutExtension() + "_map.pcf");
}

// With classic tools a successful run is followed by a second one that makes the bit file
// starting from the configuration clock (the PROM's input). The start-up clock option counts as
// given for that run, so that its "cclk" reaches the command file even when the project stores
// no value; value and state are put back afterwards, whatever happens.
TFlowRunResult TFlowStage_Xilinx_GenerateProgrammingFile::DoRun(TComPtr<IDispatch> runner) {
  // Captures the option's value and loaded flag at construction. Its destructor runs on every
  // exit, exceptions included, and clears FOutputFile so that OutputFile falls back to the spec's
  // name.
  class TRestore {
   public:
    TRestore(TFlowStage_Xilinx_GenerateProgrammingFile& stage, TFPGAOption_Abstract* option)
        : FStage(stage), FOption(option) {
      if (FOption != nullptr) {
        FValue = FOption->GetValue();
        FWasLoaded = FOption->WasLoaded;
      }
    }
    ~TRestore() {
      FStage.FOutputFile.clear();
      if (FOption != nullptr) {
        FOption->SetValue(FValue);
        FOption->WasLoaded = FWasLoaded;
      }
    }
    TRestore(const TRestore&) = delete;
    TRestore& operator=(const TRestore&) = delete;

   private:
    TFlowStage_Xilinx_GenerateProgrammingFile& FStage;
    TFPGAOption_Abstract* FOption;
    std::string FValue;
    bool FWasLoaded = false;
  };
  TFPGAOption_Abstract* startUpClock = Options.GetOption("FPGA Start-Up Clock");
  const TRestore restore(*this, startUpClock);
  // With BaseWithoutExtension() giving X, the first run writes X.bit and the second run, outside
  // IsVivado() mode, writes X_cclk.bit, the file GeneratePromFile reads.
  FOutputFile = BaseWithoutExtension() + ".bit";
  TFlowRunResult result = TFlowStage_Xilinx_Tool::DoRun(runner);
  if (result == TFlowRunResult::eFlowRun_Success && !IsVivado()) {
    FOutputFile = BaseWithoutExtension() + "_cclk.bit";
    if (startUpClock != nullptr) {
      startUpClock->SetValue("cclk");
      startUpClock->WasLoaded = true;
    }
    // The second run's result is the one returned, so a failure there fails the stage even though
    // X.bit was written.
    result = TFlowStage_Xilinx_Tool::DoRun(runner);
  }
  return result;
}

TFlowStage_Xilinx_GeneratePromFile::TFlowStage_Xilinx_GeneratePromFile(IDispatch* driver)
    : TFlowStage_Xilinx_Tool(kPromFile, driver) {}

// Always the second bit file, which only the programming stage's run outside IsVivado() mode
// writes.
std::string TFlowStage_Xilinx_GeneratePromFile::InputFile() { return BaseWithoutExtension() + "_cclk.bit"; }

std::string TFlowStage_Xilinx_GeneratePromFile::OutputFile() {
  const TFPGAOption_Abstract* format = Options.GetOption("Format");
  if (format == nullptr) return TFlowStage_Xilinx_Tool::OutputFile();
  const TFPGAOption_Abstract* size = Options.GetOption("Prom Size(s) (K)");
  // A Format of mcs gives X.mcs, or X_0.mcs when the PROM size option was loaded; without a Format
  // option the spec's name is used.
  const std::string extension = (size != nullptr && size->WasLoaded ? "_0." : ".") + format->GetValue();
  return BaseWithExtension(extension);
}

bool TFlowStage_Xilinx_GeneratePromFile::PromAskedFor() const {
  const TFPGAOption_Abstract* target = Options.GetOption("Target PROM");
  const TFPGAOption_Abstract* size = Options.GetOption("Prom Size(s) (K)");
  // Both options must exist; then a target other than none, or a loaded size, asks for a PROM.
  return target != nullptr && size != nullptr && (!text::EqualsNoCase(target->GetValue(), "none") || size->WasLoaded);
}

bool TFlowStage_Xilinx_GeneratePromFile::CanRun() {
  const TFPGAOption_Abstract* target = Options.GetOption("Target PROM");
  // Unlike PromAskedFor, only the target decides here: a loaded size with target none does not
  // make the stage runnable, and the size option need not exist.
  return target != nullptr && !text::EqualsNoCase(target->GetValue(), "none");
}

bool TFlowStage_Xilinx_GeneratePromFile::UpdateFlowState() {
  if (PromAskedFor()) return TFlowStage_Xilinx_Tool::UpdateFlowState();
  // A PROM that was not asked for gives the state None and false, without consulting the base.
  SetFlowState(TProcessFlowState::eFlowState_None);
  return false;
}

void TFlowStage_Xilinx_GeneratePromFile::ProjectChanged(const std::string& path) {
  TFlowStage_Xilinx_Tool::ProjectChanged(path);
  UpdateFlowState();
}

TFlowRunResult TFlowStage_Xilinx_GeneratePromFile::DoRun(TComPtr<IDispatch> runner) {
  // When no PROM is asked for, the stage reports Success without running the tool.
  if (!PromAskedFor()) return TFlowRunResult::eFlowRun_Success;
  return TFlowStage_Xilinx_Tool::DoRun(std::move(runner));
}

TComPtr<TFlowStage_Xilinx_Tool> MakeXilinxStage(const std::string& name, IDispatch* driver) {
  // Matches the stage name or the tool name in any letter case, checked in this order with the
  // first match winning: par gives PlaceAndRoute and trce gives Trace; an unknown name gives an
  // empty pointer.
  auto is = [&name](const TSpec& spec) {
    return text::EqualsNoCase(name, spec.Name) || text::EqualsNoCase(name, spec.Tool);
  };
  if (is(kBuild)) return MakeObject<TFlowStage_Xilinx_Build>(driver);
  if (is(kMap)) return MakeObject<TFlowStage_Xilinx_Map>(driver);
  if (is(kPlaceAndRoute)) return MakeObject<TFlowStage_Xilinx_PlaceAndRoute>(driver);
  if (is(kTrace)) return MakeObject<TFlowStage_Xilinx_Trace>(driver);
  if (is(kBitFile)) return MakeObject<TFlowStage_Xilinx_GenerateProgrammingFile>(driver);
  if (is(kPromFile)) return MakeObject<TFlowStage_Xilinx_GeneratePromFile>(driver);
  return {};
}
