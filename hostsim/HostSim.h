// THostSim: the simulated host. It builds the host's objects (client, client API, GUI
// manager, timer manager on a virtual clock, options manager, messages panel, workspace,
// plug-in registry, FPGA workbench with its vendor-tool manager, device manager), records
// every call the plug-in makes on them in one event log, and, once installed, serves them
// through the host's entry points: the running program exports ClientAPI_GetClientInterface
// and the desktop (message boxes, key state, message pump); the host's module libraries in
// the System folder beside it export the rest (GetWorkspace, GetDeviceManager, ...; see
// HostSimCore.h). Installing the host loads its resident modules, the client loads the
// others when asked (HostModules.h), and the plug-in loads any it still misses itself.
//
// One host is installed at a time. A program that embeds it (quillhost, a test) is made with
// artix7_host_program in CMake: it exports its dynamic symbols and finds the host's modules.
//
//   THostSim host;
//   host.Install();
//   host.PluginRegistry().Add(BinDir());          // where QuillConfig.ini lives
//   auto device = host.AttachDevice(driver);      // SetQuillDevice on the driver
//   device->SetJTagChannel(myChain);              // the JTAG simulation plugs in here
//   ... drive the plug-in ...
//   host.Log().Calls("GUIManager", GUIManagerId::StatusBar);
//
// Other parts of the simulation extend it through the accessors (objects are shared with
// the plug-in through reference counting, so they outlive the host as long as it holds them).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/HostEventLog.h"
#include "hostsim/SimClient.h"
#include "hostsim/SimDeviceManager.h"
#include "hostsim/SimMessageWindows.h"
#include "hostsim/SimPCBServer.h"
#include "hostsim/SimProject.h"
#include "hostsim/SimQuillDevice.h"
#include "hostsim/SimSchServer.h"
#include "hostsim/SimShell.h"
#include "hostsim/SimVendorToolManager.h"
#include "hostsim/SimWorkspace.h"
#include "platform/Desktop.h"
#include "platform/DesktopWindows.h"

// A top-level window of the plug-in that the desktop shows (see platform/DesktopWindows.h).
struct TSimWindow {
  std::intptr_t Handle = 0;
  std::string Caption;
  bool Modal = false;
  platform::TDesktopWindowActFn Act = nullptr;
  void* Context = nullptr;
};

struct TSimMessageBox {
  platform::TMessageBoxKind Kind;
  std::string Text;
  std::string Caption;
};

class THostSim {
 public:
  THostSim();
  ~THostSim();
  THostSim(const THostSim&) = delete;
  THostSim& operator=(const THostSim&) = delete;

  // Makes this the host the entry points serve (replacing any other); the destructor undoes it.
  void Install();
  void Uninstall();
  bool Installed() const { return Current() == this; }
  static THostSim* Current();

  // Without a client the client entry point answers none (as outside a host).
  void SetClientAvailable(bool available) { FClientAvailable = available; }
  bool ClientAvailable() const { return FClientAvailable; }

  THostEventLog& Log() { return *FLog; }
  const THostEventLog& Log() const { return *FLog; }
  const std::shared_ptr<THostEventLog>& LogPtr() const { return FLog; }
  TSimClient& Client() { return *FClient; }
  TSimClientAPI& ClientAPI() { return *FClientAPI; }
  TSimGUIManager& GUIManager() { return *FGUIManager; }
  TSimTimerManager& Timers() { return *FTimers; }
  TSimOptionsManager& Options() { return *FOptions; }
  TSimMessagesManager& Messages() { return *FMessages; }
  TSimWorkspace& Workspace() { return *FWorkspace; }
  TSimPluginRegistry& PluginRegistry() { return *FPluginRegistry; }
  TSimVendorToolManager& VendorTools() { return *FVendorTools; }
  TSimDeviceManager& DeviceManager() { return *FDeviceManager; }
  TSimQuillWorkspace& Workbench() { return *FWorkbench; }

