// quillhost ui KIND pins [--live N] [--hide-unassigned] [--svg FILE] [--watch], with the
// simulated part's balls driven by the global --stimulus FILE and --pin BALL=SPEC: the pins
// panel of the part on the simulated chain, opened as a person opens it. The driver makes its
// hard device viewer as the host asks for it (CreateRackViewer, GetRackViewer); the person
// clicks "JTAG Viewer Panel" on it; the host docks the panel the viewer asks it to show and the
// person switches Live Update on (after ticking Hide Unassigned I/O Pins with
// --hide-unassigned). The virtual clock then runs N sampling periods of 100 ms; after each the
// pins whose shown value changed are printed as "t=MS BALL=VALUE ...", and at the end the rows
// (pin name, number, value, live update, port). --svg writes the panel's picture at the end.
//
// --watch instead refreshes a table in the terminal in real time, one sampling pass for each
// 100 ms of the wall clock (the virtual clock follows it), until Ctrl-C.
//
// --design FILE loads a design description (README, "Describing a design") into the host
// first, and the host links the panel to its FPGA project (--project PATH, else the first
// FPGA project; --configuration NAME, else the project's first). After each period the live
// texts and highlights the plug-in wrote on the design are printed, one a line:
// "SCH <document> <object> <text>" and "PCB <document> <net> <0|1|2>".
//
// Without a boundary-scan description of the part (no vendor file in the plug-in's library or
// on ARTIX7_BSDL_PATH), the synthetic descriptions beside quillhost stand in, and the output
// says so.
//
//   quillhost ui 46 pins --stimulus s.txt --live 20 --svg p.svg
#include "tools/quillhost/UiPinsVerb.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

#include "bsdl/BSDLFileSource.h"
#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/Client.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/DeviceViews.h"
#include "host/contract/ExternalForm.h"
#include "host/contract/HostManagers.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/HostSim.h"
#include "hostsim/PluginModule.h"
#include "hostsim/SimExternalForms.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Terminal.h"
#include "platform/Text.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/SyntheticBsdl.h"
#include "tools/quillhost/Verbs.h"

namespace {

constexpr const char* kRackCaptionPrefix = "  JTAG Index: ";
constexpr std::uint64_t kSamplingPeriod = 100;  // ms, the panel's sampling timer

// A top-level row of the panel's pin list, as its state line shows it.
struct TPinRow {
  std::string Name;
  std::string Number;
  std::string Value;
  std::string Live;
  std::string Port;
};

// The text of a quoted state value whose opening quote is at `at`; `at` moves past its end.
std::string Unquote(std::string_view line, std::size_t& at) {
  std::string value;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] == '\\' && at + 1 < line.size()) {
      ++at;
      value += line[at] == 'n' ? '\n' : line[at];
      continue;
    }
    value += line[at];
  }
  ++at;
  return value;
}

std::string FieldOf(std::string_view line, std::string_view key) {
  const std::size_t at = line.find(" " + std::string(key) + "=\"");
  if (at == std::string_view::npos) return {};
  std::size_t quote = at + key.size() + 2;
  return Unquote(line, quote);
}

// The pin rows of the panel's state: the list's row lines ("| row K: ...") of level 0; the
// boundary-cell rows below them are indented.
std::vector<TPinRow> PinRowsOf(const std::string& state) {
  std::vector<TPinRow> rows;
  std::istringstream lines(state);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t mark = line.find("| row ");
    if (mark == std::string::npos) continue;
    std::size_t at = line.find(": ", mark);
    if (at == std::string::npos || at + 2 >= line.size() || line[at + 2] != '"') continue;
    at += 2;
    TPinRow row;
    row.Name = Unquote(line, at);
    const std::string_view rest = std::string_view(line).substr(at);
    row.Number = FieldOf(rest, "number");
    row.Value = FieldOf(rest, "value");
    row.Live = FieldOf(rest, "live");
    row.Port = FieldOf(rest, "port");
    rows.push_back(std::move(row));
  }
  return rows;
}

// The FPGA project and configuration the host links the panel to: the loaded design's.
struct TProjectDetails {
  std::string Path;
  std::string Configuration;
};

