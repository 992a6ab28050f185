#pragma once
#include "platform/pictures/Picture.h"
#include "platform/graphics/Canvas.h"

// Where the digit goes on the window: inside the digit window of each watch face.
inline constexpr TPoint kLeftDigitAt{55, 425};
inline constexpr TPoint kRightDigitAt{835, 425};

// Draws the digit picture (what t0 holds) opaque onto both watch faces.
void DrawStopwatchDigit(TCanvas& window, const Picture& digit);
