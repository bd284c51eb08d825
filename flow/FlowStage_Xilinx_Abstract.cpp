/*
 * Specialises the vendor-process stage for Xilinx tools. IsVivado asks the host's tool manager
 * whether the translate tool is a Vivado batch program. If it is, IsVivado switches the stage to
 * checkpoint file names and script writing, and AddDependency, InputProjectFile, ReportPath and
 * BuildCommandLines follow that switch. RunTool sets the tool environment and writes the script
 * before the base launch. ExpandMacros fills option lines with device, file and project values
 * taken from the driver and the project.
 */
#include "flow/FlowStage_Xilinx_Abstract.h"

#include "flow/ProcessFlowRef.h"
#include "host/HostObject.h"
#include "host/HostWorkspace.h"
#include "host/LockedFiles.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/Project.h"
#include "platform/CommandLine.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// The vendor name and tool name that the tool manager is asked about.
constexpr const char* kXilinx = "Xilinx";
constexpr const char* kTranslateTool = "NGDBuild";
// Version numbers count major * 10^7 + minor * 10^5 (14.7 is 140700000).
constexpr std::int32_t kVersion10_1 = 100100000;
// Reads as 10.0 under the count above, which is below kVersion10_1, so without a tool manager
// device names take the older form.
constexpr std::int32_t kVersionWithoutManager = 100000000;
// Tool messages that are never reported, whatever the ignore file says.
constexpr const char* kIgnoredMessageIds[] = {"Par:288", "PhysDesignRules:367", "PhysDesignRules:812"};

// `folder` without its final separator and its last two components ("/x/ISE/bin/lin64/" gives
// "/x/ISE").
std::string WithoutLastTwoComponents(std::string folder) {
  // Trailing separators are dropped before each cut; a folder with fewer than two components ends
  // up empty.
  for (int i = 0; i < 2; ++i) {
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
    const std::size_t separator = folder.find_last_of("/\\");
    folder.erase(separator == std::string::npos ? 0 : separator);
  }
  return folder;
}

// prefix + name + suffix, built by appending (GCC 12 warns wrongly about "literal" + string).
std::string Joined(std::string_view prefix, const std::string& name, std::string_view suffix) {
  std::string out(prefix);
  out += name;
  out += suffix;
  return out;
}

std::string Quoted(const std::string& text) {
  // Text already wrapped in quotes is kept as it is; a b becomes "a b".
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text;
  return "\"" + text + "\"";
}

// The file name a tool is given for `path`: the name on disk when the file exists (in any letter
// case), else the name as made.
std::string ToolFileName(const std::string& path) {
  const std::string onDisk = platform::FindFileIgnoringCase(path);
  // Only the name goes to the tool, with no folder, because the tool runs in the input file's
  // folder.
  return platform::ToolPathText(platform::ExtractFileName(onDisk.empty() ? path : onDisk));
}

}  // namespace

std::string TFlowStage_Xilinx_Abstract::SanitisedName(const std::string& name) {
  std::string out = name;
  for (char& c : out) {
    // Every character other than ASCII letters, digits, parentheses and underscore becomes an
    // underscore, so "Place & Route" gives "Place___Route".
    const bool kept = c == '(' || c == ')' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                      (c >= 'a' && c <= 'z');
    if (!kept) c = '_';
  }
  return out;
}

bool TFlowStage_Xilinx_Abstract::IsVivado() {
  const TVendorToolManager manager = HostVendorToolManager();
  // Without a tool manager the path is empty and the stage is not in Vivado mode.
  std::string program = manager.Assigned() ? manager.GetToolPath(kXilinx, kTranslateTool) : std::string();
  std::string arguments;
  // Trailing arguments and surrounding quotes are removed, so only the program's own path is
  // tested.
  SplitProgramPath(program, arguments);
  if (program.size() >= 2 && program.front() == '"' && program.back() == '"') program = program.substr(1, program.size() - 2);
  if (!platform::IsVivadoBatchProgram(program)) return false;
  // Each call that finds Vivado also points the output at a checkpoint (".Map.dcp" after the base
  // name for a stage "Map") and turns on script writing for RunTool.
  SetOutputExtension(Joined(".", SanitisedName(StageName()), ".dcp"));
  FCreateScriptFile = true;
  return true;
}

std::int32_t TFlowStage_Xilinx_Abstract::XilinxVersionNumber() {
  const TVendorToolManager manager = HostVendorToolManager();
  return manager.Assigned() ? manager.GetVersionNumber(kXilinx) : kVersionWithoutManager;
}

std::string TFlowStage_Xilinx_Abstract::VendorToolVersion() {
  const TComPtr<IDispatch> driver = Driver();
  const TVendorToolManager manager = HostVendorToolManager();
  // Empty without a driver or a tool manager; otherwise the manager's version text for the
  // driver's vendor name.
  if (!driver || !manager.Assigned()) return {};
  return manager.GetVersionText(THostObject(driver).Call<std::string>(DeviceInformationId::GetVendorName));
}

