// quillhost ui KIND options STAGE [ACTION]... [--svg FILE] [--bmp FILE] [--project DIR] [--base FILE]
// [--vivado]: opens the options dialog of a stage of the driver's build flow on the simulated
// host, as the host's "properties" command does (EditProperties), and acts on it as a person
// would. The actions are queued before the dialog opens and arrive through the host's message
// pump, in order:
//
//   set ROW=VALUE        edits the option row of that caption (a pick row chooses the item)
//   advanced on|off      ticks or unticks "Show Advanced Options"
//   defaults             clicks "Reset To Defaults"
//   type-cmd TEXT        types TEXT over the "Script" editor ("\n" in TEXT is a line break)
//   reset-from-options   clicks "Reset From Options"
//   ok | cancel          closes the dialog with that button (the last action)
//
// Just before the dialog closes, its state is printed (one line per control, the option rows
// one per line: value, bold, silver and read-only when disabled) and its picture is written
// (--svg; --bmp paints it with GDI into a BMP file, on Windows); without ok or cancel the dialog is then cancelled. Last come the project's stored
// values (DIR/project.ini), which show what OK stored.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/ProcessFlow.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/HostSim.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Text.h"
#include "tools/quillhost/DeviceVerbs.h"
#include "tools/quillhost/FlowVerbs.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/UiPinsVerb.h"
#include "tools/quillhost/UiRackVerb.h"
#include "tools/quillhost/Verbs.h"

namespace {

constexpr const char* kDialogCaption = "Options for ";
constexpr const char* kOkCommand = "Button_OK click";
constexpr const char* kCancelCommand = "Button_Cancel click";

struct TUiArguments {
  std::int32_t Kind = 0;
  std::string Form;
  std::string Stage;
  std::vector<std::string> Actions;
  std::string SvgFile;
  std::string BmpFile;
  TBuildOptions Build;
  TPinsPanelArguments Pins;
};

// The build flow's stages by the tool each runs, so that "Bitgen" names the stage that makes
// the bit file as well as its stage name does.
std::string StageOfTool(const std::string& name) {
  static const std::pair<const char*, const char*> kStages[] = {
      {"NGDBuild", "Build"},         {"MAP", "Map"},
      {"PAR", "Place & Route"},      {"Trce", "Timing Analysis"},
      {"BitGen", "Programming File Generation"}, {"PromGen", "PROM File Generation"},
  };
  for (const auto& [tool, stage] : kStages)
    if (text::EqualsNoCase(tool, name)) return stage;
  return name;
}

// The person's actions as commands on the dialog's controls; the closing one comes last.
struct TDialogScript {
  std::vector<std::string> Commands;
  std::string Closing = kCancelCommand;
  bool ClosedByPerson = false;
};

TDialogScript ParseActions(const std::vector<std::string>& words) {
  TDialogScript script;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& verb = words[i];
    if (script.ClosedByPerson) throw EQuillError("no action can follow ok or cancel: " + verb);
    const auto argument = [&]() -> const std::string& {
      if (i + 1 >= words.size()) throw EQuillError(verb + " needs an argument");
      return words[++i];
    };
    if (verb == "set") {
      script.Commands.push_back("Inspector set " + argument());
    } else if (verb == "advanced") {
      const std::string& state = argument();
      if (state != "on" && state != "off") throw EQuillError("advanced takes on or off, not " + state);
      script.Commands.push_back("Check_AdvancedMode check " + state);
    } else if (verb == "defaults") {
      script.Commands.emplace_back("Button_Defaults click");
    } else if (verb == "type-cmd") {
      script.Commands.push_back("Memo_Cmd text " + argument());
    } else if (verb == "reset-from-options") {
      script.Commands.emplace_back("ButtonResetFromOptions click");
    } else if (verb == "ok" || verb == "cancel") {
      script.Closing = verb == "ok" ? kOkCommand : kCancelCommand;
      script.ClosedByPerson = true;
    } else {
      throw EQuillError("unknown dialog action " + verb);
    }
  }
  return script;
}

