// The further controls of the instrument and panel forms: the split button, the lamp check box,
// the collapsible section and the splitter.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "widgets/StdCtrls.h"

namespace widgets {

class TPopupMenu;

// A button with a drop-down part at its right edge: a click on the arrow part (MouseDown there,
// or DropDown) pops its menu below the button and runs OnDropDownClick; the rest of the button
// clicks as a button does.
class TSplitButton : public TButton {
 public:
  TSplitButton(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TSplitButton"; }

  TPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(TPopupMenu* menu) { FDropDownMenu = menu; }
  static constexpr int ArrowWidth = 16;
  // The arrow part, in the button's coordinates.
  TRect ArrowRect() const { return {Width() - ArrowWidth, 0, ArrowWidth, Height()}; }

  // A person presses the drop-down part.
  void DropDown();
  TNotifyEvent OnDropDownClick;

  // "drop" presses the drop-down part.
  bool Automate(std::string_view verb, std::string_view argument) override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoMouseDown(TMouseButton button, unsigned shift, int x, int y) override;

 private:
  TPopupMenu* FDropDownMenu = nullptr;
};

// A check box drawn as a lamp: a round light in the on or off colour with the caption beside it.
class TLampCheckBox : public TCheckBox {
 public:
  TLampCheckBox(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TLampCheckBox"; }

  TColor OnColor() const { return FOnColor; }
  void SetOnColor(TColor color);
  TColor OffColor() const { return FOffColor; }
  void SetOffColor(TColor color);
  // The colour the lamp shows now.
  TColor LampColor() const { return Checked() ? FOnColor : FOffColor; }

 protected:
  void PaintSelf(TCanvas& canvas) override;

 private:
  TColor FOnColor = colors::Lime;
  TColor FOffColor = Rgb(0, 64, 0);
};

// A section with a header that a person clicks to collapse or expand it. Collapsed, only the
// header shows: the section's height shrinks to the header, so the controls aligned after it
// move up, and its children are not showing (they keep their own visible state). Expanding
// restores the height. Children added to the section go into its content area below the header.
class TCollapsibleSection : public TControl {
 public:
  TCollapsibleSection(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TCollapsibleSection"; }

  bool Expanded() const { return FExpanded; }
  // The program expands or collapses the section: no event.
  void SetExpanded(bool expanded);
  // A person clicks the header: the state toggles, then OnExpanded or OnCollapsed runs.
  void Toggle();
  int HeaderHeight() const;
  // The height the section takes when expanded.
  int ExpandedHeight() const { return FExpanded ? Height() : FExpandedHeight; }
  TPanel& Content() const { return *FContent; }

  TRect ClientRect() const override;

  TNotifyEvent OnExpanded;
  TNotifyEvent OnCollapsed;

  // "expand on|off"; "click" toggles as a click on the header does.
  bool Automate(std::string_view verb, std::string_view argument) override;
  std::string DescribeState() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoClick() override;
  void ChildAdded(TControl& child) override;

 private:
  bool FExpanded = true;
  int FExpandedHeight = 0;
  // The borderless panel below the header that holds the section's children.
  TPanel* FContent = nullptr;
};

// A bar aligned beside a control that a person drags to resize that control: the neighbour is
// the control with the same alignment whose edge touches the splitter.
class TSplitter : public TControl {
 public:
  TSplitter(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TSplitter"; }

  // The smallest size the drag leaves the neighbour.
  int MinSize = 30;
  // The bar's width across the drag direction.
  static constexpr int Thickness = 4;
  // The control the splitter resizes, or none.
  TControl* Neighbour() const;
  // A person drags the bar by (dx, dy) pixels: MouseDown, MouseMove, MouseUp.
  void Drag(int dx, int dy);

  TNotifyEvent OnMoved;

  // "drag DX[,DY]".
  bool Automate(std::string_view verb, std::string_view argument) override;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoMouseDown(TMouseButton button, unsigned shift, int x, int y) override;
  void DoMouseMove(unsigned shift, int x, int y) override;
  void DoMouseUp(TMouseButton button, unsigned shift, int x, int y) override;
  void BoundsChanged(const TRect& old) override;

 private:
  bool Horizontal() const { return Align() == TAlign::Top || Align() == TAlign::Bottom; }
  // The mouse position along the drag direction, in the parent's coordinates.
  int ParentPosition(int x, int y) const { return Horizontal() ? Top() + y : Left() + x; }

  bool FDragging = false;
  int FStartPosition = 0;
  int FStartSize = 0;
};

}  // namespace widgets
