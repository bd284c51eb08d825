// quillhost ui KIND rack [ACTION]... [--svg FILE]: the hard device viewer of the part on the
// simulated chain, made by the driver as the host asks for it (CreateRackViewer,
// GetRackViewer), set up as the host sets up a rack instrument (no project linked, core
// information refreshed) and acted on through the desktop as a person would. It prints the
// instrument's caption, lamps, buttons and status text, then for each action what the
// instrument sent to the host (process commands, device-information browsing, panels shown)
// and the lamps after it. The picture (--svg) is taken at the end.
//
//   quillhost ui 0 rack click Button_ResetHardDevice program wait 1000 --svg r.svg
#include "tools/quillhost/UiRackVerb.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/Client.h"
#include "host/contract/DeviceViews.h"
#include "host/contract/HostManagers.h"
#include "host/contract/QuillDriver.h"
#include "host/contract/Workspace.h"
#include "hostsim/HostSim.h"
#include "platform/Identity.h"
#include "platform/Text.h"
#include "tools/quillhost/DeviceVerbs.h"
#include "tools/quillhost/MakeBitstream.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/SyntheticBsdl.h"
#include "tools/quillhost/Verbs.h"

const char* const kRackActionsHelp =
    "what the person and the host do, in order: click NAME, program [FILE], wait MS, project PATH TARGET";

namespace {

constexpr const char* kCaptionPrefix = "  JTAG Index: ";
constexpr const char* kButtons[] = {"Button_ResetHardDevice",   "Button_Download",          "Button_CompileAndDownload",
                                    "Button_ChooseAndDownload", "Button_DeviceInformation", "Button_ShowPinsState"};

struct TRackAction {
  std::string Verb;
  std::vector<std::string> Arguments;
};

bool IsRackVerb(const std::string& word) {
  return word == "click" || word == "program" || word == "wait" || word == "project";
}

std::vector<TRackAction> ParseRackActions(const std::vector<std::string>& words) {
  std::vector<TRackAction> actions;
  for (std::size_t i = 0; i < words.size(); ++i) {
    TRackAction action{words[i], {}};
    const auto take = [&](std::size_t count) {
      if (i + count >= words.size()) throw EQuillError(action.Verb + " needs " + std::to_string(count) + " argument(s)");
      for (std::size_t k = 0; k < count; ++k) action.Arguments.push_back(words[++i]);
    };
    if (action.Verb == "click" || action.Verb == "wait") {
      take(1);
      if (action.Verb == "wait" && !text::ParseInt(action.Arguments[0]))
        throw EQuillError("wait takes milliseconds, not " + action.Arguments[0]);
    } else if (action.Verb == "project") {
      take(2);
    } else if (action.Verb == "program") {
      if (i + 1 < words.size() && !IsRackVerb(words[i + 1])) take(1);
    } else {
      throw EQuillError("unknown rack action " + action.Verb + " (" + kRackActionsHelp + ")");
    }
    actions.push_back(std::move(action));
  }
  return actions;
}

// The state line of control `name` in the form's state dump.
std::string StateLineOf(const std::string& state, const std::string& name) {
  std::istringstream lines(state);
  for (std::string line; std::getline(lines, line);) {
    const std::string trimmed(text::Trim(line));
    const std::size_t blank = trimmed.find(' ');
    if (blank == std::string::npos) continue;
    const std::size_t end = trimmed.find(' ', blank + 1);
    if (trimmed.substr(blank + 1, end == std::string::npos ? std::string::npos : end - blank - 1) == name) return trimmed;
  }
  throw EQuillError("the instrument has no control " + name);
}

// The quoted value of `key=` in a state line ("" when absent).
std::string QuotedValue(const std::string& line, const std::string& key) {
  const std::size_t at = line.find(" " + key + "=\"");
  if (at == std::string::npos) return {};
  std::string value;
  for (std::size_t i = at + key.size() + 3; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value += line[i];
  }
  return value;
}

bool Lit(const std::string& state, const std::string& lamp) {
  return StateLineOf(state, lamp).find(" checked=1") != std::string::npos;
}

class TRackSession {
 public:
  TRackSession(std::int32_t kind, std::intptr_t window) : FKind(kind), FWindow(window) { Mark(); }

  std::string State() const { return Host().ActOnWindow(FWindow, "state"); }

  void PrintInstrument() const {
    const std::string state = State();
    const TSimWindow* window = Host().FindWindow(FWindow);
    std::printf("caption=\"%s\"\n", window != nullptr ? window->Caption.c_str() : "");
    PrintLamps(state);
    std::printf("buttons:");
    for (const char* button : kButtons)
      std::printf(" %s=%s", button,
                  StateLineOf(state, button).find(" disabled") != std::string::npos ? "disabled" : "enabled");
    std::printf("\n");
    std::printf("status=\"%s\"\n", QuotedValue(StateLineOf(state, "Label_Status"), "caption").c_str());
    const std::string panel = StateLineOf(state, "Panel_Main");
    std::printf("panel: title=\"%s\" %s\n", QuotedValue(panel, "title").c_str(),
                panel.substr(panel.find(" jtag=") + 1).c_str());
  }