// The state dump with the inspector's rows ("rows=[a; b; ...]") one per line below it.
std::string StateWithRowsListed(const std::string& state) {
  std::string out;
  std::size_t start = 0;
  while (start < state.size()) {
    std::size_t end = state.find('\n', start);
    if (end == std::string::npos) end = state.size();
    const std::string line = state.substr(start, end - start);
    start = end + 1;
    const std::size_t rows = line.find(" rows=[");
    if (rows == std::string::npos || line.back() != ']') {
      out += line + "\n";
      continue;
    }
    const std::string indent(line.find_first_not_of(' '), ' ');
    out += line.substr(0, rows) + "\n";
    const std::string list = line.substr(rows + 7, line.size() - rows - 8);
    bool quoted = false;
    std::string entry;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const char c = list[i];
      if (c == '\\' && quoted && i + 1 < list.size()) {
        entry += c;
        entry += list[++i];
        continue;
      }
      if (c == '"') quoted = !quoted;
      if (!quoted && c == ';' && i + 1 < list.size() && list[i + 1] == ' ') {
        out += indent + "  " + entry + "\n";
        entry.clear();
        ++i;
        continue;
      }
      entry += c;
    }
    if (!entry.empty()) out += indent + "  " + entry + "\n";
  }
  return out;
}

void WriteSvg(const std::string& file, const std::string& svg) {
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) throw EQuillError("cannot write " + file);
  std::fwrite(svg.data(), 1, svg.size(), out);
  std::fclose(out);
}

// Queues the person's actions, the look at the dialog and the closing click. A failing action
// is kept and the dialog cancelled, so that no error leaves through the plug-in's message loop.
void QueueDialogActions(const TDialogScript& script, const std::string& svgFile, const std::string& bmpFile,
                        std::string& failure) {
  THostSim& host = Host();
  for (const std::string& command : script.Commands)
    host.QueueAction([&host, &failure, command] {
      if (!failure.empty()) return;
      try {
        host.ActOnTopWindow(command, kDialogCaption);
      } catch (const std::exception& e) {
        failure = command + ": " + e.what();
        try {
          host.ActOnTopWindow("close", kDialogCaption);
        } catch (const std::exception&) {
          // already gone; the idle person closes whatever is left
        }
      }
    });
  host.QueueAction([&host, &failure, &script, svgFile, bmpFile] {
    if (!failure.empty()) return;
    const std::string state = host.ActOnTopWindow("state", kDialogCaption);
    std::printf("%s", StateWithRowsListed(state).c_str());
    if (!svgFile.empty()) WriteSvg(svgFile, host.ActOnTopWindow("svg", kDialogCaption));
    if (!bmpFile.empty()) {
      try {
        host.ActOnTopWindow("bmp " + bmpFile, kDialogCaption);
      } catch (const std::exception& e) {
        failure = std::string("--bmp: ") + e.what();
        host.ActOnTopWindow("close", kDialogCaption);
        return;
      }
    }
    host.ActOnTopWindow(script.Closing, kDialogCaption);
  });
}

void PrintStoredValues(const std::string& projectFolder) {
  if (projectFolder.empty()) return;
  const std::string file = platform::IncludeTrailingPathDelimiter(projectFolder) + "project.ini";
  std::printf("stored in %s:\n", file.c_str());
  for (const std::string& line : platform::ReadTextLines(file).value_or(std::vector<std::string>{}))
    std::printf("  %s\n", line.c_str());
}

// The rack's words: the first lands where the options dialog takes its stage.
std::vector<std::string> RackWords(const TUiArguments& a) {
  std::vector<std::string> words;
  if (!a.Stage.empty()) words.push_back(a.Stage);
  words.insert(words.end(), a.Actions.begin(), a.Actions.end());
  return words;
}

