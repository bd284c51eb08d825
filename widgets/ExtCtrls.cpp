/*
 * Four composite widgets built on TControl's tree, input gating and painting. TSplitButton adds a
 * drop-down arrow region to a button; TLampCheckBox draws a checkbox as a round lamp;
 * TCollapsibleSection moves each child added to it into an inner panel that it can hide, shrinking
 * to its header; TSplitter resizes the sibling aligned next to it while dragged, then relays out
 * the parent. Each adds one Automate verb ("drop", "expand", "drag") and passes any other verb to
 * its base.
 */
#include "widgets/ExtCtrls.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/Text.h"
#include "widgets/Menus.h"

namespace widgets {
namespace {

// Fill of the collapsible section's header strip.
constexpr TColor HeaderFace = Rgb(225, 225, 225);

}  // namespace

// ---- TSplitButton ----

TSplitButton::TSplitButton(TControl* parent, std::string name) : TButton(parent, std::move(name)) {}

void TSplitButton::DropDown() {
  // Checked here because Automate calls this directly, outside the gated input path. The menu pops
  // up at the button's bottom-left, in button coordinates, before OnDropDownClick runs.
  if (!AcceptsInput()) return;
  if (FDropDownMenu != nullptr) FDropDownMenu->PopupAt(*this, 0, Height());
  if (OnDropDownClick) OnDropDownClick(*this);
}

void TSplitButton::DoMouseDown(TMouseButton button, unsigned shift, int x, int y) {
  // The base runs first, so OnMouseDown fires for every press; only a left press inside the arrow
  // also drops the menu.
  TButton::DoMouseDown(button, shift, x, y);
  if (button == TMouseButton::Left && ArrowRect().Contains({x, y})) DropDown();
}

bool TSplitButton::Automate(std::string_view verb, std::string_view argument) {
  if (verb != "drop") return TButton::Automate(verb, argument);
  DropDown();
  return true;
}

void TSplitButton::PaintSelf(TCanvas& canvas) {
  PaintButtonFace(canvas, {0, 0, Width() - ArrowWidth + 1, Height()}, false);
  const TRect arrow = ArrowRect();
  canvas.FillRect(arrow, Color());
  PaintEdge(canvas, arrow, true);
  // Grey when disabled anywhere up the chain. The three points make a downward triangle 7 pixels
  // wide and 3 high, centred in the arrow box.
  const TColor mark = EffectivelyEnabled() ? colors::WindowText : colors::GrayText;
  const int cx = arrow.Left + arrow.Width / 2;
  const int cy = arrow.Top + arrow.Height / 2;
  canvas.Polygon({{cx - 3, cy - 1}, {cx + 3, cy - 1}, {cx, cy + 2}}, mark, mark);
}

// ---- TLampCheckBox ----

TLampCheckBox::TLampCheckBox(TControl* parent, std::string name) : TCheckBox(parent, std::move(name)) {}

void TLampCheckBox::SetOnColor(TColor color) {
  FOnColor = color;
  Invalidate();
}

void TLampCheckBox::SetOffColor(TColor color) {
  FOffColor = color;
  Invalidate();
}

void TLampCheckBox::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  // Height less 2, held between 4 and 12: a height of 20 gives 12, a height of 5 gives 4. The lamp
  // sits 1 pixel from the left, centred vertically.
  const int diameter = std::max(4, std::min(Height() - 2, 12));
  const TRect lamp{1, (Height() - diameter) / 2, diameter, diameter};
  canvas.Ellipse(lamp, LampColor(), Rgb(32, 32, 32));
  if (Checked()) {
    // The glint of a lit lamp.
    const int glint = std::max(2, diameter / 4);
    canvas.Ellipse({lamp.Left + diameter / 4, lamp.Top + diameter / 4, glint, glint}, colors::White, colors::White);
  }
  TFont font = Font();
  if (!EffectivelyEnabled()) font.Color = colors::GrayText;
  // The caption starts 5 pixels right of the lamp; its width clamps at 0 on narrow controls.
  canvas.Text({diameter + 5, 0, std::max(0, Width() - diameter - 5), Height()}, DisplayCaption(Caption()), font);
}

// ---- TCollapsibleSection ----

TCollapsibleSection::TCollapsibleSection(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  // The panel is made while FContent is still null, so ChildAdded leaves it here; client alignment
  // fills the area under the header.
  FContent = new TPanel(this, "");
  FContent->SetBevelOuter(TBevel::None);
  FContent->SetShowCaption(false);
  FContent->SetAlign(TAlign::Client);
}

