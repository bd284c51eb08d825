// quillhost options: loads a default-option file into an option set for a device and a tool
// version, optionally overlays (and first stores) values of a project section, and prints the
// options or the lines of either side.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "host/HostWorkspace.h"
#include "host/QuillError.h"
#include "host/ReferencedObject.h"
#include "hostsim/HostSim.h"
#include "hostsim/SimProject.h"
#include "options/FPGAOptions.h"
#include "platform/Files.h"
#include "tools/quillhost/Verbs.h"

namespace {

// Values bound to the options verb's arguments. ToolGiven is filled in by the action from the
// --tool option's count, so an omitted --tool can be told apart from a given one.
struct TOptionsArguments {
  std::string File;
  std::string Device;
  std::string Tool;
  bool ToolGiven = false;
  std::string ProjectFolder;
  std::string Section;
  std::vector<std::string> Sets;
  bool List = false;
  bool Cmd = false;
  bool Scr = false;
};

// File name of the project's stored values inside the --project folder.
constexpr const char* kProjectOptionsFile = "ProjectOptions.ini";
// Vendor name passed to the vendor-tool manager when --tool is not given.
constexpr const char* kVendor = "Xilinx";

// Without a project folder the storage gets an empty file name. A folder that is given must exist,
// or the verb throws.
TComPtr<TSimProject> MakeProject(const TOptionsArguments& a) {
  std::string file;
  if (!a.ProjectFolder.empty()) {
    if (!platform::DirectoryExists(a.ProjectFolder)) throw EQuillError("no project folder " + a.ProjectFolder);
    file = platform::IncludeTrailingPathDelimiter(a.ProjectFolder) + kProjectOptionsFile;
  }
  const auto log = Host().DeviceManager().LogPtr();
  return MakeObject<TSimProject>(log, a.ProjectFolder, MakeObject<TSimProjectOptionsStorage>(log, file));
}

// The file's defaults are loaded first and the project section second, so values stored in the
// project override the defaults.
void LoadSet(TFPGAOptions& options, const TOptionsArguments& a, const THostObject& project, const std::string& section) {
  options.LoadOptions(a.File);
  options.LoadFromProject(project, section);
}

// What the options dialog does on OK: values the project held and the values set here are
// stored, every other option stays unspecified.
void StoreValues(TFPGAOptions& options, const std::vector<std::string>& sets, const THostObject& project,
                 const std::string& section) {
  // First pass: only options the project supplied stay active, and none stays unspecified.
  for (int i = 0; i < options.GetOptionCount(); ++i) {
    TFPGAOption_Abstract* option = options.GetOptionAt(i);
    option->TemporaryActive = option->WasLoaded;
    option->TemporaryUnspecified = false;
  }
  for (const std::string& set : sets) {
    // Splits at the first '=', so the value may itself contain '='; "A=b=c" sets A to "b=c".
    const std::size_t equals = set.find('=');
    // An entry without '=' or with an unknown name throws before SaveToProject, so nothing of this
    // call is stored.
    if (equals == std::string::npos) throw EQuillError("--set needs NAME=VALUE: " + set);
    const std::string name = set.substr(0, equals);
    const std::string value = set.substr(equals + 1);
    TFPGAOption_Abstract* option = options.GetOption(name);
    if (option == nullptr) throw EQuillError("no option \"" + name + "\"");
    // An invalid value only warns on stderr. It is still set and stored.
    if (!option->CheckValue(value))
      std::fprintf(stderr, "warning: \"%s\" is not a valid value of \"%s\"\n", value.c_str(), option->Name.c_str());
    option->TemporaryActive = true;
    option->SetValue(value);
  }
  options.SaveToProject(project, section);
}

// One tab-separated line per option, in the order GetOptionAt gives. APPLIES is checked against
// the device and tool in effect.
void PrintList(const TFPGAOptions& options, const TOptionsArguments& a) {
  for (int i = 0; i < options.GetOptionCount(); ++i) {
    const TFPGAOption_Abstract& o = *options.GetOptionAt(i);
    std::printf("%d\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", o.Position, o.Section.c_str(), o.Name.c_str(),
                OptionKindName(o.Kind), o.Flag.c_str(), o.DefaultValue.c_str(), o.GetValue().c_str(),
                options.Applies(o, a.Device, a.Tool) ? "yes" : "no", o.WasLoaded ? "yes" : "no");
  }
}

void Run(TOptionsArguments a) {
  // The file is looked up without regard to case. An existing but unreadable file gets past this
  // check.
  if (platform::FindFileIgnoringCase(a.File).empty()) throw EQuillError("no default-option file " + a.File);
  Host().DeviceManager().AddCatalogue(Plugin());
  // The vendor-tool manager's version is used only when --tool was absent.
  if (!a.ToolGiven) a.Tool = HostVendorToolManager().GetVersionText(kVendor);
  const TComPtr<TSimProject> projectObject = MakeProject(a);
  const THostObject project(AsDispatchPtr(projectObject));
  // The section defaults to "quillhost"; --section is required only together with --project.
  const std::string section = a.Section.empty() ? "quillhost" : a.Section;

  TFPGAOptions options(a.Device, a.Tool);
  LoadSet(options, a, project, section);
  // The list then shows what the reload yields, not the in-memory values StoreValues set.
  if (!a.Sets.empty()) {
    StoreValues(options, a.Sets, project, section);
    LoadSet(options, a, project, section);  // as the stage reloads its options after the dialog
  }
  // With neither --cmd nor --scr the list is printed; that is the default.
  if (!a.Cmd && !a.Scr) return PrintList(options, a);
  std::vector<std::string> lines;
  // The first argument is true for the command-file lines (--cmd) and false for the command-line
  // lines (--scr).
  options.GetLines(a.Cmd, lines, a.Device, a.Tool);
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
}

TVerbRegistration registration{
    "options",
    "an option set from a default-option file: options FILE [--device NAME] [--tool VERSION] "
    "[--project DIR --section S] [--set NAME=VALUE]... [--list|--cmd|--scr]",
    [](CLI::App& cmd) {
      auto a = std::make_shared<TOptionsArguments>();
      cmd.add_option("file", a->File, "the default-option XML file")->required();
      cmd.add_option("--device", a->Device, "device name the options apply to (e.g. XC7A100T-1CSG324C)");
      auto* tool = cmd.add_option("--tool", a->Tool, "vendor tool version (default: the vendor-tool manager's)");
      auto* project = cmd.add_option("--project", a->ProjectFolder,
                                     "project folder whose " + std::string(kProjectOptionsFile) + " keeps the values");
      auto* section = cmd.add_option("--section", a->Section, "the project section of the stage (e.g. BuildNGDBuild)");
      // --project and --section each require the other.
      project->needs(section);
      section->needs(project);
      // allow_extra_args(false) makes each --set take one NAME=VALUE; more are given by repeating
      // --set.
      cmd.add_option("--set", a->Sets, "store NAME=VALUE in the project section first (repeatable)")
          ->allow_extra_args(false);
      auto* list = cmd.add_flag("--list", a->List, "one line per option: POSITION SECTION NAME KIND FLAG DEFAULT VALUE "
                                          "APPLIES LOADED (the default)");
      auto* cmdLines = cmd.add_flag("--cmd", a->Cmd, "the command-file lines");
      auto* scrLines = cmd.add_flag("--scr", a->Scr, "the command-line lines");
      list->excludes(cmdLines)->excludes(scrLines);
      cmdLines->excludes(scrLines);
      // The --tool option pointer is captured so its count is read after parsing, when the action
      // runs.
      return [a, tool] {
        a->ToolGiven = tool->count() > 0;
        Run(*a);
      };
    }};

}  // namespace
