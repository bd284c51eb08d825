// TGdiCanvas: the canvas that paints with GDI onto a device context (platform::TGdiSurface),
// as the forms show on a Windows screen. Each control's painting is clipped to it and its
// origin moved to its top-left corner.
//
//   std::optional<platform::TBitmap> picture = widgets::RenderBitmap(form);  // none off Windows
#pragma once

#include <optional>

#include "platform/Bitmap.h"
#include "platform/GdiSurface.h"
#include "widgets/Canvas.h"

namespace widgets {

class TGdiCanvas : public TCanvas {
 public:
  explicit TGdiCanvas(platform::TGdiSurface& surface);

  void BeginControl(const TControl& control, TPoint offset) override;
  void EndControl() override;
  void FillRect(const TRect& r, TColor fill) override;
  void FrameRect(const TRect& r, TColor outline) override;
  void Line(TPoint from, TPoint to, TColor color) override;
  void Ellipse(const TRect& r, TColor fill, TColor outline) override;
  void Polygon(const std::vector<TPoint>& points, TColor fill, TColor outline) override;
  void Text(const TRect& box, std::string_view text, const TFont& font, THorzAlign horz, TVertAlign vert) override;

 private:
  platform::TGdiSurface& FSurface;
  int FDepth = 0;
};

// The picture of `control` and its subtree painted with GDI into a bitmap of the control's
// size; none where the system has no GDI.
std::optional<platform::TBitmap> RenderBitmap(TControl& control);

}  // namespace widgets
