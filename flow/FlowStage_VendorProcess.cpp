/*
 * Runs one vendor command-line program as a flow stage. Every file name comes from the flow's base
 * path with an extension swapped in. Options are loaded from a default file and then from the
 * project. BuildSide and BuildCommandLines turn them into a command file and a parameter string.
 * RunTool starts the program in the input file's folder and passes each output line to
 * HandleOutputLine. DoRun first moves the old output aside, so its verdict rests on whether a new
 * output file appeared and whether any line was classed as an error; ExecWrapper is shared with
 * Stop only while the program runs.
 */
#include "flow/FlowStage_VendorProcess.h"

#include <cstdio>

#include "flow/ConsoleAppWrapper.h"
#include "flow/FlowDates.h"
#include "host/BusyCursor.h"
#include "host/HostFolders.h"
#include "host/HostObject.h"
#include "host/HostWorkspace.h"
#include "host/LockedFiles.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/Project.h"
#include "options/FPGAOptionsForm.h"
#include "options/OptionText.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Looked up in any letter case in the host system folder when a stage is built; each line is a
// text whose appearance anywhere in an output line makes that line only logged.
constexpr const char* kMessagesToIgnoreFile = "FPGAMessagesToIgnore.txt";
// The largest 32-bit signed value, handed to Execute as its time limit.
constexpr std::int32_t kNoTimeOut = 2147483647;
constexpr const char* kMessageCallBack = "WorkspaceManager:View";

// An empty text gives no entries; otherwise the entries are kept in order as text::Split returns
// them, so "a,b" gives two report extensions.
std::vector<std::string> SplitCommaText(const std::string& text) {
  std::vector<std::string> entries;
  if (text.empty()) return entries;
  for (std::string_view entry : text::Split(text, ',')) entries.emplace_back(entry);
  return entries;
}

// A missing or unreadable file gives an empty list, so this list ignores nothing.
std::vector<std::string> ReadMessagesToIgnore() {
  const std::string file = platform::FindFileIgnoringCase(HostSystemFolder() + kMessagesToIgnoreFile);
  if (file.empty()) return {};
  return platform::ReadTextLines(file).value_or(std::vector<std::string>{});
}

// Restores the process's current folder when it leaves.
class TCurrentFolderScope {
 public:
  // The current folder is saved before any change, so it is restored even when folder is empty and
  // nothing was changed.
  explicit TCurrentFolderScope(const std::string& folder) : FSaved(platform::CurrentFolder()) {
    if (!folder.empty()) platform::SetCurrentFolder(folder);
  }
  ~TCurrentFolderScope() {
    if (!FSaved.empty()) platform::SetCurrentFolder(FSaved);
  }
  // Copying is deleted so the saved folder is restored exactly once.
  TCurrentFolderScope(const TCurrentFolderScope&) = delete;
  TCurrentFolderScope& operator=(const TCurrentFolderScope&) = delete;

 private:
  std::string FSaved;
};

}  // namespace

// The options start from the driver's device name, read once here (empty without a driver). The
// ignore list is also read once here, so later edits to the ignore file reach only stages built
// afterwards.
TFlowStage_VendorProcess::TFlowStage_VendorProcess(std::string inputExt, std::string outputExt,
                                                   const std::string& reportExts, std::string name, std::string caption,
                                                   std::string description, std::string applicationName,
                                                   std::string applicationPath, IDispatch* driver)
    : TFlowStage_WithDriver(driver, std::move(name), std::move(caption), std::move(description)),
      ApplicationName(std::move(applicationName)),
      ApplicationPath(std::move(applicationPath)),
      Options(driver != nullptr ? THostObject(driver).Call<std::string>(DeviceInformationId::GetDeviceName) : "",
              ""),
      FInputExtension(std::move(inputExt)),
      FOutputExtension(std::move(outputExt)),
      FReportExtensions(SplitCommaText(reportExts)),
      FLinesToIgnore(ReadMessagesToIgnore()) {}

