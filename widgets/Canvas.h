// TCanvas: the one drawing interface of the controls. Coordinates are pixels relative to the
// origin of the control being painted; TControl::PaintTo moves the origin for each child.
// Two canvases exist: SVG (TSvgCanvas, everywhere) and GDI (TGdiCanvas, which paints on Windows).
#pragma once

#include <string_view>
#include <vector>

#include "widgets/Graphics.h"

namespace widgets {

class TControl;

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  // Brackets one control's painting: the origin moves by `offset` (the control's top-left in
  // the coordinates of the enclosing control's painting) and painting is clipped to the
  // control's size. The SVG canvas writes a group naming the control.
  virtual void BeginControl(const TControl& control, TPoint offset) = 0;
  virtual void EndControl() = 0;

  virtual void FillRect(const TRect& r, TColor fill) = 0;
  virtual void FrameRect(const TRect& r, TColor outline) = 0;
  virtual void Line(TPoint from, TPoint to, TColor color) = 0;
  virtual void Ellipse(const TRect& r, TColor fill, TColor outline) = 0;
  virtual void Polygon(const std::vector<TPoint>& points, TColor fill, TColor outline) = 0;
  // One line of text inside `box`, aligned as asked, clipped to the box.
  virtual void Text(const TRect& box, std::string_view text, const TFont& font, THorzAlign horz = THorzAlign::Left,
                    TVertAlign vert = TVertAlign::Center) = 0;
};

}  // namespace widgets