  static void PrintLamps(const std::string& state) {
    std::printf("lamps: Programmed=%s Reset=%s\n", Lit(state, "CheckBox_LEDProgrammed") ? "lit" : "dark",
                Lit(state, "CheckBox_LEDReset") ? "lit" : "dark");
  }

  void Run(const TRackAction& action) {
    std::printf("> %s", action.Verb.c_str());
    for (const std::string& argument : action.Arguments) std::printf(" %s", argument.c_str());
    std::printf("\n");
    if (action.Verb == "click") {
      Host().ActOnWindow(FWindow, action.Arguments[0] + " click");
    } else if (action.Verb == "wait") {
      Host().AdvanceTime(static_cast<std::uint64_t>(*text::ParseInt(action.Arguments[0])));
      std::printf("  t=%llu ms\n", static_cast<unsigned long long>(Host().Now()));
    } else if (action.Verb == "project") {
      FView.Call(InstrumentViewId::SetProjectDetails, action.Arguments[0], action.Arguments[1]);
      std::printf("  status=\"%s\"\n", QuotedValue(StateLineOf(State(), "Label_Status"), "caption").c_str());
    } else if (action.Verb == "program") {
      Program(action.Arguments.empty() ? std::string() : action.Arguments[0]);
    }
    PrintSentToHost();
    PrintLamps(State());
  }

  void SetView(TComPtr<IDispatch> view) { FView = THostObject(std::move(view)); }

 private:
  void Program(std::string file) {
    if (file.empty()) {
      // One folder per process: several runs may program at once.
      const std::filesystem::path folder =
          std::filesystem::temp_directory_path() / ("quillhost_rack_" + std::to_string(platform::ProcessId()));
      std::filesystem::create_directories(folder);
      file = (folder / "rack.bit").string();
      WriteDemoBitstream(FKind, file, 0x20261213u, false, false);
    }
    const std::int32_t bits = THostObject(ChainDriver(FKind)).Call<std::int32_t>(QuillDriverId::ProgramDevice, file);
    std::printf("  programmed %s: bits=%d state=%d\n", file.c_str(), bits, DriverDeviceState(FKind));
  }

  // What the instrument sent to the host since the last look.
  void PrintSentToHost() {
    const auto& events = Host().Log().Events();
    for (std::size_t i = FSeen; i < events.size(); ++i) {
      const THostEvent& e = events[i];
      if (e.Object == "Client" && e.DispId == DispIdOf(ClientId::RunProcess) && e.Args.size() >= 2)
        std::printf("  process \"%s\" \"%s\"\n", e.Args[0].c_str(), e.Args[1].c_str());
      else if (e.Object == "DeviceManager" && e.DispId == DispIdOf(DeviceManagerId::BrowseDevice) && e.Args.size() >= 2)
        std::printf("  browse device \"%s\" \"%s\"\n", e.Args[0].c_str(), e.Args[1].c_str());
      else if (e.Object == "GUIManager" && e.DispId == DispIdOf(GUIManagerId::ShowPanel) && e.Args.size() >= 2)
        std::printf("  show panel \"%s\" %s\n", e.Args[0].c_str(), e.Args[1].c_str());
    }
    Mark();
  }
  void Mark() { FSeen = Host().Log().Events().size(); }

  std::int32_t FKind;
  std::intptr_t FWindow;
  THostObject FView;
  std::size_t FSeen = 0;
};

void WriteSvg(const std::string& file, const std::string& svg) {
  std::ofstream out(file, std::ios::binary);
  if (!out) throw EQuillError("cannot write " + file);
  out << svg;
}

}  // namespace

void RunRackViewer(std::int32_t kind, const std::vector<std::string>& words, const std::string& svgFile) {
  const std::vector<TRackAction> actions = ParseRackActions(words);
  ChooseBoundaryScanDescription(kind);
  const THostObject driver(ChainDriver(kind));
  driver.Call(QuillDriverId::CreateRackViewer);
  const TComPtr<IDispatch> view = driver.Call<TComPtr<IDispatch>>(QuillDriverId::GetRackViewer);
  if (!view) throw EQuillError("the driver of kind " + std::to_string(kind) + " made no rack viewer");
  // The host links no project yet and refreshes the instrument's core information.
  const THostObject instrument(view);
  instrument.Call(InstrumentViewId::SetProjectDetails, std::string(), std::string());
  instrument.Call(InstrumentViewId::Refresh);
  // However the run ends, the host lets the instrument go (ReleaseResources closes the viewer)
  // while the host is still there for the viewer's last calls.
  try {
    const TSimWindow* window = Host().TopWindow(kCaptionPrefix);
    if (window == nullptr) throw EQuillError("the rack viewer is not showing");
    TRackSession session(kind, window->Handle);
    session.SetView(view);
    session.PrintInstrument();
    for (const TRackAction& action : actions) session.Run(action);
    if (!svgFile.empty()) WriteSvg(svgFile, Host().ActOnWindow(window->Handle, "svg"));
  } catch (...) {
    driver.Call(QuillDriverId::ReleaseResources);
    throw;
  }
  driver.Call(QuillDriverId::ReleaseResources);
}
