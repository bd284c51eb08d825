/*
 * Form classes for windows shown inside the host. TFormWithHelp builds help topics from a
 * control's chain of parents and answers F1, offering modified F1 to the host's shortcuts.
 * TServerPanelForm forwards its caption and background to a host holder window and owns a disabled
 * timer handler. TServerDialog takes the host's main window as owner, centres on the active
 * monitor at first showing, and pumps messages while modal.
 */
#include "host/ServerForms.h"

#include <stdexcept>

#include "host/HostClient.h"
#include "host/HostManagers.h"
#include "host/contract/ExternalForm.h"
#include "platform/Desktop.h"
#include "platform/Files.h"
#include "platform/MessagePump.h"
#include "platform/Module.h"
#include "platform/WindowMessages.h"

namespace {

// The name of the library this code lives in, as the host's help knows it.
std::string OwnModuleName() {
  // Computed once from the file of the module holding this function; for example, lib.dll gives
  // lib.
  static const std::string name = platform::ChangeFileExt(
      platform::ExtractFileName(platform::ModuleFileOf(reinterpret_cast<const void*>(&OwnModuleName))), "");
  return name;
}

// A control's part of a help topic: its name, or its class name without the leading "T".
std::string TopicPart(const widgets::TControl& control) {
  if (!control.Name().empty()) return control.Name();
  std::string_view kind = control.ClassName();
  // For example, an unnamed TButton gives Button.
  if (!kind.empty() && kind.front() == 'T') kind.remove_prefix(1);
  return std::string(kind);
}

}  // namespace

// ---- TFormWithHelp ----

TFormWithHelp::TFormWithHelp(std::string name) : widgets::TForm(std::move(name)) {}

std::string TFormWithHelp::HelpTopic(const widgets::TControl* control) const {
  std::string path;
  // Walks up from the control to the form, excluding the form, and prepends each part. A button Ok
  // in panel Bottom of form Setup gives <prefix>.Dlg.Setup.Bottom.Ok, while a null control or the
  // form itself adds nothing.
  for (const widgets::TControl* c = control; c != nullptr && c != this; c = c->Parent())
    path = "." + TopicPart(*c) + path;
  return HostClient().ClientAPI().HelpPrefix(OwnModuleName()) + ".Dlg." + Name() + path;
}

void TFormWithHelp::ShowHelpOn(const widgets::TControl* control) const {
  const std::string document = HostClient().ClientAPI().HelpDocument(HelpTopic(control));
  // An empty document means there is no help, so nothing is opened.
  if (!document.empty()) platform::ShellOpen(document);
}

void TFormWithHelp::RequestHelp(const widgets::TControl* control) {
  if (!FHandleHelp || FIgnoreWhatsThis) return;
  ShowHelpOn(control != nullptr ? control : this);
}

void TFormWithHelp::DoKeyDown(int& key, unsigned shift) {
  if (key == widgets::keys::F1 && FHandleHelp) {
    // F1 with modifiers is offered to the host as a shortcut, and an unclaimed one falls through
    // to the base handling. Setting key to 0 keeps the base from seeing a handled key.
    const unsigned modifiers = shift & (widgets::ssShift | widgets::ssCtrl | widgets::ssAlt);
    if (modifiers != 0) {
      const TGUIManager gui = HostGUIManager();
      if (gui.IsShortcutKey(key, (shift & widgets::ssAlt) != 0, (shift & widgets::ssCtrl) != 0,
                            (shift & widgets::ssShift) != 0)) {
        gui.RunShortcut();
        key = 0;
        return;
      }
    } else {
      ShowHelpOn(ActiveControl() != nullptr ? ActiveControl() : this);
      key = 0;
      return;
    }
  }
  widgets::TForm::DoKeyDown(key, shift);
}

bool TFormWithHelp::Automate(std::string_view verb, std::string_view argument) {
  if (verb != "help") return widgets::TForm::Automate(verb, argument);
  widgets::TControl* control = this;
  if (!argument.empty()) {
    control = FindControl(argument);
    // An unknown control name throws, and an empty argument means the form itself. Answers true
    // even when RequestHelp skips.
    if (control == nullptr) throw std::invalid_argument("no control " + std::string(argument));
  }
  RequestHelp(control);
  return true;
}

// ---- TServerPanelForm ----

TServerPanelForm::TServerPanelForm(std::string name) : TServerViewForm(std::move(name)) {
  // The timer handler is created disabled and calls TimerEvent with its id; TimerEvent is empty
  // here.
  FTimerHandler = TTimerHandler::Create([this](std::uint32_t id) { TimerEvent(id); }, kTimerInterval, false);
}

TServerPanelForm::~TServerPanelForm() = default;

void TServerPanelForm::TimerEvent(std::uint32_t) {}

std::intptr_t TServerPanelForm::HolderWindow() const {
  // The holder's handle comes back as a 32-bit integer and is widened to intptr_t.
  return FParentWindowHolder.Call<std::int32_t>(ExternalFormHolderId::WindowHandle);
}

void TServerPanelForm::CaptionChanged() {
  if (!FParentWindowHolder.Assigned()) return;
  // The holder window's own text is set first, and then the holder is told that the caption
  // changed.
  platform::SendWindowMessage(HolderWindow(), platform::wm::SetText, 0,
                              reinterpret_cast<std::intptr_t>(Caption().c_str()));
  FParentWindowHolder.Call(ExternalFormHolderId::CaptionChanged);
}

bool TServerPanelForm::EraseBackground() {
  // Without a holder this answers false, so PaintSelf paints the form itself.
  if (!FParentWindowHolder.Assigned()) return false;
  platform::SendWindowMessage(HolderWindow(), platform::wm::EraseBackground);
  return true;
}

void TServerPanelForm::PaintSelf(widgets::TCanvas& canvas) {
  if (EraseBackground()) return;  // the holder's background shows through
  TServerViewForm::PaintSelf(canvas);
}

// ---- TServerDialog ----

TServerDialog::TServerDialog(std::string name, bool sizeable)
    : TFormWithHelp(std::move(name)), FSizeableDialog(sizeable), FOwnerWindow(HostClient().MainWindowHandle()) {
  SetFormBorderStyle(widgets::TFormBorderStyle::Dialog);
  SetColor(widgets::colors::BtnFace);
}

void TServerDialog::CentreOnActiveMonitor() {
  const platform::TScreenArea area = platform::ActiveMonitorWorkArea();
  // For example, a 1920-wide area at left 0 and a 400-wide form give a left of (1920 - 400) / 2 =
  // 760.
  SetBounds(area.Left + (area.Width - Width()) / 2, area.Top + (area.Height - Height()) / 2, Width(), Height());
}

void TServerDialog::VisibleChanged() {
  // FPlaced limits centring to the first showing, so later showings keep their position.
  if (Visible() && !FPlaced) {
    CentreOnActiveMonitor();
    FPlaced = true;
  }
  TFormWithHelp::VisibleChanged();
}

int TServerDialog::ShowModal() { return widgets::TForm::ShowModal([] { platform::ProcessMessages(); }); }
