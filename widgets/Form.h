// TForm: a top-level control — a window with a caption, a border and a client area, which
// may run modally. A form has no parent control; it may sit in a foreign window (a host window
// given by its handle, SetParentWindow).
//
// ShowModal shows the form and runs the message pump it is given until ModalResult is set (a
// button with a ModalResult, Close, or a handler); the person's actions arrive through that pump.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "widgets/Control.h"

namespace widgets {

enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };
enum class TFormBorderStyle { None, Single, Sizeable, Dialog, SizeToolWin };

class TForm : public TControl {
 public:
  explicit TForm(std::string name);
  ~TForm() override;
  std::string_view ClassName() const override { return "TForm"; }

  TFormBorderStyle FormBorderStyle() const { return FFormBorderStyle; }
  void SetFormBorderStyle(TFormBorderStyle style);
  // The client area's size; the outer size adds the frame and the caption bar of the border style.
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientSize(int width, int height);
  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  // Frame widths of the border style: left/right/bottom, and top including the caption bar.
  int FrameWidth() const;
  int CaptionBarHeight() const;

  // The foreign window this form sits in (0 = none).
  std::intptr_t ParentWindow() const { return FParentWindow; }
  void SetParentWindow(std::intptr_t window) { FParentWindow = window; }

  TControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TControl* control);
  // Focuses the next (or previous) control in tab order after the active one.
  void SelectNext(bool forward);

  // Form keyboard: with KeyPreview the form's OnKeyDown sees keys first. Enter clicks the
  // default button, Escape the cancel button, Tab moves the focus.
  bool KeyPreview = false;
  void SetDefaultButton(TControl* button) { FDefaultButton = button; }
  void SetCancelButton(TControl* button) { FCancelButton = button; }
  TControl* DefaultButton() const { return FDefaultButton; }
  TControl* CancelButton() const { return FCancelButton; }
  // Sends a key to the active control (or the form), with preview and the dialog keys.
  void PressKey(int key, unsigned shift = 0);

  // ---- Modal run ----
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int result) { FModalResult = result; }
  bool Modal() const { return FModal; }
  // Shows the form and pumps until ModalResult is not mrNone (or the form is hidden); returns it.
  // `pump` is the message loop (the host's); it must eventually deliver a result.
  int ShowModal(const std::function<void()>& pump);
  // Asks the form to close: OnCloseQuery may refuse; a modal form gets mrCancel unless a result
  // is set, a modeless one is hidden.
  void Close();

  std::function<void(TForm&)> OnShow;
  std::function<void(TForm&)> OnHide;
  std::function<void(TForm&, bool& canClose)> OnCloseQuery;
  std::function<void(TForm&)> OnClose;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void VisibleChanged() override;
  void CaptionChanged() override;
  void DoKeyDown(int& key, unsigned shift) override;

 private:
  TFormBorderStyle FFormBorderStyle = TFormBorderStyle::Sizeable;
  std::intptr_t FParentWindow = 0;
  TControl* FActiveControl = nullptr;
  TControl* FDefaultButton = nullptr;
  TControl* FCancelButton = nullptr;
  int FModalResult = mrNone;
  bool FModal = false;
  bool FPublished = false;  // registered with the hosting desktop as a showing window
};

}  // namespace widgets
