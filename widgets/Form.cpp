/*
 * Implements the top-level form: the border style sets the frame and caption-bar sizes, and the
 * client area is derived from them. Keys go through the preview handler, then the active control,
 * then the dialog keys, and any handler stops a key by setting it to 0. Each show registers the
 * form with the hosting desktop and each hide withdraws it. ShowModal returns only once
 * ModalResult is set or the form is hidden, so Close and result-setting buttons end a modal run.
 */
#include "widgets/Form.h"

#include <algorithm>

#include "widgets/Automation.h"

namespace widgets {

TForm::TForm(std::string name) : TControl(nullptr, std::move(name)) {
  // Forms start hidden; the first Show publishes them through VisibleChanged.
  SetVisible(false);
  SetFont(TFont{});
  SetColor(colors::BtnFace);
}

TForm::~TForm() {
  // Only a published form is withdrawn, so a form never shown leaves the desktop untouched.
  if (FPublished) WithdrawFormWindow(*this);
  FActiveControl = nullptr;
  FDefaultButton = nullptr;
  FCancelButton = nullptr;
}

void TForm::SetFormBorderStyle(TFormBorderStyle style) {
  // The client size is read before the style changes so the outer size can be refitted around it:
  // a 300x200 client under Sizeable (frame 8, bar 23) is 316x239 outside, and after a switch to
  // None the form becomes 300x200.
  const int width = ClientWidth();
  const int height = ClientHeight();
  FFormBorderStyle = style;
  SetClientSize(width, height);
}

int TForm::FrameWidth() const {
  switch (FFormBorderStyle) {
    case TFormBorderStyle::None: return 0;
    case TFormBorderStyle::Single:
    case TFormBorderStyle::Dialog: return 3;
    case TFormBorderStyle::Sizeable:
    case TFormBorderStyle::SizeToolWin: return 8;
  }
  // Reached only by a value outside the enumerators.
  return 0;
}

int TForm::CaptionBarHeight() const {
  switch (FFormBorderStyle) {
    case TFormBorderStyle::None: return 0;
    case TFormBorderStyle::SizeToolWin: return 17;
    default: return 23;
  }
}

TPoint TForm::ClientOrigin() const { return {FrameWidth(), FrameWidth() + CaptionBarHeight()}; }

// Clamped at 0, so a form smaller than its frame reports an empty client area.
int TForm::ClientWidth() const { return std::max(0, Width() - 2 * FrameWidth()); }
int TForm::ClientHeight() const { return std::max(0, Height() - 2 * FrameWidth() - CaptionBarHeight()); }

void TForm::SetClientSize(int width, int height) {
  SetBounds(Left(), Top(), width + 2 * FrameWidth(), height + 2 * FrameWidth() + CaptionBarHeight());
}

TRect TForm::ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }

void TForm::SetActiveControl(TControl* control) {
  // Both the old and the new control repaint so the focus mark moves; setting the same control
  // again does nothing.
  if (control == FActiveControl) return;
  if (FActiveControl != nullptr) FActiveControl->Invalidate();
  FActiveControl = control;
  if (control != nullptr) control->Invalidate();
}

void TForm::SelectNext(bool forward) {
  std::vector<TControl*> stops = TabOrderList(*this);
  // Only controls that can take the focus count as stops, and the search wraps at either end.
  stops.erase(std::remove_if(stops.begin(), stops.end(), [](TControl* c) { return !c->CanFocus(); }), stops.end());
  if (stops.empty()) return;
  auto it = std::find(stops.begin(), stops.end(), FActiveControl);
  // An active control outside the stops starts at the first stop going forward and the last going
  // back. Adding size before subtracting keeps the unsigned index from wrapping: with 3 stops and
  // the first active, going back gives (0 + 3 - 1) % 3 = 2.
  std::size_t index;
  if (it == stops.end())
    index = forward ? 0 : stops.size() - 1;
  else if (forward)
    index = (static_cast<std::size_t>(it - stops.begin()) + 1) % stops.size();
  else
    index = (static_cast<std::size_t>(it - stops.begin()) + stops.size() - 1) % stops.size();
  SetActiveControl(stops[index]);
}

void TForm::PressKey(int key, unsigned shift) {
  // Keys sent to a form that is not showing are dropped.
  if (!Showing()) return;
  if (KeyPreview) {
    if (OnKeyDown) OnKeyDown(*this, key, shift);
    if (key == 0) return;
  }
  // The form itself as active control is skipped here, since DoKeyDown below serves the form.
  if (FActiveControl != nullptr && FActiveControl != this) {
    FActiveControl->KeyDown(key, shift);
    if (key == 0) return;
  }
  DoKeyDown(key, shift);
}

void TForm::DoKeyDown(int& key, unsigned shift) {
  switch (key) {
    case keys::Tab:
      // Shift+Tab moves backward.
      SelectNext((shift & ssShift) == 0);
      key = 0;
      return;
    case keys::Enter:
      if (FDefaultButton != nullptr) {
        FDefaultButton->Click();
        key = 0;
        return;
      }
      break;
    case keys::Escape:
      if (FCancelButton != nullptr) {
        FCancelButton->Click();
        key = 0;
        return;
      }
      break;
    default:
      break;
  }
  // With KeyPreview the handler already ran in PressKey, so here it runs only without it.
  if (!KeyPreview && OnKeyDown) OnKeyDown(*this, key, shift);
}

void TForm::VisibleChanged() {
  if (Visible()) {
    FPublished = true;
    PublishFormWindow(*this);
    if (OnShow) OnShow(*this);
  } else {
    if (FPublished) WithdrawFormWindow(*this);
    FPublished = false;
    if (OnHide) OnHide(*this);
  }
}

void TForm::CaptionChanged() {
  if (FPublished) PublishFormWindow(*this);
}

int TForm::ShowModal(const std::function<void()>& pump) {
  FModalResult = mrNone;
  FModal = true;
  if (Visible()) PublishFormWindow(*this);  // the desktop learns it is modal now
  Show();
  while (FModalResult == mrNone && Visible()) pump();
  // A form hidden without a result ends as cancelled.
  if (FModalResult == mrNone) FModalResult = mrCancel;
  FModal = false;
  Hide();
  return FModalResult;
}

void TForm::Close() {
  bool canClose = true;
  // A handler sets canClose to false to refuse, and then nothing else happens.
  if (OnCloseQuery) OnCloseQuery(*this, canClose);
  if (!canClose) return;
  if (OnClose) OnClose(*this);
  // A modal form is not hidden here: setting the result ends the ShowModal loop, which hides it. A
  // result already set is kept.
  if (FModal) {
    if (FModalResult == mrNone) FModalResult = mrCancel;
  } else {
    Hide();
  }
}

void TForm::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  // A borderless form paints only its colour; the others add a shadow frame and a white caption
  // bar with the caption 8 px in.
  if (FFormBorderStyle == TFormBorderStyle::None) return;
  const int frame = FrameWidth();
  canvas.FrameRect({0, 0, Width(), Height()}, colors::BtnShadow);
  const TRect bar{frame, frame, std::max(0, Width() - 2 * frame), CaptionBarHeight()};
  canvas.FillRect(bar, colors::White);
  TFont captionFont = Font();
  captionFont.PixelSize = 12;
  captionFont.Color = colors::Black;
  canvas.Text({bar.Left + 8, bar.Top, std::max(0, bar.Width - 8), bar.Height}, Caption(), captionFont);
}

}  // namespace widgets