TProjectDetails LoadDesign(const TPinsPanelArguments& arguments) {
  if (arguments.DesignFile.empty()) return {};
  Host().LoadDesign(arguments.DesignFile);
  for (const TComPtr<TSimProject>& project : Host().DesignProjects()) {
    const bool chosen = arguments.ProjectPath.empty() ? text::EqualsNoCase(project->KindText(), "FPGAPROJECT")
                                                      : text::EqualsNoCase(project->Path(), arguments.ProjectPath);
    if (!chosen) continue;
    std::string configuration = arguments.Configuration;
    if (configuration.empty() && !project->Configurations().empty()) configuration = project->Configurations().front();
    std::printf("design: %s, configuration %s\n", project->Path().c_str(), configuration.c_str());
    return {project->Path(), configuration};
  }
  throw EQuillError(arguments.ProjectPath.empty() ? "the design " + arguments.DesignFile + " has no FPGA project"
                                                  : "the design has no project " + arguments.ProjectPath);
}

// Prints the live values written on the design since the last call.
class TLiveWritesPrinter {
 public:
  void PrintNew() {
    for (const TComPtr<TSimProject>& project : Host().DesignProjects()) {
      const std::vector<TSimLiveWrite>& writes = project->DataModel().Live().Writes;
      for (std::size_t& seen = FSeen[project.Get()]; seen < writes.size(); ++seen) {
        const TSimLiveWrite& write = writes[seen];
        if (write.IsHighlight)
          std::printf("PCB %s %s %d\n", write.Document.c_str(), write.Object.c_str(), write.Highlight);
        else
          std::printf("SCH %s %s %s\n", write.Document.c_str(), write.Object.c_str(), write.Text.c_str());
      }
    }
  }

 private:
  std::map<const TSimProject*, std::size_t> FSeen;
};

// The panel the driver's hard device viewer shows, opened as a person opens it.
class TPinsPanelSession {
 public:
  TPinsPanelSession(std::int32_t kind, TProjectDetails project) : FProject(std::move(project)) {
    // Chosen on a driver of its own before the chain is made: the simulated part takes its
    // balls and cells from the description its driver finds when it is attached.
    const THostObject driver(Plugin().Driver(kind));
    if (!driver.Assigned()) throw EQuillError("the plug-in has no driver of kind " + std::to_string(kind));
    ChooseBoundaryScanDescription(driver);
    FDriver = THostObject(ChainDriver(kind));
    try {
      OpenViewer(kind);
      OpenPanel();
    } catch (...) {
      ReleaseViewer();
      throw;
    }
  }
  ~TPinsPanelSession() { ReleaseViewer(); }
  TPinsPanelSession(const TPinsPanelSession&) = delete;
  TPinsPanelSession& operator=(const TPinsPanelSession&) = delete;

  std::string Act(const std::string& command) const { return Host().ActOnWindow(FPanel, command); }
  std::vector<TPinRow> Rows() const { return PinRowsOf(Act("state")); }
  std::string Caption() const {
    const TSimWindow* window = Host().FindWindow(FPanel);
    return window != nullptr ? window->Caption : std::string();
  }

 private:
  // The host lets the instrument go (ReleaseResources closes the viewer and its panel), also
  // when the run fails, so that no form outlives the host.
  void ReleaseViewer() noexcept {
    try {
      FDriver.Call(QuillDriverId::ReleaseResources);
    } catch (const std::exception&) {
      // leaving anyway
    }
  }

  void OpenViewer(std::int32_t kind) {
    FDriver.Call(QuillDriverId::CreateRackViewer);
    const TComPtr<IDispatch> view = FDriver.Call<TComPtr<IDispatch>>(QuillDriverId::GetRackViewer);
    if (!view) throw EQuillError("the driver of kind " + std::to_string(kind) + " made no hard device viewer");
    // The host links the described FPGA project (none without a design) and refreshes the
    // instrument's core information.
    const THostObject instrument(view);
    instrument.Call(InstrumentViewId::SetProjectDetails, FProject.Path, FProject.Configuration);
    instrument.Call(InstrumentViewId::Refresh);
    const TSimWindow* window = Host().TopWindow(kRackCaptionPrefix);
    if (window == nullptr) throw EQuillError("the hard device viewer is not showing");
    FViewer = window->Handle;
  }