  // The objects as the entry points hand them out.
  TComPtr<IDispatch> ClientObject() const;
  TComPtr<IDispatch> WorkspaceObject() const { return AsDispatchPtr(FWorkspace); }
  TComPtr<IDispatch> DeviceManagerObject() const { return AsDispatchPtr(FDeviceManager); }
  TComPtr<IDispatch> QuillWorkspaceObject() const { return AsDispatchPtr(FWorkbench); }
  // The VHDL synthesizer the host's VHDL editor module hands out (none until one is set).
  TComPtr<IDispatch> VHDLSynthesizerObject() const { return FVHDLSynthesizer; }
  void SetVHDLSynthesizer(TComPtr<IDispatch> synthesizer) { FVHDLSynthesizer = std::move(synthesizer); }
  // The model type manager and the integrated library manager the library module hands out
  // (none until set).
  TComPtr<IDispatch> ModelTypeManagerObject() const { return FModelTypeManager; }
  void SetModelTypeManager(TComPtr<IDispatch> manager) { FModelTypeManager = std::move(manager); }
  TComPtr<IDispatch> LibraryManagerObject() const { return FLibraryManager; }
  void SetLibraryManager(TComPtr<IDispatch> manager) { FLibraryManager = std::move(manager); }

  // ---- The user's design (HostSimDesign.cpp) ----
  // Reads a design description file (README, "Describing a design"; errors name the file and
  // line) and adds its projects to the workspace and their documents to the workspace and the
  // client (open, with their kinds); the client's modules "SCH" and "PCB" become the schematic
  // and board servers below.
  void LoadDesign(const std::string& path);
  const std::vector<TComPtr<TSimProject>>& DesignProjects() const { return FDesignProjects; }
  // The loaded project with that path (ignoring case), or null.
  TSimProject* DesignProject(const std::string& path) const;
  // The loaded document with that path (ignoring case) of any project, or null.
  TSimDocument* DesignDocument(const std::string& path) const;
  TSimSchServer& SchServer();
  TSimPCBServer& PCBServer();

  // A host device object for `driver` at `jtagIndex`, attached to the driver with
  // SetQuillDevice; the device manager learns the driver too.
  TComPtr<TSimQuillDevice> AttachDevice(TComPtr<IDispatch> driver, std::int32_t jtagIndex = 0);

  // The host's JTAG ports (GetJTagPortCount / GetJTagPort).
  void AddJTagPort(TComPtr<IDispatch> port) { FJTagPorts.push_back(std::move(port)); }
  const std::vector<TComPtr<IDispatch>>& JTagPorts() const { return FJTagPorts; }

  // Sends a notification to every registered handler (HandleNotification).
  void Notify(const std::string& kind, std::int32_t code, TComPtr<IDispatch> data = {});

  // The desktop: message boxes shown (printed on standard error too when echoing), the
  // answer they give, and which modifier keys are held.
  const std::vector<TSimMessageBox>& MessageBoxes() const { return FMessageBoxes; }
  void SetEchoMessageBoxes(bool echo) { FEchoMessageBoxes = echo; }
  void SetMessageBoxResult(int result) { FMessageBoxResult = result; }
  int ShowMessageBox(platform::TMessageBoxKind kind, const std::string& text, const std::string& caption);
  void SetKeyDown(platform::TModifierKey key, bool down);
  bool KeyDown(platform::TModifierKey key) const;

