// The plug-in's own forms as the host shows them: forms with help, forms that a server view or
// panel embeds, and modal dialogs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/ComPtr.h"
#include "host/HostObject.h"
#include "host/TimerHandler.h"
#include "widgets/Form.h"

// A form whose F1 key and help requests go to the host's help: F1 with Shift, Ctrl or Alt is
// offered to the host's shortcuts; plain F1, or a help request on a control, opens the host's
// help document of that control's topic ("<prefix>.Dlg.<form>.<parent>.<control>").
class TFormWithHelp : public widgets::TForm {
 public:
  explicit TFormWithHelp(std::string name);
  std::string_view ClassName() const override { return "TFormWithHelp"; }

  // The help topic of a control on this form (the form's own with none).
  std::string HelpTopic(const widgets::TControl* control) const;
  // A person asks for help on a control (the form itself with none); ignored with
  // FIgnoreWhatsThis or without FHandleHelp.
  void RequestHelp(const widgets::TControl* control);

  // Adds "help [CONTROL]": a help request on that control (the form without one).
  bool Automate(std::string_view verb, std::string_view argument) override;

  bool FIgnoreWhatsThis = false;
  bool FHandleHelp = true;

 protected:
  void DoKeyDown(int& key, unsigned shift) override;

 private:
  void ShowHelpOn(const widgets::TControl* control) const;
};

// A form a server view embeds in a host window.
class TServerViewForm : public TFormWithHelp {
 public:
  using TFormWithHelp::TFormWithHelp;
  std::string_view ClassName() const override { return "TServerViewForm"; }
};

// A form a panel view embeds in one of the host's panels. It has a 500 ms timer (made
// disabled) whose ticks run TimerEvent; its caption goes to the holder's window and it lets the
// holder erase its background.
class TServerPanelForm : public TServerViewForm {
 public:
  static constexpr std::int32_t kTimerInterval = 500;

  explicit TServerPanelForm(std::string name);
  ~TServerPanelForm() override;
  std::string_view ClassName() const override { return "TServerPanelForm"; }

  // The host's window holder this form sits in (none until the view is given one).
  const THostObject& ParentWindowHolder() const { return FParentWindowHolder; }
  void SetParentWindowHolder(TComPtr<IDispatch> holder) { FParentWindowHolder = THostObject(std::move(holder)); }
  const std::string& PanelName() const { return FPanelName; }
  void SetPanelName(std::string name) { FPanelName = std::move(name); }
  TTimerHandler& Timer() const { return *FTimerHandler; }

  // Erasing the background: with a holder its window erases it and the answer is true.
  bool EraseBackground();

 protected:
  // One tick of the panel's timer.
  virtual void TimerEvent(std::uint32_t timerId);
  void CaptionChanged() override;
  void PaintSelf(widgets::TCanvas& canvas) override;

 private:
  std::intptr_t HolderWindow() const;

  THostObject FParentWindowHolder;
  std::string FPanelName;
  std::unique_ptr<TTimerHandler> FTimerHandler;
};

// A modal dialog owned by the host's main window. ShowModal pumps the host's message loop until
// a result is set; the person's actions arrive through the pump. The first time it is shown it
// is centred on the work area of the monitor that holds the active window; later showings leave
// it where it is.
class TServerDialog : public TFormWithHelp {
 public:
  explicit TServerDialog(std::string name, bool sizeable = false);
  std::string_view ClassName() const override { return "TServerDialog"; }

  int ShowModal();
  // The host's main window, which owns the dialog (0 outside a host).
  std::int32_t OwnerWindow() const { return FOwnerWindow; }
  // A dialog designed as sizeable keeps a resizing frame around its dialog border.
  bool ResizingFrame() const { return FSizeableDialog; }

  bool FSizeableDialog = false;

 protected:
  void VisibleChanged() override;

 private:
  void CentreOnActiveMonitor();

  std::int32_t FOwnerWindow = 0;
  bool FPlaced = false;
};
