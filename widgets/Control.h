// TControl: one node of a form's retained control tree.
//
// A control has its designed geometry (left, top, width, height in pixels relative to its
// parent, alignment and anchors), caption, font, colour, visible / enabled / read-only state,
// tab order, and children. A parent owns its children: a child is made with `new` on its parent
// (or `parent.Add<T>(...)`) and deleted with it; deleting a child removes it from its parent.
//
// Painting is owner-drawn: PaintTo brackets the control on the canvas, calls PaintSelf and then
// paints the visible children in creation order (later ones on top).
//
// Input is a call on the control that runs the same handlers a person's action would: Click,
// MouseDown / MouseUp, KeyDown, KeyPress. A hidden or disabled control ignores input. Tests and
// quillhost find controls by name (FindControl).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Canvas.h"
#include "widgets/Graphics.h"

namespace widgets {

class TForm;

enum class TAlign { None, Top, Bottom, Left, Right, Client };
enum TAnchor : unsigned { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
enum class TBorderStyle { None, Single };
enum class TMouseButton { Left, Right, Middle };
enum TShiftState : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// Virtual key codes, as Windows numbers them.
namespace keys {
constexpr int Back = 8, Tab = 9, Enter = 13, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35,
              Home = 36, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46, F1 = 112, F2 = 113, F4 = 115;
}

using TNotifyEvent = std::function<void(class TControl& sender)>;

class TControl {
 public:
  TControl(TControl* parent, std::string name);
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  // The class name as the widget library spells it ("TButton", "TCheckBox", ...).
  virtual std::string_view ClassName() const { return "TControl"; }

  template <class T, class... A>
  T& Add(A&&... args) {
    return *new T(this, std::forward<A>(args)...);
  }

  // ---- Tree ----
  const std::string& Name() const { return FName; }
  void SetName(std::string name) { FName = std::move(name); }
  TControl* Parent() const { return FParent; }
  // Moves the control (and ownership of it) to another parent; none detaches it (the caller
  // then owns it).
  void SetParent(TControl* parent);
  const std::vector<TControl*>& Children() const { return FChildren; }
  // The first control of this name in the subtree (this one included), compared exactly.
  TControl* FindControl(std::string_view name);
  template <class T>
  T* Find(std::string_view name) {
    return dynamic_cast<T*>(FindControl(name));
  }
  // The form this control sits on (itself for a form), or none.
  TForm* OwnerForm();

  // ---- Geometry ----
  int Left() const { return FBounds.Left; }
  int Top() const { return FBounds.Top; }
  int Width() const { return FBounds.Width; }
  int Height() const { return FBounds.Height; }
  const TRect& Bounds() const { return FBounds; }
  void SetBounds(int left, int top, int width, int height);
  void SetBounds(const TRect& r) { SetBounds(r.Left, r.Top, r.Width, r.Height); }
  void SetLeft(int v) { SetBounds(v, Top(), Width(), Height()); }
  void SetTop(int v) { SetBounds(Left(), v, Width(), Height()); }
  void SetWidth(int v) { SetBounds(Left(), Top(), v, Height()); }
  void SetHeight(int v) { SetBounds(Left(), Top(), Width(), v); }
  // Children's coordinates are relative to the client origin: the top-left of the client area
  // in the control's own coordinates (a form's frame and caption bar lie outside it).
  virtual TPoint ClientOrigin() const { return {}; }
  // The area children are laid out in, in the children's coordinates (inside the border).
  virtual TRect ClientRect() const;
  // The control's top-left relative to the top-left of the top-level control.
  TPoint ScreenOrigin() const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align);
  unsigned Anchors() const { return FAnchors; }
  void SetAnchors(unsigned anchors) { FAnchors = anchors; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle style);
  // Lays the aligned children out again in the client rectangle (top, bottom, left, right,
  // then client), and moves anchored children when the control's size changed.
  void Realign();