void TFlowStage_Xilinx_Abstract::AddDependency(TComPtr<IDispatch> flow) {
  // A copy is kept because flow is moved into the base call below.
  const TComPtr<IDispatch> dependency = flow;
  TFlowStage_VendorProcess::AddDependency(std::move(flow));
  // In Vivado mode the input becomes the dependency's checkpoint: ".Synthesize.dcp" for a stage
  // named "Synthesize", the same name that stage gives its own output in IsVivado.
  if (IsVivado()) SetInputExtension(Joined(".", SanitisedName(TProcessFlowRef(dependency).StageName()), ".dcp"));
}

std::string TFlowStage_Xilinx_Abstract::InputProjectFile() {
  // In Vivado mode this is the stage's script, "top_Map_batch.tcl" for base "top.edf" and stage
  // "Map"; otherwise it is the input file.
  if (IsVivado()) return BaseWithExtension(Joined("_", SanitisedName(StageName()), "_batch.tcl"));
  return InputFile();
}

std::string TFlowStage_Xilinx_Abstract::ReportPath(std::int32_t index) {
  // In Vivado mode every index names the same log, "top.Map.log" for base "top.edf" and stage
  // "Map".
  if (IsVivado()) return BaseWithExtension(Joined(".", SanitisedName(StageName()), ".log"));
  return TFlowStage_VendorProcess::ReportPath(index);
}

// Adds nothing here; BuildCommandLines calls it in Vivado mode to append script lines to the
// command side.
void TFlowStage_Xilinx_Abstract::AddVivadoScript(std::vector<std::string>&, bool) {}

bool TFlowStage_Xilinx_Abstract::BuildCommandLines(std::vector<std::string>* cmd, std::vector<std::string>* scr,
                                                   bool& readOnly, bool replaceMacros) {
  const bool produced = TFlowStage_VendorProcess::BuildCommandLines(cmd, scr, readOnly, replaceMacros);
  // These lines are reported as editable, unlike the base's.
  readOnly = false;
  // This applies only without custom command text, so a custom script is never extended; in this
  // case the result is true even if the options produced nothing.
  if (IsVivado() && Options.CustomUser_Cmd.empty() && cmd != nullptr) {
    AddVivadoScript(*cmd, replaceMacros);
    return true;
  }
  return produced;
}

bool TFlowStage_Xilinx_Abstract::IsLineIgnored(const std::string& line) {
  // The fixed message ids are checked first, in any letter case and anywhere in the line, and then
  // the ignore file's list.
  for (const char* id : kIgnoredMessageIds)
    if (text::FindNoCase(line, id) != std::string::npos) return true;
  return TFlowStage_VendorProcess::IsLineIgnored(line);
}

// ---- Running the tool ----

void TFlowStage_Xilinx_Abstract::SetToolEnvironment() {
  const TVendorToolManager manager = HostVendorToolManager();
  if (!manager.Assigned()) return;
  const std::string binary = manager.GetToolBinaryFolder(kXilinx);
  // The install folder lies two levels above the binary folder and is written to both variables
  // below.
  const std::string xilinx = WithoutLastTwoComponents(binary);
  platform::WriteEnvironmentVariable("XILINX", xilinx);
  platform::WriteEnvironmentVariable("XILINX_DSP", xilinx);
  const std::string separator(1, platform::PathListSeparator());
  const std::string path = platform::ReadEnvironmentVariable("PATH").value_or("");
  // The binary folder and the manager's tool folder for index 0 go before the old PATH, so they
  // are searched first; the process environment changes, and the launched tool inherits it.
  platform::WriteEnvironmentVariable("PATH", binary + separator + manager.GetToolFolder(kXilinx, 0) + separator + path);
}

void TFlowStage_Xilinx_Abstract::WriteScriptFile() {
  std::vector<std::string> cmd;
  bool readOnly = false;
  // Nothing is written when no command lines were produced.
  if (!BuildCommandLines(&cmd, nullptr, readOnly, true)) return;
  std::string file = ExpandMacros(Options.Commands_Filename);
  // Without a commands file name, the script goes to InputProjectFile().
  if (file.empty()) file = InputProjectFile();
  SaveTextFile(cmd, file);  // a relative name is relative to the input folder, made current by DoRun
}

std::uint32_t TFlowStage_Xilinx_Abstract::RunTool() {
  // The environment and the script must both be in place before the base call launches the tool.
  SetToolEnvironment();
  if (FCreateScriptFile) WriteScriptFile();
  return TFlowStage_VendorProcess::RunTool();
}

// ---- Macros ----

std::string TFlowStage_Xilinx_Abstract::DriverText(TDispId id) {
  const TComPtr<IDispatch> driver = Driver();
  return driver ? THostObject(driver).Call<std::string>(id) : std::string();
}

