#pragma once
#include "platform/pictures/Picture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

// Where the digit goes on the window: inside the digit window of each watch face.
inline constexpr TPoint kLeftDigitAt{55, 425};
inline constexpr TPoint kRightDigitAt{835, 425};

// Draws the digit picture (what t0 holds) opaque onto both watch faces.
void DrawStopwatchDigit(TCanvas& window, const Picture& digit);

// The digit the ticks drew on the faces. The window's paints draw them again with what t0
// holds, which only a tick changes, so the faces show the last digit drawn here: a tick that
// brings the very same picture (its pixels shared) draws nothing, and 49 ticks of every
// second so cost no look at the digit's pixels.
class StopwatchFaces {
 public:
  void Show(TCanvas& window, const Picture& digit) {
    if (!shown_.Empty() && digit.Bitmap().SharesPixelsWith(shown_)) return;
    DrawStopwatchDigit(window, digit);
    shown_ = digit.Bitmap();
  }

 private:
  TBitmap shown_;
};
