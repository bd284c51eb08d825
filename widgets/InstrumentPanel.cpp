/*
 * Paints the rack panel of an instrument. The style picks a palette of face, ear, bevel and text
 * colours, and the face is drawn between two ears that carry screws. The title and the line of
 * device facts share a band at the top. Every setter invalidates the control, so the next paint
 * shows the change.
 */
#include "widgets/InstrumentPanel.h"

#include <algorithm>
#include <utility>

#include "widgets/StdCtrls.h"

namespace widgets {
namespace {

// Light and Dark are the bevel edges and screw colours; Title and Info colour the two text lines.
struct TRackPalette {
  TColor Face;
  TColor Ear;
  TColor Light;
  TColor Dark;
  TColor Title;
  TColor Info;
};

TRackPalette PaletteOf(TInstrumentStyle style) {
  switch (style) {
    case TInstrumentStyle::LightGray:
      return {Rgb(192, 192, 192), Rgb(168, 168, 168), Rgb(232, 232, 232), Rgb(112, 112, 112), Rgb(32, 32, 32),
              Rgb(64, 64, 64)};
    case TInstrumentStyle::Blue:
      return {Rgb(40, 56, 96), Rgb(30, 42, 72), Rgb(88, 108, 156), Rgb(16, 22, 40), colors::White,
              Rgb(176, 196, 232)};
    case TInstrumentStyle::DarkGray:
      break;
  }
  // DarkGray, and any value outside the enumerators, gets this palette.
  return {Rgb(72, 72, 72), Rgb(52, 52, 52), Rgb(120, 120, 120), Rgb(24, 24, 24), colors::White, Rgb(200, 200, 200)};
}

// A negative id, meaning none, shows as "-".
std::string IdText(int id) { return id < 0 ? std::string("-") : std::to_string(id); }

}  // namespace

TInstrumentBackground::TInstrumentBackground(TControl* parent, std::string name) : TControl(parent, std::move(name)) {}

void TInstrumentBackground::SetTitle(std::string title) {
  FTitle = std::move(title);
  Invalidate();
}

void TInstrumentBackground::SetStyle(TInstrumentStyle style) {
  FStyle = style;
  Invalidate();
}

void TInstrumentBackground::SetJtagId(int id) {
  FJtagId = id;
  Invalidate();
}

void TInstrumentBackground::SetPortId(int id) {
  FPortId = id;
  Invalidate();
}

void TInstrumentBackground::SetCoreName(std::string name) {
  FCoreName = std::move(name);
  Invalidate();
}

std::string TInstrumentBackground::InfoText() const {
  // Ids 0 and 1 with no core give "JTAG ID: 0  Port: 1"; the core part appears only when there is
  // a name.
  std::string info = "JTAG ID: " + IdText(FJtagId) + "  Port: " + IdText(FPortId);
  if (!FCoreName.empty()) info += "  Core: " + FCoreName;
  return info;
}

std::string TInstrumentBackground::DescribeState() const {
  // Here the ids are written as plain numbers, so none shows as -1.
  return TControl::DescribeState() + " title=" + QuotedState(FTitle) + " jtag=" + std::to_string(FJtagId) +
         " port=" + std::to_string(FPortId) + " core=" + QuotedState(FCoreName);
}

void TInstrumentBackground::PaintEar(TCanvas& canvas, int left) {
  const TRackPalette palette = PaletteOf(FStyle);
  canvas.FillRect({left, 0, EarWidth, Height()}, palette.Ear);
  canvas.Line({left, 0}, {left, Height() - 1}, palette.Light);
  // The light left edge and the dark right edge make the ear look raised.
  canvas.Line({left + EarWidth - 1, 0}, {left + EarWidth - 1, Height() - 1}, palette.Dark);
  // Two screws, one near each end of the ear.
  const int diameter = 8;
  const int x = left + (EarWidth - diameter) / 2;
  // The second screw sits 6 px above the bottom but never above the first: at height 60 the screws
  // are at 6 and 46, and at height 20 or less both land at 6.
  for (const int y : {6, std::max(6, Height() - 6 - diameter)}) {
    canvas.Ellipse({x, y, diameter, diameter}, palette.Light, palette.Dark);
    // The slot across each screw.
    canvas.Line({x + 2, y + diameter / 2}, {x + diameter - 3, y + diameter / 2}, palette.Dark);
  }
}

void TInstrumentBackground::PaintSelf(TCanvas& canvas) {
  const TRackPalette palette = PaletteOf(FStyle);
  canvas.FillRect({0, 0, Width(), Height()}, palette.Face);
  canvas.Line({0, 0}, {Width() - 1, 0}, palette.Light);
  canvas.Line({0, Height() - 1}, {Width() - 1, Height() - 1}, palette.Dark);
  PaintEar(canvas, 0);
  // On a panel narrower than one ear, the second ear is drawn over the first at 0.
  PaintEar(canvas, std::max(0, Width() - EarWidth));

  // Text starts 8 px inside the ears, which is 28 px from each side.
  const int inner = EarWidth + 8;
  const int width = std::max(0, Width() - 2 * inner);
  TFont title;
  title.Face = "Arial";
  title.PixelSize = 12;
  title.Style = fsBold;
  title.Color = palette.Title;
  // The title sits 16 px further in; the facts are right-aligned in the same 18 px band.
  canvas.Text({inner + 16, 4, width, 18}, FTitle, title);
  TFont info;
  info.Face = "Arial";
  info.PixelSize = 9;
  info.Color = palette.Info;
  canvas.Text({inner, 4, width, 18}, InfoText(), info, THorzAlign::Right);
}

}  // namespace widgets