  // ---- Appearance ----
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption);
  // The font used: the control's own once set, else the parent's.
  const TFont& Font() const;
  void SetFont(const TFont& font);
  bool ParentFont() const { return !FOwnFont; }
  TColor Color() const;
  void SetColor(TColor color);
  const std::string& Hint() const { return FHint; }
  void SetHint(std::string hint) { FHint = std::move(hint); }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool show) { FShowHint = show; }
  std::intptr_t Tag() const { return FTag; }
  void SetTag(std::intptr_t tag) { FTag = tag; }

  // ---- State ----
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so are all its parents.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  // Enabled, and so are all its parents.
  bool EffectivelyEnabled() const;
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool readOnly) { FReadOnly = readOnly; }
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int order) { FTabOrder = order; }
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool tabStop) { FTabStop = tabStop; }

  // ---- Window handle ----
  // Controls get a window handle on first use, as windows do; the number is unique in the
  // process. Creating and destroying it call the hooks below.
  std::intptr_t Handle();
  bool HandleAllocated() const { return FHandle != 0; }
  void DestroyHandle();
  // The control with this window handle, or none.
  static TControl* FromHandle(std::intptr_t handle);

  // ---- Focus ----
  bool CanFocus() const;
  void SetFocus();
  bool Focused();

  // ---- Painting ----
  // Paints the control and its visible subtree with the control's top-left at the canvas origin.
  void PaintTo(TCanvas& canvas) { PaintTree(canvas, {}); }
  // Asks for a repaint (counted; the SVG canvas paints on demand, a window invalidates).
  void Invalidate() { ++FInvalidations; }
  int Invalidations() const { return FInvalidations; }

  // ---- Input (runs the handlers a person's action runs; ignored unless showing and enabled) ----
  void Click();
  void DoubleClick();
  void MouseDown(TMouseButton button, unsigned shift, int x, int y);
  void MouseUp(TMouseButton button, unsigned shift, int x, int y);
  void MouseMove(unsigned shift, int x, int y);
  // `key` may be cleared (set to 0) by a handler that took it.
  void KeyDown(int& key, unsigned shift);
  void KeyPress(char& ch);
  bool AcceptsInput() const { return Showing() && EffectivelyEnabled(); }

  // ---- Automation: a person's action given as text (tests, quillhost, the desktop) ----
  // Runs one action on this control: a verb and its argument ("click", "check on",
  // "text Hello", "choose Unspecified", ...). Answers false for a verb the control does not
  // know; throws std::invalid_argument for a bad argument. Each control kind handles its own
  // verbs and passes the others to its base; TControl knows "click", "dblclick", "focus" and
  // "key CODE[+shift][+ctrl][+alt]".
  virtual bool Automate(std::string_view verb, std::string_view argument);
  // One line on the control for a person reading a dump: class, name, caption, the states
  // that differ from the usual (hidden, disabled, read-only); kinds append their value.
  virtual std::string DescribeState() const;

  // Events, called after the control's own reaction.
  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TNotifyEvent OnResize;
  std::function<void(TControl&, TMouseButton, unsigned shift, int x, int y)> OnMouseDown;
  std::function<void(TControl&, TMouseButton, unsigned shift, int x, int y)> OnMouseUp;
  std::function<void(TControl&, int& key, unsigned shift)> OnKeyDown;
  std::function<void(TControl&, char& ch)> OnKeyPress;

 protected:
  // Draws the control itself in its own coordinates (0, 0, Width, Height).
  virtual void PaintSelf(TCanvas& canvas);
  // Draws the border of BorderStyle; PaintSelf of the base calls it after the background.
  void PaintBorder(TCanvas& canvas);
  virtual void DoClick();
  virtual void DoDoubleClick();
  virtual void DoMouseDown(TMouseButton button, unsigned shift, int x, int y);
  virtual void DoMouseUp(TMouseButton button, unsigned shift, int x, int y);
  virtual void DoMouseMove(unsigned shift, int x, int y);
  virtual void DoKeyDown(int& key, unsigned shift);
  virtual void DoKeyPress(char& ch);
  virtual void CaptionChanged() {}
  virtual void FontChanged() {}
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
  virtual void BoundsChanged(const TRect& old);
  virtual void CreateHandleHook() {}
  virtual void DestroyHandleHook() {}
  virtual void ChildAdded(TControl&) {}
  virtual void ChildRemoved(TControl&) {}

 private:
  void AddChild(TControl* child);
  void RemoveChild(TControl* child);
  void AnchorChildren(const TRect& oldClient);
  void PaintTree(TCanvas& canvas, TPoint at);

  std::string FName;
  TControl* FParent = nullptr;
  std::vector<TControl*> FChildren;
  TRect FBounds;
  TAlign FAlign = TAlign::None;
  unsigned FAnchors = akLeft | akTop;
  TBorderStyle FBorderStyle = TBorderStyle::None;
  std::string FCaption;
  TFont FFont;
  bool FOwnFont = false;
  TColor FColor = colors::BtnFace;
  bool FOwnColor = false;
  std::string FHint;
  bool FShowHint = false;
  std::intptr_t FTag = 0;
  bool FVisible = true;
  bool FEnabled = true;
  bool FReadOnly = false;
  int FTabOrder = 0;
  bool FTabStop = false;
  std::intptr_t FHandle = 0;
  int FInvalidations = 0;
  bool FAligning = false;
};

// The controls of `root`'s subtree that take focus by Tab, in tab order (siblings by TabOrder,
// then creation order; depth first).
std::vector<TControl*> TabOrderList(TControl& root);

}  // namespace widgets
