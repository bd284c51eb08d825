// The small value types every control paints with: points, rectangles, colours, fonts and the
// text metrics the controls lay out by.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace widgets {

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right() && p.Y >= Top && p.Y < Bottom(); }
  // The rectangle shrunk by `d` on every side (never below zero size).
  TRect Inflated(int d) const;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// A colour as red, green and blue bytes (0x00BBGGRR, the layout of a Windows COLORREF).
using TColor = std::uint32_t;
constexpr TColor Rgb(unsigned r, unsigned g, unsigned b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
constexpr unsigned RedOf(TColor c) { return c & 0xFF; }
constexpr unsigned GreenOf(TColor c) { return (c >> 8) & 0xFF; }
constexpr unsigned BlueOf(TColor c) { return (c >> 16) & 0xFF; }
// "#rrggbb".
std::string ColorText(TColor c);

namespace colors {
constexpr TColor Black = Rgb(0, 0, 0);
constexpr TColor White = Rgb(255, 255, 255);
constexpr TColor Silver = Rgb(192, 192, 192);
constexpr TColor Gray = Rgb(128, 128, 128);
constexpr TColor Red = Rgb(255, 0, 0);
constexpr TColor Lime = Rgb(0, 255, 0);
constexpr TColor Green = Rgb(0, 128, 0);
constexpr TColor Yellow = Rgb(255, 255, 0);
constexpr TColor Navy = Rgb(0, 0, 128);
// The system colours, as the default Windows scheme has them.
constexpr TColor BtnFace = Rgb(240, 240, 240);
constexpr TColor BtnShadow = Rgb(160, 160, 160);
constexpr TColor BtnHighlight = Rgb(255, 255, 255);
constexpr TColor Window = Rgb(255, 255, 255);
constexpr TColor WindowText = Rgb(0, 0, 0);
constexpr TColor Highlight = Rgb(0, 120, 215);
constexpr TColor HighlightText = Rgb(255, 255, 255);
constexpr TColor GrayText = Rgb(109, 109, 109);
constexpr TColor InfoBk = Rgb(255, 255, 225);
}  // namespace colors

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

struct TFont {
  std::string Face = "Segoe UI";
  int PixelSize = 11;  // 8 pt at 96 dpi
  unsigned Style = 0;  // TFontStyle bits
  TColor Color = colors::WindowText;

  bool Bold() const { return (Style & fsBold) != 0; }
  friend bool operator==(const TFont&, const TFont&) = default;
};

// Points at 96 dots per inch to pixels (8 pt -> 11 px).
int PointsToPixels(int points);

enum class THorzAlign { Left, Center, Right };
enum class TVertAlign { Top, Center, Bottom };

// Text metrics without a font engine: the average advance of the faces the forms use, so that
// layout is the same on every platform. A GDI canvas may measure exactly; layout does not.
int TextWidth(std::string_view text, const TFont& font);
int TextHeight(const TFont& font);

}  // namespace widgets