  void OpenPanel() {
    const std::size_t seen = Host().Log().Events().size();
    Host().ActOnWindow(FViewer, "Button_ShowPinsState click");
    const std::string name = PanelShownSince(seen);
    const THostObject view(
        THostObject(Host().ClientObject()).Call<TComPtr<IDispatch>>(ClientId::FindPanelView, name));
    if (!view.Assigned()) throw EQuillError("the host has no panel view " + name);
    std::intptr_t handle = view.Call<std::int32_t>(ExternalFormId::GetWindowHandle);
    if (Host().FindWindow(handle) == nullptr) {
      // The host docks the panel in one of its panel windows and shows it there.
      FHolder = MakeObject<TSimFormHolder>(Host().LogPtr(), Host().MessageWindowsPtr());
      view.Call(ExternalFormId::SetParentWindow, AsDispatchPtr(FHolder));
      view.Call(ExternalFormId::AttachToParent);
      view.Call(ExternalFormId::Show);
      handle = view.Call<std::int32_t>(ExternalFormId::GetWindowHandle);
    }
    if (Host().FindWindow(handle) == nullptr) throw EQuillError("the pins panel " + name + " is not showing");
    FPanel = handle;
  }

  // The panel the viewer asked the host to show (GUI manager ShowPanel) since event `seen`.
  static std::string PanelShownSince(std::size_t seen) {
    const auto& events = Host().Log().Events();
    for (std::size_t i = events.size(); i > seen; --i) {
      const THostEvent& e = events[i - 1];
      if (e.Object == "GUIManager" && e.DispId == DispIdOf(GUIManagerId::ShowPanel) && e.Args.size() >= 2 &&
          e.Args[1] == "true")
        return e.Args[0];
    }
    throw EQuillError("\"JTAG Viewer Panel\" showed no panel");
  }

  TProjectDetails FProject;
  THostObject FDriver;
  std::intptr_t FViewer = 0;
  std::intptr_t FPanel = 0;
  TComPtr<TSimFormHolder> FHolder;
};

std::string Changes(const std::vector<TPinRow>& before, const std::vector<TPinRow>& after) {
  std::map<std::string, std::string> previous;
  for (const TPinRow& row : before) previous[row.Number] = row.Value;
  std::string changes;
  for (const TPinRow& row : after)
    if (!row.Value.empty() && previous[row.Number] != row.Value) changes += " " + row.Number + "=" + row.Value;
  return changes;
}

void PrintRows(const std::vector<TPinRow>& rows) {
  std::printf("rows: %zu\n", rows.size());
  if (rows.empty()) return;
  std::printf("  %-28s %-6s %-5s %-5s %s\n", "Pin Name", "Number", "Value", "Live", "Port");
  for (const TPinRow& row : rows)
    std::printf("  %-28s %-6s %-5s %-5s %s\n", row.Name.c_str(), row.Number.c_str(), row.Value.c_str(),
                row.Live.c_str(), row.Port.c_str());
}

void RunPeriods(const TPinsPanelSession& panel, std::int32_t periods, TLiveWritesPrinter& liveWrites) {
  std::vector<TPinRow> last = panel.Rows();
  for (std::int32_t i = 0; i < periods; ++i) {
    Host().AdvanceTime(kSamplingPeriod);
    std::vector<TPinRow> now = panel.Rows();
    const std::string changes = Changes(last, now);
    std::printf("t=%llu%s\n", static_cast<unsigned long long>(Host().Now()),
                changes.empty() ? " no change" : changes.c_str());
    liveWrites.PrintNew();
    last = std::move(now);
  }
  PrintRows(last);
}

// ---- --watch ----

volatile std::sig_atomic_t gInterrupted = 0;
extern "C" void StopWatching(int) { gInterrupted = 1; }

// One screen: the time, the pins at 1, the last changes, then as many "BALL=VALUE" cells as fit.
void DrawTable(const std::string& caption, const std::vector<TPinRow>& rows, const std::string& changes,
               bool terminal) {
  const platform::TTerminalSize size = platform::StandardOutputSize();
  std::size_t atOne = 0;
  for (const TPinRow& row : rows) atOne += row.Value == "1";
  std::string screen = terminal ? "\033[H\033[2J" : "";
  screen += caption + "  t=" + std::to_string(Host().Now()) + " ms  pins at 1: " + std::to_string(atOne) + "/" +
            std::to_string(rows.size()) + "  (Ctrl-C ends)\n";
  std::string last = "changed:" + (changes.empty() ? std::string(" none") : changes);
  if (static_cast<int>(last.size()) > size.Columns) last = last.substr(0, static_cast<std::size_t>(size.Columns - 3)) + "...";
  screen += last + "\n";
  std::size_t width = 1;
  for (const TPinRow& row : rows) width = std::max(width, row.Number.size() + 2 + row.Value.size());
  const std::size_t perLine = std::max<std::size_t>(1, static_cast<std::size_t>(size.Columns) / (width + 1));
  const std::size_t lines = static_cast<std::size_t>(std::max(1, size.Lines - 3));
  std::size_t shown = 0;
  for (std::size_t line = 0; line < lines && shown < rows.size(); ++line) {
    for (std::size_t k = 0; k < perLine && shown < rows.size(); ++k, ++shown) {
      std::string cell = rows[shown].Number + "=" + (rows[shown].Value.empty() ? "-" : rows[shown].Value);
      cell.resize(width + 1, ' ');
      screen += cell;
    }
    screen += "\n";
  }
  if (shown < rows.size()) screen += "... " + std::to_string(rows.size() - shown) + " more";
  std::fputs(screen.c_str(), stdout);
  std::fflush(stdout);
}

