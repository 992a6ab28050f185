#include "animation/Stopwatch.h"

void DrawStopwatchDigit(TCanvas& window, const Picture& digit) {
  // The digit replaces the whole inside of the face's digit window, black included, whatever
  // the Transparent flag of the control that holds it.
  TBitmap opaque(digit.Bitmap());
  opaque.SetTransparent(false);
  window.Draw(kLeftDigitAt.X, kLeftDigitAt.Y, opaque);
  window.Draw(kRightDigitAt.X, kRightDigitAt.Y, opaque);
}
