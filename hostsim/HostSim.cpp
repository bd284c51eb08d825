/*
 * The simulated host builds one object graph whose objects all write to a shared event log.
 * Install makes it the process-wide current host that every exported entry point looks up, and
 * each export answers null, 0 or a fallback when none is installed. ProcessMessages drives posted
 * messages, queued actions, timers and the closing of idle modal windows. Windows register through
 * WindowShown and WindowHidden and are driven by text commands through their Act callbacks.
 */
#include "hostsim/HostSim.h"

#include <cstdio>
#include <stdexcept>

#include "host/HostEntryPoints.h"
#include "host/NotificationHandler.h"
#include "host/ReferencedObject.h"
#include "host/Variant.h"
#include "host/contract/Handlers.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/HostModules.h"
#include "hostsim/HostSimCore.h"
#include "platform/Export.h"

namespace {

// This function-local static is null until Install runs, and again after Uninstall.
THostSim*& CurrentHost() {
  static THostSim* host = nullptr;
  return host;
}

}  // namespace

// Every object gets the same log, so calls on all of them land in one sequence. The client is made
// after the parts it is handed.
THostSim::THostSim() : FLog(std::make_shared<THostEventLog>()) {
  FClientAPI = MakeObject<TSimClientAPI>(FLog, "ClientAPI");
  FGUIManager = MakeObject<TSimGUIManager>(FLog, "GUIManager");
  FTimers = MakeObject<TSimTimerManager>(FLog, "TimerManager");
  FOptions = MakeObject<TSimOptionsManager>(FLog, std::make_shared<TSimOptionStore>());
  FMessages = MakeObject<TSimMessagesManager>(FLog, "MessagesManager");
  FMessagesWorkspace = MakeObject<TSimMessagesWorkspace>(FLog, FMessages);
  FPluginRegistry = MakeObject<TSimPluginRegistry>(FLog, "PluginRegistry");
  FClient = MakeObject<TSimClient>(
      FLog, TSimClientParts{FClientAPI, FGUIManager, FTimers, FOptions, FMessagesWorkspace, FPluginRegistry});
  FWorkspace = MakeObject<TSimWorkspace>(FLog, FMessages);
  FVendorTools = MakeObject<TSimVendorToolManager>(FLog, "VendorToolManager");
  FWorkbench = MakeObject<TSimQuillWorkspace>(FLog, FVendorTools);
  FDeviceManager = MakeObject<TSimDeviceManager>(FLog, "DeviceManager");
  FMessageWindows = std::make_shared<TSimMessageWindows>(FLog);
  FShell = std::make_unique<TSimShell>(FLog);
}

// Uninstall clears the current host only when it is this one, so destroying an older instance
// leaves a newer installed host in place.
THostSim::~THostSim() { Uninstall(); }

// Resident modules load once per process because LoadHostModule caches them, so a later host's
// Install reuses them.
void THostSim::Install() {
  hostsim::LoadResidentHostModules();
  CurrentHost() = this;
}

void THostSim::Uninstall() {
  if (CurrentHost() == this) CurrentHost() = nullptr;
}

THostSim* THostSim::Current() { return CurrentHost(); }

TComPtr<IDispatch> THostSim::ClientObject() const {
  // While FClientAvailable is false, the empty pointer makes ClientAPI_GetClientInterface return
  // null.
  return FClientAvailable ? AsDispatchPtr(FClient) : TComPtr<IDispatch>();
}

// The device information is registered before the driver receives its device. A null driver still
// gets a device but no SetQuillDevice call, and the Call's result is ignored.
TComPtr<TSimQuillDevice> THostSim::AttachDevice(TComPtr<IDispatch> driver, std::int32_t jtagIndex) {
  TComPtr<TSimQuillDevice> device = MakeObject<TSimQuillDevice>(FLog, driver, jtagIndex);
  FDeviceManager->AddDeviceInformation(driver);
  if (driver) THostObject(driver).Call<bool>(QuillDriverId::SetQuillDevice, AsDispatchPtr(device));
  return device;
}