void Watch(const TPinsPanelSession& panel) {
  const bool terminal = platform::StandardOutputIsTerminal();
  gInterrupted = 0;
  auto previous = std::signal(SIGINT, StopWatching);
  if (terminal) std::fputs("\033[?1049h\033[?25l", stdout);  // the alternate screen, no cursor
  const auto start = std::chrono::steady_clock::now();
  const std::uint64_t virtualStart = Host().Now();
  auto next = start;
  std::vector<TPinRow> last = panel.Rows();
  while (gInterrupted == 0) {
    next += std::chrono::milliseconds(kSamplingPeriod);
    std::this_thread::sleep_until(next);
    if (gInterrupted != 0) break;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    const std::uint64_t target = virtualStart + static_cast<std::uint64_t>(elapsed.count());
    if (target > Host().Now()) Host().AdvanceTime(target - Host().Now());
    std::vector<TPinRow> now = panel.Rows();
    DrawTable(panel.Caption(), now, Changes(last, now), terminal);
    last = std::move(now);
  }
  if (terminal) std::fputs("\033[?25h\033[?1049l", stdout);
  std::signal(SIGINT, previous);
  std::printf("stopped at t=%llu ms\n", static_cast<unsigned long long>(Host().Now()));
}

void WriteSvg(const std::string& file, const std::string& svg) {
  std::ofstream out(file, std::ios::binary);
  if (!out) throw EQuillError("cannot write " + file);
  out << svg;
}

}  // namespace

void AddPinsPanelOptions(CLI::App& cmd, TPinsPanelArguments& arguments) {
  cmd.add_option("--live", arguments.Periods, "pins: sampling periods of 100 ms to run with Live Update on (default 10)")
      ->check(CLI::Range(0, 1000000));
  cmd.add_option("--design", arguments.DesignFile,
                 "pins: a design description file to load; the panel is linked to its FPGA project")
      ->check(CLI::ExistingFile);
  cmd.add_option("--project", arguments.ProjectPath, "pins: with --design, the FPGA project's path (default the first)");
  cmd.add_option("--configuration", arguments.Configuration,
                 "pins: with --design, the configuration to link (default the project's first)");
  cmd.add_flag("--hide-unassigned", arguments.HideUnassigned, "pins: tick Hide Unassigned I/O Pins first");
  cmd.add_flag("--watch", arguments.Watch,
               "pins: refresh a live table in the terminal in real time (100 ms a pass) until Ctrl-C");
}

void RunPinsPanel(std::int32_t kind, const TPinsPanelArguments& arguments, const std::string& svgFile) {
  const TPinsPanelSession panel(kind, LoadDesign(arguments));
  TLiveWritesPrinter liveWrites;
  const std::vector<TPinRow> rows = panel.Rows();
  std::printf("panel \"%s\": %zu rows\n", panel.Caption().c_str(), rows.size());
  if (arguments.HideUnassigned) {
    panel.Act("CheckBox_HideUnassignedPins check on");
    std::printf("Hide Unassigned I/O Pins on: %zu rows\n", panel.Rows().size());
  }
  panel.Act("CheckBox_ScanPins check on");
  std::printf("Live Update on at t=%llu ms\n", static_cast<unsigned long long>(Host().Now()));
  liveWrites.PrintNew();
  if (arguments.Watch)
    Watch(panel);
  else
    RunPeriods(panel, arguments.Periods, liveWrites);
  if (!svgFile.empty()) WriteSvg(svgFile, panel.Act("svg"));
}
