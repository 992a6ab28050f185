#include "platform/graphics/Canvas.h"
#include "platform/graphics/Rounding.h"

namespace {
// A font that was never given a resolution is laid out for the usual screen.
double InchPixels(const TFont& font) { return font.PixelsPerInch > 0 ? font.PixelsPerInch : 96.0; }
}  // namespace

int TFont::Size() const { return Round(-Height * 72.0 / InchPixels(*this)); }

void TFont::SetSize(int points) { Height = -Round(points * InchPixels(*this) / 72.0); }