TFlowStage_VendorProcess::~TFlowStage_VendorProcess() = default;

std::string TFlowStage_VendorProcess::DeviceName() {
  const TComPtr<IDispatch> driver = Driver();
  return driver ? THostObject(driver).Call<std::string>(DeviceInformationId::GetDeviceName) : std::string();
}

std::string TFlowStage_VendorProcess::ChangeBaseExtension(const std::string& extension) {
  return platform::ChangeFileExt(GetBasePath(), extension);
}

std::string TFlowStage_VendorProcess::InputFile() { return ChangeBaseExtension(InputExtension()); }
std::string TFlowStage_VendorProcess::OutputFile() { return ChangeBaseExtension(OutputExtension()); }
std::string TFlowStage_VendorProcess::ConstraintsFile() { return ChangeBaseExtension(FConstraintsExt); }
// The "_BUILD" text goes before the extension: base "top.edf" with constraints extension ".ucf"
// gives "top_BUILD.ucf".
std::string TFlowStage_VendorProcess::BuildConstraintsFile() { return ChangeBaseExtension("_BUILD" + FConstraintsExt); }

std::string TFlowStage_VendorProcess::ReportPath(std::int32_t index) {
  // An index outside 0..ReportCount()-1 gives an empty path and does not read past the extension
  // list.
  if (index < 0 || index >= ReportCount()) return {};
  return ChangeBaseExtension(FReportExtensions[static_cast<std::size_t>(index)]);
}

std::string TFlowStage_VendorProcess::InputDescription() { return platform::ExtractFileName(InputFile()); }
std::string TFlowStage_VendorProcess::OutputDescription() { return platform::ExtractFileName(OutputFile()); }

bool TFlowStage_VendorProcess::ThisStage_OutputExists() {
  return !platform::FindFileIgnoringCase(OutputFile()).empty();
}

TFlowDateTime TFlowStage_VendorProcess::ThisStage_DateTimeUpdated() {
  const std::string output = platform::FindFileIgnoringCase(OutputFile());
  // A missing output dates as 0, earlier than any file date.
  return output.empty() ? 0 : flow_dates::FileDateTime(output);
}

bool TFlowStage_VendorProcess::UpdateFlowState() {
  // The state before the base update is kept, so the result reports a change made by either step.
  const TProcessFlowState before = FlowState();
  TFlowStage_WithDriver::UpdateFlowState();
  if (FlowState() == TProcessFlowState::eFlowState_UpToDate) {
    // Only an existing input newer than the output downgrades the state; a missing input leaves it
    // up to date.
    const std::string input = platform::FindFileIgnoringCase(InputFile());
    if (!input.empty() && flow_dates::FileDateTime(input) > ThisStage_DateTimeUpdated())
      SetFlowState(TProcessFlowState::eFlowState_OutOfDate);
  }
  return FlowState() != before;
}

// ---- Options ----

void TFlowStage_VendorProcess::LoadDefaultOptions() {
  const std::string name = DefaultOptionsFileName();
  // An empty name means the stage has no default options file, and its options stay as they are.
  if (name.empty()) return;
  std::string file = platform::FindFileIgnoringCase(HostSystemFolder() + name);
  // The host system folder wins over the plugin folder; if neither holds the file, the options
  // stay unchanged.
  if (file.empty()) file = platform::FindFileIgnoringCase(PluginFolder() + name);
  if (!file.empty()) Options.LoadOptions(file);
}

void TFlowStage_VendorProcess::ReloadOptions() {
  // Defaults are loaded first and the project's stored values over them, so the project's settings
  // win where it has them.
  LoadDefaultOptions();
  if (const TComPtr<IDispatch> project = GetProject()) Options.LoadFromProject(THostObject(project), OptionSection());
}

