// The images the pins panel's list draws: the value of a pin (0, 1 or toggling) in the value
// column, and the row images of scan pins and boundary cells.
#pragma once

#include "widgets/Canvas.h"

namespace pin_state_images {

constexpr int kValueLow = 0;
constexpr int kValueHigh = 1;
constexpr int kValueToggling = 2;
constexpr int kScanPin = 19;
constexpr int kBoundaryCell = 41;

// Lamp colours of the three values.
constexpr widgets::TColor kLowColor = widgets::Rgb(0, 80, 0);
constexpr widgets::TColor kHighColor = widgets::colors::Lime;
constexpr widgets::TColor kTogglingColor = widgets::Rgb(255, 176, 0);

// Draws image `index` centred in `r`; an index it does not know draws an empty frame.
void Draw(widgets::TCanvas& canvas, const widgets::TRect& r, int index);

}  // namespace pin_state_images