void THostSim::Notify(const std::string& kind, std::int32_t code, TComPtr<IDispatch> data) {
  const TComPtr<TSimNotification> notification = MakeObject<TSimNotification>(FLog, kind, code, std::move(data));
  const std::vector<TComPtr<IDispatch>> handlers = FClient->NotificationHandlers();  // a handler may unregister
  for (const TComPtr<IDispatch>& handler : handlers) {
    FLog->Add({"NotificationHandler",
               DispIdOf(NotificationHandlerId::HandleNotification),
               {kind, std::to_string(code)},
               {true, false}});
    // Every handler receives the same notification object. The log entry is added before the
    // Invoke, whose result is discarded.
    TVariant argument(notification->AsDispatch());
    // The fields are the argument array, no named-argument ids, one argument and zero named
    // arguments.
    DISPPARAMS call{argument.Ptr(), nullptr, 1, 0};
    handler->Invoke(DispIdOf(NotificationHandlerId::HandleNotification), IID_NULL, 0, DISPATCH_METHOD, &call, nullptr,
                    nullptr, nullptr);
  }
}

int THostSim::ShowMessageBox(platform::TMessageBoxKind kind, const std::string& text, const std::string& caption) {
  FMessageBoxes.push_back({kind, text, caption});
  // The box kind is logged in the DISPID slot, with the caption before the text.
  FLog->Add({"MessageBox", static_cast<DISPID>(kind), {caption, text}, {true, true}});
  if (FEchoMessageBoxes) {
    // A box breaks its lines with carriage returns; a terminal would write them over each other.
    std::string lines;
    // Example: "a\r\nb\rc" becomes "a\nb\nc"; a \r before \n is dropped, and a lone \r becomes \n.
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != '\r') lines += text[i];
      else if (i + 1 == text.size() || text[i + 1] != '\n') lines += '\n';
    }
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), lines.c_str());
  }
  // The preset answer is returned whatever the kind, so a test picks the button in advance.
  return FMessageBoxResult;
}

void THostSim::SetKeyDown(platform::TModifierKey key, bool down) {
  // Only keys 0 to 2 are stored; other keys are ignored and always read as up.
  if (key >= 0 && key < 3) FKeys[key] = down;
}

bool THostSim::KeyDown(platform::TModifierKey key) const { return key >= 0 && key < 3 && FKeys[key]; }

void THostSim::ProcessMessages() {
  if (FPumping) {  // a handler that pumps again must not re-enter the queue
    CloseIdleModalWindow();
    return;
  }
  FPumping = true;
  ++FPumpCount;
  try {
    FMessageWindows->DeliverPosted();
    std::deque<std::function<void()>> actions;
    // Swapping the queue out means actions queued while these run wait for the next pump. Posted
    // messages are delivered before the actions.
    actions.swap(FActions);
    if (actions.empty()) CloseIdleModalWindow();
    else FIdlePumps = 0;
    for (auto& action : actions) action();
    // Timers advance by one fixed step per pump, after the actions. When an exception is thrown
    // they don't advance, and the flag is reset before it propagates.
    FTimers->Advance(FPumpTimeStep);
  } catch (...) {
    FPumping = false;
    throw;
  }
  FPumping = false;
}

// ---- the desktop's windows ----

const TSimWindow* THostSim::FindWindow(std::intptr_t handle) const {
  // The returned pointer points into FWindows and becomes invalid once WindowShown or WindowHidden
  // changes the vector.
  for (const TSimWindow& window : FWindows)
    if (window.Handle == handle) return &window;
  return nullptr;
}

const TSimWindow* THostSim::TopWindow(const std::string& captionPrefix) const {
  // The search runs from the last shown window, so the newest match wins. An empty prefix matches
  // any window.
  for (auto it = FWindows.rbegin(); it != FWindows.rend(); ++it)
    if (it->Caption.compare(0, captionPrefix.size(), captionPrefix) == 0) return &*it;
  return nullptr;
}