void TCollapsibleSection::ChildAdded(TControl& child) {
  // Every later child is moved into the content panel, so hiding the panel hides them all; the
  // null check keeps the panel itself in place during construction.
  if (FContent != nullptr && &child != FContent) child.SetParent(FContent);
}

int TCollapsibleSection::HeaderHeight() const { return TextHeight(Font()) + 8; }

TRect TCollapsibleSection::ClientRect() const {
  // Starts below the header, so the client-aligned content panel never covers it; the height
  // clamps at 0.
  const int header = HeaderHeight();
  return {0, header, Width(), std::max(0, Height() - header)};
}

void TCollapsibleSection::SetExpanded(bool expanded) {
  // Collapsing remembers the current height, hides the content and shrinks to the header;
  // expanding restores at least the header height. The parent realigns so aligned siblings take up
  // or give back the space. No events are raised here.
  if (expanded == FExpanded) return;
  FExpanded = expanded;
  if (expanded) {
    SetHeight(std::max(FExpandedHeight, HeaderHeight()));
    FContent->Show();
  } else {
    FExpandedHeight = Height();
    FContent->Hide();
    SetHeight(HeaderHeight());
  }
  if (Parent() != nullptr) Parent()->Realign();
  Invalidate();
}

void TCollapsibleSection::Toggle() {
  // Gated like input, and the only path raising OnExpanded or OnCollapsed, each after the state
  // has changed.
  if (!AcceptsInput()) return;
  SetExpanded(!FExpanded);
  if (FExpanded && OnExpanded) OnExpanded(*this);
  if (!FExpanded && OnCollapsed) OnCollapsed(*this);
}

void TCollapsibleSection::DoClick() {
  // A click anywhere on the section toggles it before OnClick runs.
  Toggle();
  TControl::DoClick();
}

bool TCollapsibleSection::Automate(std::string_view verb, std::string_view argument) {
  if (verb != "expand") return TControl::Automate(verb, argument);
  // Toggles only when the asked state differs, so an unchanged state raises no event; Toggle's
  // gate makes a hidden or disabled section ignore it.
  if (ParseOnOff(argument) != FExpanded) Toggle();
  return true;
}

std::string TCollapsibleSection::DescribeState() const {
  return TControl::DescribeState() + (FExpanded ? " expanded" : " collapsed");
}

void TCollapsibleSection::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  const int header = HeaderHeight();
  canvas.FillRect({0, 0, Width(), header}, HeaderFace);
  canvas.Line({0, header - 1}, {Width() - 1, header - 1}, colors::BtnShadow);
  // The expander: a boxed minus when expanded, a boxed plus when collapsed.
  const TRect box{5, (header - 9) / 2, 9, 9};
  // A 9-pixel box centred in the header; the horizontal bar is always drawn and the vertical one
  // only when collapsed, giving minus or plus.
  canvas.FillRect(box, colors::Window);
  canvas.FrameRect(box, colors::Gray);
  const int cy = box.Top + 4;
  const int cx = box.Left + 4;
  canvas.Line({box.Left + 2, cy}, {box.Left + 6, cy}, colors::Black);
  if (!FExpanded) canvas.Line({cx, box.Top + 2}, {cx, box.Top + 6}, colors::Black);
  TFont font = Font();
  font.Style |= fsBold;
  if (!EffectivelyEnabled()) font.Color = colors::GrayText;
  // Bold caption from 6 pixels right of the box to 8 pixels short of the right edge.
  canvas.Text({box.Right() + 6, 0, std::max(0, Width() - box.Right() - 8), header}, DisplayCaption(Caption()), font);
}

// ---- TSplitter ----

TSplitter::TSplitter(TControl* parent, std::string name) : TControl(parent, std::move(name)) {
  // Starts as a bar Thickness wide, aligned left.
  SetBounds(0, 0, Thickness, 100);
  SetAlign(TAlign::Left);
}

// SetHeight or SetWidth re-enters this hook once with the thickness already right, so it stops
// there; a bar neither Horizontal nor aligned left or right keeps its size.
void TSplitter::BoundsChanged(const TRect&) {
  // The bar keeps its thickness across the drag direction whichever way it is aligned.
  if (Horizontal() && Height() != Thickness) SetHeight(Thickness);
  else if ((Align() == TAlign::Left || Align() == TAlign::Right) && Width() != Thickness) SetWidth(Thickness);
}

