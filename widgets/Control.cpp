/*
 * Keeps each control's place in a parent-owned tree and everything that walks that tree: layout,
 * inherited font and colour, visibility and enablement, focus, painting, input gating, tab order
 * and text automation. Children are raw pointers owned by the parent, and AddChild and RemoveChild
 * are where the two-way parent link changes; both notify ChildAdded or ChildRemoved and relay out
 * aligned children. A size change flows from SetBounds to AnchorChildren and then Realign, which
 * calls SetBounds on each aligned child and so cascades down the tree. Window handles live in one
 * process-wide table, filled lazily by Handle and emptied by DestroyHandle.
 */
#include "widgets/Control.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

#include "widgets/Form.h"

namespace widgets {
namespace {

// Handle-to-control map shared by every control. It is a function-local static, so it exists
// before the first Handle call whatever the order of static initialisation.
std::map<std::intptr_t, TControl*>& HandleTable() {
  static std::map<std::intptr_t, TControl*> table;
  return table;
}

// Hands out handles in steps of 4 from 0x10000, so the first is 0x10004 and none is 0, the value
// FHandle uses for no handle; numbers are never reused.
std::intptr_t NextHandle() {
  static std::intptr_t next = 0x10000;
  return next += 4;
}

}  // namespace

// Attaching through AddChild here lets the parent's ChildAdded override run, since the parent is
// already fully built.
TControl::TControl(TControl* parent, std::string name) : FName(std::move(name)) {
  if (parent != nullptr) parent->AddChild(this);
}

TControl::~TControl() {
  // Clearing the form's active control first keeps the form from pointing at a dead control. Each
  // child's destructor removes it from FChildren through RemoveChild, so deleting back() shrinks
  // the vector and the loop ends, newest child first.
  if (TForm* form = OwnerForm(); form != nullptr && form != this && form->ActiveControl() == this)
    form->SetActiveControl(nullptr);
  while (!FChildren.empty()) delete FChildren.back();
  // The children are gone by now, so this releases only this control's own handle, before it
  // leaves its parent.
  DestroyHandle();
  if (FParent != nullptr) FParent->RemoveChild(this);
}

// Appending makes creation order the paint and alignment order; an aligned child triggers a
// relayout at once.
void TControl::AddChild(TControl* child) {
  FChildren.push_back(child);
  child->FParent = this;
  ChildAdded(*child);
  if (child->FAlign != TAlign::None) Realign();
}

void TControl::RemoveChild(TControl* child) {
  const auto it = std::find(FChildren.begin(), FChildren.end(), child);
  // A control that is not a child is ignored, so a second removal does nothing.
  if (it == FChildren.end()) return;
  FChildren.erase(it);
  child->FParent = nullptr;
  ChildRemoved(*child);
  if (child->FAlign != TAlign::None) Realign();
}

void TControl::SetParent(TControl* parent) {
  if (parent == FParent) return;
  // Walks up from the new parent; finding this control there would make a cycle, so it throws
  // before anything has changed. Passing nullptr just detaches.
  for (TControl* p = parent; p != nullptr; p = p->FParent)
    if (p == this) throw std::logic_error("a control cannot be its own parent");
  if (FParent != nullptr) FParent->RemoveChild(this);
  if (parent != nullptr) parent->AddChild(this);
}

TControl* TControl::FindControl(std::string_view name) {
  // Pre-order depth-first search: this control, then each child's whole subtree in creation order,
  // so with duplicate names the earliest match wins.
  if (FName == name) return this;
  for (TControl* child : FChildren)
    if (TControl* found = child->FindControl(name)) return found;
  return nullptr;
}

TForm* TControl::OwnerForm() {
  // Walks upward, so a control inside a form nested in another form gets the inner form.
  for (TControl* c = this; c != nullptr; c = c->FParent)
    if (auto* form = dynamic_cast<TForm*>(c)) return form;
  return nullptr;
}

// ---- Geometry ----

void TControl::SetBounds(int left, int top, int width, int height) {
  // Negative sizes clamp to 0; an unchanged rectangle returns with no hook or event.
  const TRect next{left, top, std::max(0, width), std::max(0, height)};
  if (next == FBounds) return;
  const TRect old = FBounds;
  // Taken before FBounds changes because ClientRect is computed from the current size.
  const TRect oldClient = ClientRect();
  FBounds = next;
  // Runs on moves as well as resizes; an override may call SetBounds again (TSplitter does),
  // re-entering this method with the corrected size.
  BoundsChanged(old);
  // A pure move leaves the children and layout alone; only a size change anchors, realigns and
  // raises OnResize.
  if (old.Width != next.Width || old.Height != next.Height) {
    AnchorChildren(oldClient);
    Realign();
    if (OnResize) OnResize(*this);
  }
}

void TControl::BoundsChanged(const TRect&) {}

TRect TControl::ClientRect() const {
  const int border = FBorderStyle == TBorderStyle::Single ? 1 : 0;
  return TRect{0, 0, Width(), Height()}.Inflated(border);
}

TPoint TControl::ScreenOrigin() const {
  TPoint p;
  // Adds each link's Left/Top plus its parent's client origin, up to the top-level control, whose
  // own Left/Top is left out. Example: a button at (10,5) in a panel at (20,30) with client origin
  // (0,0), on a form with client origin (4,24), gives (10+20+4, 5+30+24) = (34,59).
  for (const TControl* c = this; c != nullptr && c->FParent != nullptr; c = c->FParent) {
    const TPoint origin = c->FParent->ClientOrigin();
    p.X += c->Left() + origin.X;
    p.Y += c->Top() + origin.Y;
  }
  return p;
}

void TControl::SetAlign(TAlign align) {
  if (align == FAlign) return;
  FAlign = align;
  // The parent lays out again because alignment is applied by the parent to its children.
  if (FParent != nullptr) FParent->Realign();
}

void TControl::SetBorderStyle(TBorderStyle style) {
  FBorderStyle = style;
  Realign();
}

void TControl::AnchorChildren(const TRect& oldClient) {
  const TRect client = ClientRect();
  const int dw = client.Width - oldClient.Width;
  const int dh = client.Height - oldClient.Height;
  // Works from the change in client size, not in bounds.
  if (dw == 0 && dh == 0) return;
  for (TControl* child : FChildren) {
    // Aligned children are skipped since Realign places them. Example: the client widens by 50; a
    // left and right anchored child grows 50 wider, a right-only child moves 50 right, and a child
    // with the default left and top anchors stays put.
    if (child->FAlign != TAlign::None) continue;
    TRect r = child->FBounds;
    const unsigned a = child->FAnchors;
    if ((a & akRight) != 0) {
      if ((a & akLeft) != 0) r.Width += dw; else r.Left += dw;
    }
    if ((a & akBottom) != 0) {
      if ((a & akTop) != 0) r.Height += dh; else r.Top += dh;
    }
    child->SetBounds(r);
  }
}

void TControl::Realign() {
  // Stops this control's layout from re-entering itself while it runs, for instance from a child's
  // OnResize or BoundsChanged handler that calls back here.
  if (FAligning) return;
  FAligning = true;
  // Each alignment class in turn carves its slice off the free rectangle; within a class children
  // go in creation order and hidden ones take no space. Example: client (0,0,200,100); a Top child
  // 20 high gets (0,0,200,20), leaving (0,20,200,80); a Left child 50 wide gets (0,20,50,80),
  // leaving (50,20,150,80) for a Client child.
  TRect free = ClientRect();
  const TAlign order[] = {TAlign::Top, TAlign::Bottom, TAlign::Left, TAlign::Right, TAlign::Client};
  for (const TAlign align : order) {
    for (TControl* child : FChildren) {
      if (child->FAlign != align || !child->FVisible) continue;
      switch (align) {
        case TAlign::Top:
          child->SetBounds(free.Left, free.Top, free.Width, child->Height());
          free.Top += child->Height();
          // Height clamps at 0 while Top still advances, so children past an overfilled area get
          // zero-height slots.
          free.Height = std::max(0, free.Height - child->Height());
          break;
        case TAlign::Bottom:
          child->SetBounds(free.Left, free.Bottom() - child->Height(), free.Width, child->Height());
          free.Height = std::max(0, free.Height - child->Height());
          break;
        case TAlign::Left:
          child->SetBounds(free.Left, free.Top, child->Width(), free.Height);
          free.Left += child->Width();
          free.Width = std::max(0, free.Width - child->Width());
          break;
        case TAlign::Right:
          child->SetBounds(free.Right() - child->Width(), free.Top, child->Width(), free.Height);
          free.Width = std::max(0, free.Width - child->Width());
          break;
        case TAlign::Client:
          child->SetBounds(free);
          break;
        case TAlign::None:
          break;
      }
    }
  }
  FAligning = false;
}

// ---- Appearance and state ----

void TControl::SetCaption(std::string caption) {
  if (caption == FCaption) return;
  FCaption = std::move(caption);
  CaptionChanged();
  Invalidate();
}

const TFont& TControl::Font() const {
  // Walks up to the first control that set its own font, or to the root, whose FFont is used even
  // if never set.
  if (FOwnFont || FParent == nullptr) return FFont;
  return FParent->Font();
}

void TControl::SetFont(const TFont& font) {
  FFont = font;
  FOwnFont = true;
  FontChanged();
  Invalidate();
}

TColor TControl::Color() const {
  // Inherited the same way as Font.
  if (FOwnColor || FParent == nullptr) return FColor;
  return FParent->Color();
}

void TControl::SetColor(TColor color) {
  FColor = color;
  FOwnColor = true;
  Invalidate();
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  if (!visible) {
    // Hiding clears focus when the active control is this control or any of its descendants, found
    // by walking up from the active control.
    if (TForm* form = OwnerForm(); form != nullptr && form != this) {
      for (TControl* c = form->ActiveControl(); c != nullptr; c = c->FParent)
        if (c == this) {
          form->SetActiveControl(nullptr);
          break;
        }
    }
  }
  VisibleChanged();
  if (FParent != nullptr && FAlign != TAlign::None) FParent->Realign();
  Invalidate();
}

bool TControl::Showing() const {
  // A control with Visible set still does not show when any ancestor is hidden.
  for (const TControl* c = this; c != nullptr; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  EnabledChanged();
  Invalidate();
}

bool TControl::EffectivelyEnabled() const {
  for (const TControl* c = this; c != nullptr; c = c->FParent)
    if (!c->FEnabled) return false;
  return true;
}

// ---- Window handle ----

std::intptr_t TControl::Handle() {
  // Created lazily on first request and registered before CreateHandleHook, so the hook can
  // already find this control through FromHandle.
  if (FHandle == 0) {
    FHandle = NextHandle();
    HandleTable()[FHandle] = this;
    CreateHandleHook();
  }
  return FHandle;
}

void TControl::DestroyHandle() {
  // Children's handles go first, even when this control never had one; the hook runs while the
  // handle is still registered.
  for (TControl* child : FChildren) child->DestroyHandle();
  if (FHandle == 0) return;
  DestroyHandleHook();
  HandleTable().erase(FHandle);
  FHandle = 0;
}

TControl* TControl::FromHandle(std::intptr_t handle) {
  const auto it = HandleTable().find(handle);
  return it == HandleTable().end() ? nullptr : it->second;
}

// ---- Focus ----

bool TControl::CanFocus() const { return Showing() && EffectivelyEnabled(); }

void TControl::SetFocus() {
  TForm* form = OwnerForm();
  // Does nothing off a form or when hidden or disabled anywhere up the chain; a form focusing
  // itself clears the active control.
  if (form == nullptr || !CanFocus()) return;
  form->SetActiveControl(this == form ? nullptr : this);
}

bool TControl::Focused() {
  TForm* form = OwnerForm();
  return form != nullptr && form->ActiveControl() == this;
}

// ---- Painting ----

void TControl::PaintTree(TCanvas& canvas, TPoint at) {
  // A hidden control skips its whole subtree. Children paint after PaintSelf and inside this
  // control's Begin/EndControl, so they draw over it and are clipped to it; each offset is the
  // client origin plus the child's Left/Top.
  if (!FVisible) return;
  canvas.BeginControl(*this, at);
  PaintSelf(canvas);
  const TPoint origin = ClientOrigin();
  for (TControl* child : FChildren) child->PaintTree(canvas, {origin.X + child->Left(), origin.Y + child->Top()});
  canvas.EndControl();
}

void TControl::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  PaintBorder(canvas);
}

void TControl::PaintBorder(TCanvas& canvas) {
  if (FBorderStyle == TBorderStyle::Single) canvas.FrameRect({0, 0, Width(), Height()}, colors::BtnShadow);
}

// ---- Input ----

void TControl::Click() {
  // Each public input method drops the call unless the control is showing and enabled up the
  // chain, then runs the overridable Do method, which raises the matching event.
  if (AcceptsInput()) DoClick();
}
void TControl::DoubleClick() {
  if (AcceptsInput()) DoDoubleClick();
}
void TControl::MouseDown(TMouseButton button, unsigned shift, int x, int y) {
  if (AcceptsInput()) DoMouseDown(button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, unsigned shift, int x, int y) {
  if (AcceptsInput()) DoMouseUp(button, shift, x, y);
}
void TControl::MouseMove(unsigned shift, int x, int y) {
  if (AcceptsInput()) DoMouseMove(shift, x, y);
}
void TControl::KeyDown(int& key, unsigned shift) {
  if (AcceptsInput()) DoKeyDown(key, shift);
}
void TControl::KeyPress(char& ch) {
  if (AcceptsInput()) DoKeyPress(ch);
}

void TControl::DoClick() {
  if (OnClick) OnClick(*this);
}
void TControl::DoDoubleClick() {
  if (OnDblClick) OnDblClick(*this);
}
void TControl::DoMouseDown(TMouseButton button, unsigned shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}
void TControl::DoMouseUp(TMouseButton button, unsigned shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}
// The base does nothing on moves and has no move event.
void TControl::DoMouseMove(unsigned, int, int) {}
void TControl::DoKeyDown(int& key, unsigned shift) {
  if (OnKeyDown) OnKeyDown(*this, key, shift);
}
void TControl::DoKeyPress(char& ch) {
  if (OnKeyPress) OnKeyPress(*this, ch);
}

// ---- Tab order ----

namespace {
void CollectTabStops(TControl& control, std::vector<TControl*>& out) {
  // Sorts a copy so the tree's order is untouched; stable_sort keeps creation order among equal
  // TabOrder values. A hidden child is skipped with its subtree, a disabled one is still listed,
  // and a control precedes its own descendants whether or not it is a tab stop.
  std::vector<TControl*> children = control.Children();
  std::stable_sort(children.begin(), children.end(),
                   [](const TControl* a, const TControl* b) { return a->TabOrder() < b->TabOrder(); });
  for (TControl* child : children) {
    if (!child->Visible()) continue;
    if (child->TabStop()) out.push_back(child);
    CollectTabStops(*child, out);
  }
}
}  // namespace

std::vector<TControl*> TabOrderList(TControl& root) {
  std::vector<TControl*> out;
  CollectTabStops(root, out);
  return out;
}

}  // namespace widgets

// ---- Automation ----

namespace widgets {
namespace {

// "CODE[+shift][+ctrl][+alt]" -> key code and shift state.
std::pair<int, unsigned> ParseKey(std::string_view text) {
  // Splits at the first '+' into the code and its modifiers. Example: "13+ctrl+shift" gives key 13
  // with ssCtrl|ssShift = 5; an empty modifier, as in "13++shift", throws.
  unsigned shift = 0;
  std::string_view code = text;
  const std::size_t plus = text.find('+');
  if (plus != std::string_view::npos) {
    code = text.substr(0, plus);
    std::string_view rest = text.substr(plus + 1);
    while (!rest.empty()) {
      const std::size_t next = rest.find('+');
      const std::string_view flag = rest.substr(0, next);
      if (flag == "shift") shift |= ssShift;
      else if (flag == "ctrl") shift |= ssCtrl;
      else if (flag == "alt") shift |= ssAlt;
      else throw std::invalid_argument("unknown key modifier: " + std::string(flag));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
  }
  int key = 0;
  if (code.empty()) throw std::invalid_argument("a key code is missing");
  for (const char c : code) {
    // Only decimal digits are accepted, and the bound checked before each digit keeps the value
    // near a million at most, well inside int.
    if (c < '0' || c > '9' || key > 100000) throw std::invalid_argument("not a key code: " + std::string(code));
    key = key * 10 + (c - '0');
  }
  return {key, shift};
}

}  // namespace

// Answers false only for an unknown verb; a known verb counts as handled even when the gated input
// methods drop it for a hidden or disabled control.
bool TControl::Automate(std::string_view verb, std::string_view argument) {
  if (verb == "click") {
    Click();
  } else if (verb == "dblclick") {
    DoubleClick();
  } else if (verb == "focus") {
    SetFocus();
  } else if (verb == "key") {
    auto [key, shift] = ParseKey(argument);
    // A control on a form takes focus and the key goes through the form's PressKey; a form presses
    // it on itself; a control on no form gets KeyDown directly.
    if (TForm* form = OwnerForm(); form != nullptr && form != this) {
      SetFocus();
      form->PressKey(key, shift);
    } else if (form == this) {
      form->PressKey(key, shift);
    } else {
      KeyDown(key, shift);
    }
  } else {
    return false;
  }
  return true;
}

std::string TControl::DescribeState() const {
  // Example: a disabled control of class TButton named OK with caption OK gives: TButton OK
  // caption="OK" disabled.
  std::string line(ClassName());
  if (!FName.empty()) line += " " + FName;
  if (!FCaption.empty()) line += " caption=\"" + FCaption + "\"";
  if (!FVisible) line += " hidden";
  if (!FEnabled) line += " disabled";
  if (FReadOnly) line += " read-only";
  return line;
}

}  // namespace widgets