void TFlowStage_VendorProcess::EditProperties() {
  const TComPtr<IDispatch> project = GetProject();
  if (project) Options.LoadFromProject(THostObject(project), OptionSection());
  // The dialog opens even without a project, but its result is then kept only in Options.
  if (ShowOptionsDialog(Options, *this) && project) Options.SaveToProject(THostObject(project), OptionSection());
}

void TFlowStage_VendorProcess::ProjectChanged(const std::string& path) {
  TFlowStage_WithDriver::ProjectChanged(path);
  ReloadOptions();
}

TComPtr<IDispatch> TFlowStage_VendorProcess::GetProject() {
  TComPtr<IDispatch> project = TFlowStage_WithDriver::GetProject();
  if (!project) return project;
  // When the project names a related project, options and documents are taken from that one
  // instead.
  TComPtr<IDispatch> related = THostObject(project).Call<TComPtr<IDispatch>>(ProjectId::RelatedProject);
  return related ? related : project;
}

void TFlowStage_VendorProcess::MergeConstraintFiles() {
  const TComPtr<IDispatch> project = GetProject();
  if (!project) return;
  const THostObject host(project);
  std::vector<std::string> lines;
  bool found = false;
  const std::int32_t count = host.Call<std::int32_t>(ProjectId::DocumentCount);
  // Matching documents are appended whole in project order, and the build constraints follow them.
  for (std::int32_t i = 0; i < count; ++i) {
    const TComPtr<IDispatch> document = host.Call<TComPtr<IDispatch>>(ProjectId::DocumentByIndex, i);
    if (!document) continue;
    const std::string path = THostObject(document).Call<std::string>(DocumentId::FullPath);
    const std::string name = platform::ExtractFileName(path);
    const std::size_t dot = name.rfind('.');
    // Matching is on the name's last extension, in any letter case; a name without a dot never
    // matches.
    if (dot == std::string::npos || !text::EqualsNoCase(name.substr(dot), FConstraintsExt)) continue;
    // A matching document counts as found even if its file can't be read, so the merge still
    // writes the file.
    found = true;
    const auto documentLines = platform::ReadTextLines(platform::FindFileIgnoringCase(path));
    if (documentLines) lines.insert(lines.end(), documentLines->begin(), documentLines->end());
  }
  const std::string build = platform::FindFileIgnoringCase(BuildConstraintsFile());
  if (!build.empty()) {
    found = true;
    const auto buildLines = platform::ReadTextLines(build);
    if (buildLines) lines.insert(lines.end(), buildLines->begin(), buildLines->end());
  }
  // Without any constraint document or build constraints there is nothing to merge: a
  // constraints file the user keeps outside the project stays as it is.
  if (!found) return;
  // Overwrites ConstraintsFile() with the merged lines, even when every source was empty.
  SaveTextFile(lines, ConstraintsFile());
}

// ---- Command lines ----

bool TFlowStage_VendorProcess::BuildSide(bool isCmd, std::vector<std::string>& lines, bool replaceMacros) {
  const std::string& custom = isCmd ? Options.CustomUser_Cmd : Options.CustomUser_Scr;
  bool produced;
  lines.clear();
  if (!custom.empty()) {
    // The person's own text, as the dialog's editor keeps it: every line ends with a line break.
    lines = option_text::SplitLines(custom);
    produced = true;
  } else {
    // Without custom text, the option set decides from the device name and tool version whether it
    // produces lines.
    produced = Options.GetLines(isCmd, lines, DeviceName(), VendorToolVersion());
  }
  if (produced)
    for (std::string& line : lines) line = replaceMacros ? ExpandMacros(line) : std::string(text::Trim(line));
  return produced;
}