std::string TFlowStage_Xilinx_Abstract::XilinxDeviceName() {
  if (!Driver()) return {};
  const std::string base = DriverText(DeviceInformationId::GetBaseName);
  const std::string speed = DriverText(DeviceInformationId::GetSpeedGradeId);
  const std::string package = DriverText(DeviceInformationId::GetPackageId);
  // With base "xc3s500e", speed "4" and package "fg320", versions before 10.1 give
  // "xc3s500e-4fg320" and later ones "xc3s500e-fg320-4".
  if (XilinxVersionNumber() < kVersion10_1) return base + "-" + speed + package;
  return base + "-" + package + "-" + speed;
}

std::string TFlowStage_Xilinx_Abstract::ProjectIncludePaths() {
  const TComPtr<IDispatch> project = GetProject();
  if (!project) return {};
  const THostObject view(project);
  std::string paths;
  const std::int32_t count = view.Call<std::int32_t>(ProjectId::IncludeFolderCount);
  for (std::int32_t i = 0; i < count; ++i)
    paths += " -sd \"" + view.Call<std::string>(ProjectId::IncludeFolder, i) + "\" ";
  return paths;
}

std::string TFlowStage_Xilinx_Abstract::ProjectUserId() {
  const TComPtr<IDispatch> project = GetProject();
  // Without a project, the fixed text below is returned.
  return project ? THostObject(project).Call<std::string>(ProjectId::UserIdText) : std::string("FFFFFFFF");
}

std::string TFlowStage_Xilinx_Abstract::ProjectName() {
  const TComPtr<IDispatch> project = GetProject();
  if (!project) return {};
  // The project file's name, without its folder or extension.
  const std::string name = platform::ExtractFileName(THostObject(project).Call<std::string>(ProjectId::FullPath));
  return platform::ChangeFileExt(name, "");
}

std::string TFlowStage_Xilinx_Abstract::ExpandMacros(const std::string& input) {
  // Macros are found and replaced in any letter case, in the order listed; a value that itself
  // holds a macro named later in the list is replaced too.
  std::string out(text::Trim(input));
  // Each macro's value is worked out only when the text names it.
  auto replace = [&out](const char* macro, const auto& value) {
    if (text::FindNoCase(out, macro) != std::string::npos) out = text::ReplaceAllNoCase(out, macro, value());
  };
  replace(".ReplaceTemporaryDirectory", [this] {
    std::string folder = platform::ExtractFilePath(InputFile());
    // An input with no folder part gives an empty value.
    if (folder.empty()) return std::string();
    // The folder's last character is dropped and the platform delimiter added back before "_ngo",
    // so "/work/top/" gives "/work/top/_ngo", quoted.
    folder.pop_back();
    return platform::ToolPathText(Quoted(folder + platform::kPathDelimiter + "_ngo"));
  });
  replace(".ReplaceDeviceName", [this] { return XilinxDeviceName(); });
  replace(".ReplaceDeviceBasename", [this] { return DriverText(DeviceInformationId::GetBaseName); });
  replace(".ReplaceCPLDDeviceName", [this] {
    // The CPLD form always orders base, speed and package, whatever the tool version.
    return DriverText(DeviceInformationId::GetBaseName) + "-" + DriverText(DeviceInformationId::GetSpeedGradeId) +
           "-" + DriverText(DeviceInformationId::GetPackageId);
  });
  replace(".ReplaceInputFile", [this] { return ToolFileName(InputFile()); });
  replace(".ReplaceOutputFile", [this] { return ToolFileName(OutputFile()); });
  replace(".ReplaceBaseName", [this] { return platform::ChangeFileExt(platform::ExtractFileName(GetBasePath()), ""); });
  replace(".ReplaceConstraintParameters", [this] { return ConstraintParameters(); });
  replace(".ReplaceInputProject", [this] { return InputProjectFile(); });
  // The log is the first report path, or the single Vivado log in that mode.
  replace(".ReplaceOutputLogFile", [this] { return ReportPath(0); });
  replace(".ReplaceFamilyName", [this] {
    const std::string family = DriverText(DeviceInformationId::GetFamilyName);
    // Two CoolRunner family names are replaced by shorter ones; any other family passes through as
    // the driver gives it.
    if (text::EqualsNoCase(family, "CoolRunnerXPLA3")) return std::string("XPLA3");
    if (text::EqualsNoCase(family, "CoolRunner2")) return std::string("XBR");
    return family;
  });
  replace(".ReplacePackageName", [this] { return DriverText(DeviceInformationId::GetPackageName); });
  replace(".ReplaceSpeedGradeId", [this] { return DriverText(DeviceInformationId::GetSpeedGradeId); });
  replace(".ReplaceConstraintsFile_Build", [this] { return platform::ExtractFileName(BuildConstraintsFile()); });
  replace(".ReplaceInputExt", [this] { return InputExtension(); });
  replace(".ReplaceOutputExt", [this] { return OutputExtension(); });
  replace(".ReplaceProjectIncludePaths", [this] { return ProjectIncludePaths(); });
  replace(".ReplaceUserID", [this] { return ProjectUserId(); });
  replace(".ReplaceProjectName", [this] { return ProjectName(); });
  return out;
}