void RunOptionsDialog(TUiArguments a) {
  const TDialogScript script = ParseActions(a.Actions);
  if (a.Build.Vivado)
    Host().VendorTools().UseStandInVivado(platform::ExtractFilePath(platform::ExecutableFile()));
  const TComPtr<IDispatch> flow =
      THostObject(ChainDriver(a.Kind)).Call<TComPtr<IDispatch>>(QuillDriverId::FlowStage_Build);
  if (!flow) throw EQuillError("the driver of kind " + std::to_string(a.Kind) + " has no build flow");
  const THostObject root(flow);
  root.Call(ProcessFlowId::SetBasePath, a.Build.Base);
  root.Call(ProcessFlowId::ProjectChanged, OpenProject(a.Build));  // the stages load their options
  if (a.Stage.empty()) throw EQuillError("ui KIND options needs the stage whose options are edited");
  const THostObject stage(ChildStageNamed(flow, StageOfTool(a.Stage)));
  if (!stage.Call<bool>(ProcessFlowId::CanEditProperties)) throw EQuillError("the stage " + a.Stage + " has no options");

  std::string failure;
  QueueDialogActions(script, a.SvgFile, a.BmpFile, failure);
  stage.Call(ProcessFlowId::EditProperties);
  if (!failure.empty()) throw EQuillError(failure);
  std::printf("closed=%s\n", script.Closing == kOkCommand ? "ok" : "cancel");
  PrintStoredValues(a.Build.ProjectFolder);
}

TVerbRegistration registration{
    "ui",
    "open one of the plug-in's forms on the simulated host and act on it: ui KIND options STAGE [ACTION]... "
    "[--svg FILE] [--bmp FILE] [--project DIR], ui KIND rack [ACTION]... [--svg FILE], or ui KIND pins [--live N] "
    "[--hide-unassigned] [--watch] [--svg FILE]",
    [](CLI::App& cmd) {
      auto a = std::make_shared<TUiArguments>();
      AddKindArgument(cmd, a->Kind);
      cmd.add_option("form", a->Form,
                     "the form: options (the options dialog of a build-flow stage), rack (the hard device viewer) or "
                     "pins (its pins panel with live pin values)")
          ->required()
          ->check(CLI::IsMember({"options", "rack", "pins"}));
      cmd.add_option("stage", a->Stage, "options: the stage whose options are edited, by its name or its tool's (Build or NGDBuild, Map, \"Place & Route\" or PAR, Bitgen, ...)");
      cmd.add_option("actions", a->Actions,
                     "options: what the person does, in order: set ROW=VALUE, advanced on|off, defaults, type-cmd TEXT, "
                     "reset-from-options, ok, cancel; rack: " + std::string(kRackActionsHelp));
      cmd.add_option("--svg", a->SvgFile,
                     "write the picture to FILE: the dialog's just before it closes, the rack's after the last action");
      cmd.add_option("--bmp", a->BmpFile,
                     "options: write the dialog's picture painted with GDI, taken just before it closes, to the BMP "
                     "file FILE (Windows only)");
      cmd.add_option("--project", a->Build.ProjectFolder, "the project folder; its options live in DIR/project.ini");
      cmd.add_option("--base", a->Build.Base, "the design's netlist, e.g. /work/top.edf (the flow's base path)");
      cmd.add_flag("--vivado", a->Build.Vivado, "the stages of the stand-in batch tool beside quillhost");
      AddPinsPanelOptions(cmd, a->Pins);
      cmd.footer(
          "Example: quillhost ui 0 options Bitgen set \"FPGA Start-Up Clock=JtagClk\" ok --project DIR --svg o.svg\n"
          "         quillhost ui 0 rack click Button_ResetHardDevice program wait 1000 --svg r.svg\n"
          "         quillhost --stimulus s.txt --pin AL34=\"clock 400\" ui 46 pins --live 20 --svg p.svg");
      return [a] {
        if (a->Form == "rack") return RunRackViewer(a->Kind, RackWords(*a), a->SvgFile);
        if (a->Form == "pins") {
          if (!RackWords(*a).empty()) throw EQuillError("ui KIND pins takes options only, not " + RackWords(*a)[0]);
          return RunPinsPanel(a->Kind, a->Pins, a->SvgFile);
        }
        RunOptionsDialog(*a);
      };
    }};

}  // namespace