bool TFlowStage_VendorProcess::BuildCommandLines(std::vector<std::string>* cmd, std::vector<std::string>* scr,
                                                 bool& readOnly, bool replaceMacros) {
  bool produced = false;
  // BuildSide is called before the ||, so both sides are always filled; the result is true if
  // either side produced lines.
  if (cmd != nullptr) produced = BuildSide(true, *cmd, replaceMacros) || produced;
  if (scr != nullptr) produced = BuildSide(false, *scr, replaceMacros) || produced;
  // The base always reports its lines as read-only.
  readOnly = true;
  return produced;
}

std::string TFlowStage_VendorProcess::CommandLineParameters() {
  std::vector<std::string> cmd;
  std::vector<std::string> scr;
  bool readOnly = false;
  // When neither side produced anything, the tool gets no parameters and no command file is
  // written.
  if (!BuildCommandLines(&cmd, &scr, readOnly, true)) return {};
  if (!cmd.empty()) {
    const std::string name = ExpandMacros(Options.Commands_Filename);
    // The command file goes into the input file's folder under the expanded Commands_Filename; an
    // empty name means no command file.
    if (!name.empty()) SaveTextFile(cmd, platform::IncludeTrailingPathDelimiter(platform::ExtractFilePath(InputFile())) + name);
  }
  std::string parameters;
  // Each parameter line is trimmed and preceded by a blank, so the lines "-w" and "-intstyle ise"
  // give " -w -intstyle ise".
  for (const std::string& line : scr) {
    parameters += ' ';
    parameters += text::Trim(line);
  }
  return parameters;
}

// ---- Running the tool ----

void TFlowStage_VendorProcess::SplitProgramPath(std::string& program, std::string& parameters) {
  // Paths of two characters or fewer, and paths ending in a quote, are left whole.
  if (program.size() <= 2 || program.back() == '"') return;
  std::size_t blank = std::string::npos;
  // Scans from the end and stops at the first quote or separator; the blank kept is the leftmost
  // one after that point, so "/opt/tool -a -b" splits at the blank before "-a". Position 0 is
  // never examined.
  for (std::size_t i = program.size() - 1; i >= 1; --i) {
    const char c = program[i];
    if (c == '"' || c == '/' || c == '\\') break;
    if (c == ' ') blank = i;
  }
  if (blank == std::string::npos) return;
  // The arguments split off go in front with nothing between them; the parameters from
  // CommandLineParameters begin with a blank, so "-a -b" and " -w" join as "-a -b -w".
  parameters = program.substr(blank + 1) + parameters;
  program.erase(blank);
}

std::uint32_t TFlowStage_VendorProcess::RunTool() {
  std::string parameters = CommandLineParameters();
  std::string program = ApplicationPath;
  SplitProgramPath(program, parameters);
  AddProgress("Running " + program + "...", 2);
  LogLine("    Parameters: " + parameters);
  TConsoleAppWrapper wrapper(
      program, parameters, std::string(), platform::ExtractFilePath(InputFile()),
      [this](const std::string& line) { HandleOutputLine(line); }, [](const std::string&) {}, true, true);
  // Published so Stop can abort the run. It is cleared on both the return and the exception path,
  // because the wrapper is a local that is gone once this method leaves.
  ExecWrapper = &wrapper;
  try {
    const std::uint32_t exitCode = wrapper.Execute(kNoTimeOut, false);
    ExecWrapper = nullptr;
    return exitCode;
  } catch (...) {
    ExecWrapper = nullptr;
    throw;
  }
}

void TFlowStage_VendorProcess::Stop() {
  TFlowStage_WithDriver::Stop();
  if (ExecWrapper != nullptr) ExecWrapper->Abort();
}

