// Wrappers of the managers the host client hands out: GUI manager (status bar, panels),
// timer manager, options manager with its readers and writers, the messages panel, and the
// notifications the host sends. Without a host object every member is a no-op answering none.
#pragma once

#include <cstdint>
#include <string>

#include "host/HostObject.h"
#include "host/contract/HostManagers.h"

// Negative status-bar codes drive the progress bar.
namespace status_bar_code {
// kHelp is not sent by any code shown here; the progress codes below are sent by Progress.cpp.
constexpr std::int32_t kHelp = -1;
// ProgressBegin sends kProgressBegin and then kProgressCaption with the caption. Each step that
// gains a percent sends one kProgressStep. ProgressEnd sends kProgressEnd and then
// kProgressFinish.
constexpr std::int32_t kProgressBegin = -3;
constexpr std::int32_t kProgressFinish = -4;
constexpr std::int32_t kProgressCaption = -5;
constexpr std::int32_t kProgressEnd = -6;
constexpr std::int32_t kProgressStep = -7;
}  // namespace status_bar_code

class TGUIManager : public THostObject {
 public:
  using THostObject::THostObject;
  // SetStatusText passes its pane number straight through as the code; the negative codes above
  // select progress-bar actions instead.
  void StatusBar_SetState(std::int32_t code, const std::string& text) const {
    CallIfAssigned(GUIManagerId::StatusBar, code, text);
  }
  void ShowPanel(const std::string& panel, bool visible) const {
    CallIfAssigned(GUIManagerId::ShowPanel, panel, visible);
  }
  void SetPanelSize(const std::string& panel, std::int32_t width, std::int32_t height) const {
    CallIfAssigned(GUIManagerId::SetPanelSize, panel, width, height);
  }
  // Answers false without a manager. TFormWithHelp::DoKeyDown then falls back to its own handling,
  // and it calls RunShortcut only after this answered true.
  bool IsShortcutKey(std::int32_t key, bool alt, bool ctrl, bool shift) const {
    return CallIfAssigned<bool>(GUIManagerId::IsShortcutKey, key, alt, ctrl, shift);
  }
  void RunShortcut() const { CallIfAssigned(GUIManagerId::Shortcut); }
};

class TTimerManager : public THostObject {
 public:
  using THostObject::THostObject;
  // The new timer's id (0 without a manager); the handler is called with that id.
  std::uint32_t AddHandler(TComPtr<IDispatch> handler, std::int32_t intervalMs, bool enabled) const {
    // The handler is packed as its raw IDispatch pointer. The 0 an unassigned manager answers can
    // be handed to RemoveHandler or SetEnabled, which are no-ops then too.
    return CallIfAssigned<std::uint32_t>(TimerManagerId::AddHandler, std::move(handler), intervalMs, enabled);
  }
  void RemoveHandler(std::uint32_t id) const { CallIfAssigned(TimerManagerId::RemoveHandler, id); }
  void SetEnabled(std::uint32_t id, bool enabled) const { CallIfAssigned(TimerManagerId::SetEnabled, id, enabled); }
};

class TOptionsReader : public THostObject {
 public:
  using THostObject::THostObject;
  bool ReadBoolean(const std::string& section, const std::string& key, bool fallback) const {
    // CallIfAssigned would answer false here, so a missing reader answers the caller's fallback
    // instead and defaults hold outside a host.
    if (!Assigned()) return fallback;
    return Call<bool>(OptionsReaderId::ReadBoolean, section, key, fallback);
  }
};

class TOptionsWriter : public THostObject {
 public:
  using THostObject::THostObject;
  void Write(const std::string& section, const std::string& key, const std::string& value) const {
    CallIfAssigned(OptionsWriterId::Write, section, key, value);
  }
};

class TOptionsManager : public THostObject {
 public:
  using THostObject::THostObject;
  TOptionsReader Reader(const std::string& server) const {
    // The reader member takes an empty text argument after the server name. An unassigned manager
    // yields an unassigned reader, whose ReadBoolean then answers its fallback.
    return TOptionsReader(CallIfAssigned<TComPtr<IDispatch>>(OptionsManagerId::Reader, server, std::string()));
  }
  TOptionsWriter Writer(const std::string& server) const {
    // An unassigned manager yields an unassigned writer, so Write becomes a no-op.
    return TOptionsWriter(CallIfAssigned<TComPtr<IDispatch>>(OptionsManagerId::Writer, server));
  }
};

// One message of the host's messages panel.
struct TMessage {
  std::string Class;
  std::string Text;
  std::string Source;
  std::string Document;
  std::string CallBackProcess;
  std::string CallBackParameters;
  std::int32_t ImageIndex = 0;
};

class TMessagesManager : public THostObject {
 public:
  using THostObject::THostObject;
  void AddMessage(const TMessage& m) const {
    // The host member takes ten arguments: the seven fields in declaration order, then a fixed
    // false and two empty texts.
    CallIfAssigned(MessagesManagerId::AddMessage, m.Class, m.Text, m.Source, m.Document, m.CallBackProcess,
                   m.CallBackParameters, m.ImageIndex, false, std::string(), std::string());
  }
  void AddMessageParametric(const std::string& parameters, const std::string& details) const {
    CallIfAssigned(MessagesManagerId::AddMessageParametric, parameters, details);
  }
  // Forwarded one to one with no nesting count kept, so balancing BeginUpdate with EndUpdate is
  // left to the caller.
  void BeginUpdate() const { CallIfAssigned(MessagesManagerId::BeginUpdate); }
  void EndUpdate() const { CallIfAssigned(MessagesManagerId::EndUpdate); }
};

class TMessagesWorkspace : public THostObject {
 public:
  using THostObject::THostObject;
  TMessagesManager MessagesManager() const {
    // Without a workspace the result is an unassigned manager, so AddMessage and the rest stay
    // no-ops.
    return TMessagesManager(CallIfAssigned<TComPtr<IDispatch>>(MessagesWorkspaceId::MessagesManager));
  }
};

constexpr const char* kNotificationKind_Document = "korvane.zed.document";
constexpr const char* kNotificationKind_Quill = "korvane.zed.quill";

class TNotification : public THostObject {
 public:
  using THostObject::THostObject;
  // Without a host object these answer an empty text, 0 and a null pointer.
  std::string Kind() const { return CallIfAssigned<std::string>(NotificationId::Kind); }
  std::int32_t Code() const { return CallIfAssigned<std::int32_t>(NotificationId::Code); }
  TComPtr<IDispatch> Data() const { return CallIfAssigned<TComPtr<IDispatch>>(NotificationId::Data); }
};

// The managers of the host's client (unassigned outside a host).
TGUIManager HostGUIManager();
TTimerManager HostTimerManager();
TOptionsManager HostOptionsManager();
TMessagesManager HostMessagesManager();