TControl* TSplitter::Neighbour() const {
  // The neighbour is the visible sibling with the same alignment whose edge touches the splitter
  // on the side toward the parent's edge: for Left, the sibling whose right edge equals the
  // splitter's left. Realign stacks same-aligned siblings in creation order, so it is the one
  // stacked just before the splitter.
  if (Parent() == nullptr) return nullptr;
  for (TControl* sibling : Parent()->Children()) {
    if (sibling == this || !sibling->Visible() || sibling->Align() != Align()) continue;
    const TRect& r = sibling->Bounds();
    switch (Align()) {
      case TAlign::Left:
        if (r.Right() == Left()) return sibling;
        break;
      case TAlign::Right:
        if (r.Left == Left() + Width()) return sibling;
        break;
      case TAlign::Top:
        if (r.Bottom() == Top()) return sibling;
        break;
      case TAlign::Bottom:
        if (r.Top == Top() + Height()) return sibling;
        break;
      default:
        break;
    }
  }
  return nullptr;
}

void TSplitter::DoMouseDown(TMouseButton button, unsigned shift, int x, int y) {
  TControl::DoMouseDown(button, shift, x, y);
  TControl* neighbour = Neighbour();
  // A drag starts only on a left press with a neighbour present; the start position and the
  // neighbour's size now are the baseline for each move.
  if (button != TMouseButton::Left || neighbour == nullptr) return;
  FDragging = true;
  FStartPosition = ParentPosition(x, y);
  FStartSize = Horizontal() ? neighbour->Height() : neighbour->Width();
}

void TSplitter::DoMouseMove(unsigned shift, int x, int y) {
  TControl::DoMouseMove(shift, x, y);
  TControl* neighbour = Neighbour();
  if (!FDragging || neighbour == nullptr) return;
  int delta = ParentPosition(x, y) - FStartPosition;
  // For Right and Bottom bars the neighbour lies on the far side, so the sign flips to make moving
  // toward it shrink it.
  if (Align() == TAlign::Right || Align() == TAlign::Bottom) delta = -delta;
  // The neighbour keeps at least MinSize, and so does the space the splitter leaves behind it.
  const TRect client = Parent()->ClientRect();
  const int room = Horizontal() ? client.Height : client.Width;
  // Clamps to the range MinSize to room minus Thickness minus MinSize, MinSize winning when the
  // parent is too small. Example: a start size of 100 and a delta of 25 give 125 when inside that
  // range; Realign then moves the splitter beside the new size.
  const int size = std::max(MinSize, std::min(FStartSize + delta, room - Thickness - MinSize));
  if (Horizontal()) neighbour->SetHeight(size);
  else neighbour->SetWidth(size);
  Parent()->Realign();
}

void TSplitter::DoMouseUp(TMouseButton button, unsigned shift, int x, int y) {
  TControl::DoMouseUp(button, shift, x, y);
  // OnMoved fires only for a drag that started, not for every release.
  if (!FDragging) return;
  FDragging = false;
  if (OnMoved) OnMoved(*this);
}

void TSplitter::Drag(int dx, int dy) {
  // Replays a press at (1,1), one move and a release offset by (dx,dy) through the gated input
  // methods, so a hidden or disabled splitter ignores it.
  MouseDown(TMouseButton::Left, 0, 1, 1);
  MouseMove(0, 1 + dx, 1 + dy);
  MouseUp(TMouseButton::Left, 0, 1 + dx, 1 + dy);
}

bool TSplitter::Automate(std::string_view verb, std::string_view argument) {
  if (verb != "drag") return TControl::Automate(verb, argument);
  // Blanks are trimmed: "15" drags by (15,0), "-10, 5" by (-10,5); more than two parts or a
  // non-number throws.
  const std::vector<std::string_view> parts = text::Split(argument, ',');
  const auto dx = text::ParseInt(text::Trim(parts[0]));
  const auto dy = parts.size() > 1 ? text::ParseInt(text::Trim(parts[1])) : std::optional<std::int64_t>(0);
  if (!dx || !dy || parts.size() > 2) throw std::invalid_argument("expected DX[,DY]: " + std::string(argument));
  Drag(static_cast<int>(*dx), static_cast<int>(*dy));
  return true;
}

void TSplitter::PaintSelf(TCanvas& canvas) {
  canvas.FillRect({0, 0, Width(), Height()}, Color());
  // A few grip dots in the middle of the bar.
  const int cx = Width() / 2;
  const int cy = Height() / 2;
  // Five 1-pixel dots 4 apart, spanning 16 pixels centred on the bar, along x for a Horizontal bar
  // and along y otherwise.
  for (int i = -2; i <= 2; ++i) {
    const TPoint dot = Horizontal() ? TPoint{cx + i * 4, cy} : TPoint{cx, cy + i * 4};
    canvas.FillRect({dot.X, dot.Y, 1, 1}, colors::BtnShadow);
  }
}

}  // namespace widgets