void TFlowStage_VendorProcess::RenameOutputToBackup() {
  const std::string output = platform::FindFileIgnoringCase(OutputFile());
  if (output.empty()) return;
  const std::string name = platform::ExtractFileName(output);
  const std::size_t dot = name.rfind('.');
  const std::string oldExtension = dot == std::string::npos ? std::string() : name.substr(dot);
  // The extension, dot included, follows ".~", so an output "top.ncd" is renamed to "top.~.ncd".
  const std::string backup = platform::ChangeFileExt(output, ".~" + oldExtension);
  // Any earlier backup is removed first, so the rename does not meet an existing file; the result
  // of remove is not checked.
  std::remove(backup.c_str());
  // A failed rename throws, so the tool never runs while the old output is still in place.
  if (std::rename(output.c_str(), backup.c_str()) != 0)
    throw EQuillError("cannot rename " + output + " to " + backup);
}

TFlowRunResult TFlowStage_VendorProcess::DoRun(TComPtr<IDispatch>) {
  // Reset because HandleOutputLine sets it on any error line, and it must reflect only this run.
  ErrorsOccured = false;
  // The old output is moved aside first, so ThisStage_OutputExists afterwards sees only a file
  // this run made.
  RenameOutputToBackup();
  TFlowRunResult result;
  {
    // The input folder stays current for the run and the verdict, and is restored on every way out
    // of this block, including the cancelled return.
    TCurrentFolderScope folder(platform::ExtractFilePath(InputFile()));
    {
      TBusyCursor busy;
      // The busy cursor lasts only while the tool runs. Its exit code is not used; the verdict
      // rests on the output file and the error lines.
      RunTool();
    }
    if (Cancelled()) return TFlowRunResult::eFlowRun_Cancelled;
    if (ThisStage_OutputExists()) {
      // An output with error lines is still a failure, and a missing output is a failure whatever
      // the lines said.
      if (ErrorsOccured) {
        result = TFlowRunResult::eFlowRun_Failure;
        AddInfo(ApplicationName + " - Errors Occurred");
      } else {
        result = TFlowRunResult::eFlowRun_Success;
        AddProgress(ApplicationName + " - Completed Successfully", 2);
      }
    } else {
      result = TFlowRunResult::eFlowRun_Failure;
      AddInfo(ApplicationName + " - Failed To Generate File : " + platform::ExtractFileName(OutputFile()));
    }
    LogSeparator();
  }
  return result;
}

// ---- Output lines ----

bool TFlowStage_VendorProcess::IsLineIgnored(const std::string& line) {
  for (const std::string& entry : FLinesToIgnore)
    if (!entry.empty() && text::FindNoCase(line, entry) != std::string::npos) return true;
  return false;
}

// The tools wrap a long message over lines that begin with a blank or a tab: such a line
// continues the message above and is only logged, never classified on its own (a continuation
// that begins with the word "error" is not an error).
void TFlowStage_VendorProcess::HandleOutputLine(const std::string& line) {
  const TWorkspace workspace = HostWorkspace();
  // Without a host workspace the line is dropped, not even logged.
  if (!workspace.Assigned()) return;
  const bool continuation = !line.empty() && (line[0] == ' ' || line[0] == '\t');
  if (continuation || IsLineIgnored(line)) {
    LogLine(line);
    return;
  }
  // Lines are classed by prefix on the trimmed, upper-cased text: "Error: x" and "ERROR:Place"
  // both count as errors, and "INFORMATION" counts as info.
  const std::string upper = text::UpperAscii(text::Trim(line));
  // Each posted message carries the workspace's current output setting as its details.
  const std::string details = "ShowInOutput=" + text::FormatInt(workspace.OutputSetting());
  if (upper.rfind("ERROR", 0) == 0) {
    // Any error line makes DoRun report failure, even if the output file appears.
    ErrorsOccured = true;
    AddError(line, 0, details, kMessageCallBack);
  } else if (upper.rfind("WARNING", 0) == 0 || upper.rfind("CRITICAL WARNING", 0) == 0) {
    AddWarning(line, 0, details, kMessageCallBack);
  } else if (upper.rfind("INFO", 0) == 0) {
    AddInfo(line, 0, details, kMessageCallBack);
  } else {
    LogLine(line);
  }
}