namespace {
// This is the sink for Act's answer text; the context is the std::string being filled.
void AppendToString(void* sinkContext, const char* data, std::size_t size) {
  static_cast<std::string*>(sinkContext)->append(data, size);
}
}  // namespace

std::string THostSim::ActOnWindow(std::intptr_t handle, const std::string& command) {
  const TSimWindow* window = FindWindow(handle);
  if (window == nullptr) throw std::runtime_error("no window is showing with handle " + std::to_string(handle));
  FLog->Add({"Desktop", 0, {"Act", window->Caption, command}, {false, true, true}});
  std::string answer;
  // The callback and its context are copied before the call, so the call doesn't read through a
  // pointer that a window change inside the callback may invalidate. A nonzero return throws the
  // answer text.
  const auto act = window->Act;
  void* const context = window->Context;
  if (act(context, command.c_str(), &AppendToString, &answer) != 0) throw std::runtime_error(answer);
  return answer;
}

std::string THostSim::ActOnTopWindow(const std::string& command, const std::string& captionPrefix) {
  const TSimWindow* window = TopWindow(captionPrefix);
  // Example: with the prefix "Options", the message reads "no window is showing for Options".
  if (window == nullptr) throw std::runtime_error("no window is showing" + (captionPrefix.empty() ? std::string() : " for " + captionPrefix));
  return ActOnWindow(window->Handle, command);
}

void THostSim::WindowShown(const TSimWindow& window) {
  // Showing an already known handle replaces its entry in place, keeps its position and logs
  // nothing.
  for (TSimWindow& known : FWindows)
    if (known.Handle == window.Handle) {
      known = window;
      return;
    }
  FWindows.push_back(window);
  FLog->Add({"Desktop", 0, {"WindowShown", window.Caption}, {false, true}});
}

void THostSim::WindowHidden(std::intptr_t handle) {
  // An unknown handle is ignored without a log entry.
  for (auto it = FWindows.begin(); it != FWindows.end(); ++it)
    if (it->Handle == handle) {
      FLog->Add({"Desktop", 0, {"WindowHidden", it->Caption}, {false, true}});
      FWindows.erase(it);
      return;
    }
}

void THostSim::CloseIdleModalWindow() {
  const TSimWindow* modal = nullptr;
  // The last modal window in the list, the most recently added, is the one chosen.
  for (const TSimWindow& window : FWindows)
    if (window.Modal) modal = &window;
  if (modal == nullptr) {
    FIdlePumps = 0;
    return;
  }
  // Example: with a limit of 3, idle pumps 1 and 2 return here and pump 3 sends "close" and resets
  // the count. Act's result is ignored.
  if (++FIdlePumps < FIdleModalLimit) return;
  FIdlePumps = 0;
  FLog->Add({"Desktop", 0, {"IdleClose", modal->Caption}, {false, true}});
  std::string answer;
  modal->Act(modal->Context, "close", &AppendToString, &answer);
}

void THostSim::ProcessPaintMessages() {
  // This only counts and logs; nothing is painted.
  ++FPaintDispatchCount;
  FLog->Add({"ProcessPaintMessages", 0, {}, {}});
}

// ---- what the running process exports: the client entry point, the core services of the
// host's modules and the desktop ----

namespace {

// Detach hands one reference to the caller without releasing it, and the caller then owns it.
IDispatch* Handed(TComPtr<IDispatch> object) { return object.Detach(); }

}  // namespace

QUILL_EXPORT IDispatch* ClientAPI_GetClientInterface() {
  THostSim* host = THostSim::Current();
  return host != nullptr ? Handed(host->ClientObject()) : nullptr;
}

// The core services the host's module libraries call (see HostSimCore.h).