  // The plug-in's windows that are showing, in the order they were first shown. A person's
  // actions reach them as text (widgets/Automation.h: "CONTROL VERB ARG", "close", "svg",
  // "state"); ActOnWindow answers the window's text or throws std::runtime_error with it.
  const std::vector<TSimWindow>& Windows() const { return FWindows; }
  const TSimWindow* FindWindow(std::intptr_t handle) const;
  // The last shown window whose caption starts with `captionPrefix` (any window when empty).
  const TSimWindow* TopWindow(const std::string& captionPrefix = {}) const;
  std::string ActOnWindow(std::intptr_t handle, const std::string& command);
  // Runs `command` on the top window (matching `captionPrefix`); throws when there is none.
  std::string ActOnTopWindow(const std::string& command, const std::string& captionPrefix = {});
  void WindowShown(const TSimWindow& window);
  void WindowHidden(std::intptr_t handle);
  // A modal window waits for a person. When the pump has run this many times in a row with
  // nothing to do while a modal window shows, the person closes it (its close box: Cancel),
  // logged as Desktop.IdleClose; so a dialog nobody answers never hangs a run.
  void SetIdleModalLimit(std::size_t pumps) { FIdleModalLimit = pumps; }
  // The desktop's windows that take messages, and its shell and screen.
  TSimMessageWindows& MessageWindows() { return *FMessageWindows; }
  const std::shared_ptr<TSimMessageWindows>& MessageWindowsPtr() const { return FMessageWindows; }
  TSimShell& Shell() { return *FShell; }

  // Time and the message pump. The clock moves only when told: AdvanceTime, or each pump run
  // by the pump time step (0 unless set). A pump run delivers the posted window messages, does
  // the queued actions, then fires the timers that are due.
  std::uint64_t Now() const { return FTimers->Now(); }
  void AdvanceTime(std::uint64_t ms) { FTimers->Advance(ms); }
  void QueueAction(std::function<void()> action) { FActions.push_back(std::move(action)); }
  void SetPumpTimeStep(std::uint64_t ms) { FPumpTimeStep = ms; }
  void ProcessMessages();
  // The repaint the plug-in asks for before long blocking work: counted and logged as
  // "ProcessPaintMessages.0()"; it runs no queued action and no timer.
  void ProcessPaintMessages();
  int PaintDispatchCount() const { return FPaintDispatchCount; }
  std::size_t PumpCount() const { return FPumpCount; }

 private:
  std::shared_ptr<THostEventLog> FLog;
  TComPtr<TSimClientAPI> FClientAPI;
  TComPtr<TSimGUIManager> FGUIManager;
  TComPtr<TSimTimerManager> FTimers;
  TComPtr<TSimOptionsManager> FOptions;
  TComPtr<TSimMessagesManager> FMessages;
  TComPtr<TSimMessagesWorkspace> FMessagesWorkspace;
  TComPtr<TSimPluginRegistry> FPluginRegistry;
  TComPtr<TSimClient> FClient;
  TComPtr<TSimWorkspace> FWorkspace;
  TComPtr<TSimVendorToolManager> FVendorTools;
  TComPtr<TSimQuillWorkspace> FWorkbench;
  TComPtr<IDispatch> FModelTypeManager;
  TComPtr<IDispatch> FLibraryManager;
  TComPtr<IDispatch> FVHDLSynthesizer;
  TComPtr<TSimDeviceManager> FDeviceManager;
  std::vector<TComPtr<IDispatch>> FJTagPorts;
  std::vector<TComPtr<TSimProject>> FDesignProjects;
  TComPtr<TSimSchServer> FSchServer;
  TComPtr<TSimPCBServer> FPCBServer;
  bool FClientAvailable = true;

  std::vector<TSimMessageBox> FMessageBoxes;
  int FPaintDispatchCount = 0;
  bool FEchoMessageBoxes = false;
  int FMessageBoxResult = platform::kMessageBoxResult_OK;
  bool FKeys[3] = {false, false, false};

  void CloseIdleModalWindow();

  std::vector<TSimWindow> FWindows;
  std::size_t FIdleModalLimit = 1000;
  std::size_t FIdlePumps = 0;
  std::shared_ptr<TSimMessageWindows> FMessageWindows;
  std::unique_ptr<TSimShell> FShell;

  std::deque<std::function<void()>> FActions;
  std::uint64_t FPumpTimeStep = 0;
  std::size_t FPumpCount = 0;
  bool FPumping = false;
};
