/*
 * Forwards the canvas calls to a GDI surface, converting points, fonts and alignments to the
 * platform types. BeginControl and EndControl bracket each control's painting: each pair saves and
 * restores the surface state, so origin moves and clips nest, and FDepth counts the open brackets.
 * RenderBitmap paints a control into a memory surface of the control's size and takes a snapshot
 * of it.
 */
#include "widgets/GdiCanvas.h"

#include "widgets/Control.h"

namespace widgets {
namespace {

platform::TGdiPoint GdiPoint(TPoint p) { return {p.X, p.Y}; }

// Each style bit becomes its own flag of the GDI font.
platform::TGdiFont GdiFont(const TFont& font) {
  platform::TGdiFont gdi;
  gdi.Face = font.Face;
  gdi.PixelSize = font.PixelSize;
  gdi.Bold = (font.Style & fsBold) != 0;
  gdi.Italic = (font.Style & fsItalic) != 0;
  gdi.Underline = (font.Style & fsUnderline) != 0;
  gdi.StrikeOut = (font.Style & fsStrikeOut) != 0;
  gdi.Color = font.Color;
  return gdi;
}

// Left, and any value outside the enumerators, maps to Left.
platform::TGdiHorzAlign GdiAlign(THorzAlign a) {
  switch (a) {
    case THorzAlign::Center: return platform::TGdiHorzAlign::Center;
    case THorzAlign::Right: return platform::TGdiHorzAlign::Right;
    case THorzAlign::Left: break;
  }
  return platform::TGdiHorzAlign::Left;
}

// Center, and any value outside the enumerators, maps to Center.
platform::TGdiVertAlign GdiAlign(TVertAlign a) {
  switch (a) {
    case TVertAlign::Top: return platform::TGdiVertAlign::Top;
    case TVertAlign::Bottom: return platform::TGdiVertAlign::Bottom;
    case TVertAlign::Center: break;
  }
  return platform::TGdiVertAlign::Center;
}

}  // namespace

TGdiCanvas::TGdiCanvas(platform::TGdiSurface& surface) : FSurface(surface) {}

void TGdiCanvas::BeginControl(const TControl& control, TPoint offset) {
  // The save comes first so that EndControl's Restore undoes both the origin move and the clip.
  // The clip is the control's own size at its new origin.
  FSurface.Save();
  FSurface.MoveOrigin(offset.X, offset.Y);
  FSurface.IntersectClip(0, 0, control.Width(), control.Height());
  ++FDepth;
}

void TGdiCanvas::EndControl() {
  // An EndControl with no open BeginControl is ignored, so restores never outnumber saves.
  if (FDepth == 0) return;
  --FDepth;
  FSurface.Restore();
}

void TGdiCanvas::FillRect(const TRect& r, TColor fill) { FSurface.FillRect(r.Left, r.Top, r.Width, r.Height, fill); }

void TGdiCanvas::FrameRect(const TRect& r, TColor outline) {
  // Empty or negative sizes draw nothing.
  if (r.Width <= 0 || r.Height <= 0) return;
  FSurface.FrameRect(r.Left, r.Top, r.Width, r.Height, outline);
}

void TGdiCanvas::Line(TPoint from, TPoint to, TColor color) { FSurface.Line(GdiPoint(from), GdiPoint(to), color); }

void TGdiCanvas::Ellipse(const TRect& r, TColor fill, TColor outline) {
  FSurface.Ellipse(r.Left, r.Top, r.Width, r.Height, fill, outline);
}

void TGdiCanvas::Polygon(const std::vector<TPoint>& points, TColor fill, TColor outline) {
  std::vector<platform::TGdiPoint> corners;
  corners.reserve(points.size());
  for (const TPoint& p : points) corners.push_back(GdiPoint(p));
  FSurface.Polygon(corners, fill, outline);
}

void TGdiCanvas::Text(const TRect& box, std::string_view text, const TFont& font, THorzAlign horz, TVertAlign vert) {
  FSurface.Text(box.Left, box.Top, box.Width, box.Height, text, GdiFont(font), GdiAlign(horz), GdiAlign(vert));
}

std::optional<platform::TBitmap> RenderBitmap(TControl& control) {
  const auto surface = platform::TGdiSurface::CreateMemorySurface(control.Width(), control.Height());
  // When no memory surface can be created, there is no picture.
  if (!surface) return std::nullopt;
  TGdiCanvas canvas(*surface);
  control.PaintTo(canvas);
  return surface->Snapshot();
}

}  // namespace widgets
