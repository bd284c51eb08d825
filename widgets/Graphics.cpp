/*
 * Implements the rectangle shrink, the colour text, the point-to-pixel conversion and the
 * font-free text metrics.
 */
#include "widgets/Graphics.h"

#include <algorithm>
#include <cstdio>

namespace widgets {

TRect TRect::Inflated(int d) const {
  // Each side moves in by d: {0,0,10,10} shrunk by 3 is {3,3,4,4}, and shrunk by 6 is {6,6,0,0}.
  const int width = std::max(0, Width - 2 * d);
  const int height = std::max(0, Height - 2 * d);
  return {Left + d, Top + d, width, height};
}

std::string ColorText(TColor c) {
  // Eight bytes hold the '#', six hex digits and the terminator.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
  return text;
}

// Adding 36, half of 72, makes the division round: 8 pt gives 804 / 72 = 11 px.
int PointsToPixels(int points) { return (points * 96 + 36) / 72; }

int TextWidth(std::string_view text, const TFont& font) {
  // Average advance of Segoe UI / Tahoma at regular weight: about 0.52 em; bold is wider.
  int tenths = 0;
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u & 0xC0) == 0x80) continue;  // UTF-8 continuation byte: the same character
    if (c == ' ' || c == 'i' || c == 'l' || c == 'I' || c == '.' || c == ',' || c == ':' || c == '|')
      tenths += 3;
    else if (c == 'm' || c == 'w' || c == 'M' || c == 'W')
      tenths += 8;
    else if (u >= 'A' && u <= 'Z')
      tenths += 6;
    else
      tenths += 5;
  }
  const int boldExtra = font.Bold() ? 1 : 0;
  // The widths are summed in tenths of the pixel size and rounded up: "Hi" at 11 px is 6 + 3
  // tenths, and (99 + 9) / 10 = 10 px. Bold adds half a pixel per byte of text, rounded down.
  return (tenths * font.PixelSize + 9) / 10 + boldExtra * static_cast<int>(text.size()) / 2;
}

// A font of 11 px gives 11 + 3 + 1 = 15.
int TextHeight(const TFont& font) { return font.PixelSize + font.PixelSize / 3 + 1; }

}  // namespace widgets