QUILL_EXPORT IDispatch* QuillHostSim_Object(std::int32_t object) {
  THostSim* host = THostSim::Current();
  if (host == nullptr) return nullptr;
  // An object number outside the enumeration falls through to null.
  switch (static_cast<THostSimObject>(object)) {
    case THostSimObject::Workspace:
      return Handed(host->WorkspaceObject());
    case THostSimObject::DeviceManager:
      return Handed(host->DeviceManagerObject());
    case THostSimObject::QuillWorkspace:
      return Handed(host->QuillWorkspaceObject());
    case THostSimObject::VHDLSynthesizer:
      return Handed(host->VHDLSynthesizerObject());
    case THostSimObject::ModelTypeManager:
      return Handed(host->ModelTypeManagerObject());
    case THostSimObject::LibraryManager:
      return Handed(host->LibraryManagerObject());
  }
  return nullptr;
}

QUILL_EXPORT std::int32_t QuillHostSim_JTagPortCount() {
  THostSim* host = THostSim::Current();
  return host != nullptr ? static_cast<std::int32_t>(host->JTagPorts().size()) : 0;
}

QUILL_EXPORT IDispatch* QuillHostSim_JTagPort(std::int32_t index) {
  THostSim* host = THostSim::Current();
  // A negative or out-of-range index answers null instead of indexing.
  if (host == nullptr || index < 0 || static_cast<std::size_t>(index) >= host->JTagPorts().size()) return nullptr;
  return Handed(host->JTagPorts()[static_cast<std::size_t>(index)]);
}

QUILL_EXPORT int QuillDesktop_MessageBox(int kind, const char* text, const char* caption) {
  THostSim* host = THostSim::Current();
  const auto boxKind = static_cast<platform::TMessageBoxKind>(kind);
  // Null texts become empty. With no host, the box goes to stderr and answers OK.
  if (host != nullptr) return host->ShowMessageBox(boxKind, text != nullptr ? text : "", caption != nullptr ? caption : "");
  std::fprintf(stderr, "[%s] %s\n", caption != nullptr ? caption : "", text != nullptr ? text : "");
  return platform::kMessageBoxResult_OK;
}

QUILL_EXPORT int QuillDesktop_KeyDown(int key) {
  THostSim* host = THostSim::Current();
  return host != nullptr && host->KeyDown(static_cast<platform::TModifierKey>(key)) ? 1 : 0;
}

QUILL_EXPORT void QuillDesktop_ProcessMessages() {
  if (THostSim* host = THostSim::Current()) host->ProcessMessages();
}

QUILL_EXPORT void QuillDesktop_WindowShown(std::intptr_t handle, const char* caption, int modal,
                                           platform::TDesktopWindowActFn act, void* windowContext) {
  // Any nonzero modal value counts as modal.
  if (THostSim* host = THostSim::Current())
    host->WindowShown({handle, caption != nullptr ? caption : "", modal != 0, act, windowContext});
}

QUILL_EXPORT void QuillDesktop_WindowHidden(std::intptr_t handle) {
  if (THostSim* host = THostSim::Current()) host->WindowHidden(handle);
}

QUILL_EXPORT void QuillDesktop_ProcessPaintMessages() {
  if (THostSim* host = THostSim::Current()) host->ProcessPaintMessages();
}

// The signatures the plug-in and the host's modules expect.
static_assert(std::is_same_v<decltype(&ClientAPI_GetClientInterface), THostGetObjectFn>);
// These fail the build if an export's signature drifts from the pointer type its callers use.
static_assert(std::is_same_v<decltype(&QuillHostSim_Object), THostSimObjectFn>);
static_assert(std::is_same_v<decltype(&QuillHostSim_JTagPortCount), THostSimJTagPortCountFn>);
static_assert(std::is_same_v<decltype(&QuillHostSim_JTagPort), THostSimJTagPortFn>);
static_assert(std::is_same_v<decltype(&QuillDesktop_MessageBox), platform::TDesktopMessageBoxFn>);
static_assert(std::is_same_v<decltype(&QuillDesktop_ProcessPaintMessages), platform::TDesktopProcessMessagesFn>);
static_assert(std::is_same_v<decltype(&QuillDesktop_WindowShown), platform::TDesktopWindowShownFn>);
static_assert(std::is_same_v<decltype(&QuillDesktop_WindowHidden), platform::TDesktopWindowHiddenFn>);
