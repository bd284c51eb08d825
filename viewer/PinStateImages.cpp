/*
 * Paints the small images of the pins list: a lamp for each of the values 0, 1 and toggling, a
 * package-pin glyph and a boundary-cell glyph. Each image is fitted into the largest square
 * centred in the cell rectangle, so a wide cell still gets a round lamp.
 */
#include "viewer/PinStateImages.h"

#include <algorithm>

namespace pin_state_images {

using widgets::TColor;
using widgets::TPoint;
using widgets::TRect;
namespace colors = widgets::colors;

namespace {

// The largest square centred in `r`.
TRect Square(const TRect& r) {
  const int side = std::min(r.Width, r.Height);
  // For a 20×12 rect at (0,0) the side is 12 and the square starts at (4,0). Odd leftovers round
  // down, so the spare pixel lands to the right or below.
  return {r.Left + (r.Width - side) / 2, r.Top + (r.Height - side) / 2, side, side};
}

void Lamp(widgets::TCanvas& canvas, const TRect& r, TColor color) {
  // The ellipse is drawn in the centred square as adjusted by Inflated(2), in the value's colour
  // with a grey second colour.
  canvas.Ellipse(Square(r).Inflated(2), color, colors::Gray);
}

// A package pin: a body with a lead to the left.
void PinGlyph(widgets::TCanvas& canvas, const TRect& r) {
  const TRect s = Square(r);
  // With side 12 the body starts 4 pixels in, is 7 wide and 8 tall, leaving 2 pixels above and
  // below. The lead then runs from the square's left edge to the body at mid-height.
  const TRect body{s.Left + s.Width / 3, s.Top + 2, s.Width - s.Width / 3 - 1, s.Height - 4};
  canvas.FillRect(body, widgets::Rgb(0, 90, 200));
  canvas.FrameRect(body, colors::Navy);
  const int y = s.Top + s.Height / 2;
  canvas.Line({s.Left + 1, y}, {body.Left, y}, colors::Navy);
}

// A boundary cell: a small register square with its shift path through it.
void CellGlyph(widgets::TCanvas& canvas, const TRect& r) {
  const TRect box = Square(r).Inflated(3);
  canvas.FillRect(box, colors::InfoBk);
  canvas.FrameRect(box, colors::Gray);
  const int y = box.Top + box.Height / 2;
  canvas.Line({box.Left - 2, y}, {box.Right() + 1, y}, colors::Gray);
}

}  // namespace

void Draw(widgets::TCanvas& canvas, const TRect& r, int index) {
  switch (index) {
    case kValueLow: Lamp(canvas, r, kLowColor); break;
    case kValueHigh: Lamp(canvas, r, kHighColor); break;
    case kValueToggling: {
      Lamp(canvas, r, kTogglingColor);
      const TRect s = Square(r).Inflated(5);
      // The toggling lamp carries a white triangle: its base lies along the bottom of the adjusted
      // square and its apex at the top centre.
      canvas.Polygon({TPoint{s.Left, s.Bottom()}, TPoint{s.Left + s.Width / 2, s.Top}, TPoint{s.Right(), s.Bottom()}},
                     colors::White, colors::White);
      break;
    }
    case kScanPin: PinGlyph(canvas, r); break;
    case kBoundaryCell: CellGlyph(canvas, r); break;
    // Any other index, such as 3, gets only a grey frame.
    default: canvas.FrameRect(Square(r), colors::Gray); break;
  }
}

}  // namespace pin_state_images
