// A drawing surface over a Windows device context: rectangles, lines, ellipses, polygons and
// text in a given font, with a movable origin and a clip that nest (Save / Restore). The memory
// surface paints into a bitmap of its own that can be read back as a TBitmap, so a painting can
// be checked without a screen.
//
// Only Windows has device contexts: elsewhere no surface can be made (CreateMemorySurface
// answers none), so code that paints through one compiles everywhere.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Bitmap.h"

namespace platform {

// 0x00BBGGRR, the layout of a Windows COLORREF.
using TColorRef = std::uint32_t;

struct TGdiFont {
  std::string_view Face;
  int PixelSize = 11;  // the character height in pixels
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool StrikeOut = false;
  TColorRef Color = 0;
};

enum class TGdiHorzAlign { Left, Center, Right };
enum class TGdiVertAlign { Top, Center, Bottom };

struct TGdiPoint {
  int X = 0;
  int Y = 0;
};

class TGdiSurface {
 public:
  // A surface painting into a width x height bitmap of its own, filled black at first; none
  // where the system has no device contexts.
  static std::unique_ptr<TGdiSurface> CreateMemorySurface(int width, int height);
  ~TGdiSurface();
  TGdiSurface(const TGdiSurface&) = delete;
  TGdiSurface& operator=(const TGdiSurface&) = delete;

  // Remembers the origin and the clip; Restore brings back the last ones remembered.
  void Save();
  void Restore();
  // Moves the origin by (dx, dy) pixels.
  void MoveOrigin(int dx, int dy);
  // Narrows the clip to the rectangle (in the coordinates of the current origin).
  void IntersectClip(int left, int top, int width, int height);

  void FillRect(int left, int top, int width, int height, TColorRef fill);
  // A one-pixel frame inside the rectangle.
  void FrameRect(int left, int top, int width, int height, TColorRef outline);
  // A one-pixel line, both end points included.
  void Line(TGdiPoint from, TGdiPoint to, TColorRef color);
  void Ellipse(int left, int top, int width, int height, TColorRef fill, TColorRef outline);
  void Polygon(const std::vector<TGdiPoint>& points, TColorRef fill, TColorRef outline);
  // One line of UTF-8 text inside the box, aligned as asked and clipped to the box.
  void Text(int left, int top, int width, int height, std::string_view text, const TGdiFont& font,
            TGdiHorzAlign horz, TGdiVertAlign vert);

  // The pixels painted so far.
  TBitmap Snapshot() const;

 private:
  struct TState;
  explicit TGdiSurface(std::unique_ptr<TState> state);
  std::unique_ptr<TState> FState;
};

}  // namespace platform
