#include "animation/Scales.h"

#include <array>
#include <string>

#include "platform/graphics/Rounding.h"

namespace {

constexpr int kFontPoints = 14;
constexpr int kPenWidth = 2;
constexpr int kSurfaceWidth = 940;
constexpr int kTicks = 96;
constexpr int kTickSpacing = 10;
constexpr int kLongTickEvery = 5;
constexpr int kLabelEvery = 20;
// A label's cell starts this far left of its tick.
constexpr int kLabelShift = 8;

struct Scale {
  TColor Colour;
  int BaseY;
  int TickFromY;  // the upper scale's ticks start one row above its base line
  int LongTickToY;
  int ShortTickToY;
  int LabelY;
};

// The lower scale runs along the runner's ground track, the upper one along the bird's sky.
constexpr std::array<Scale, 2> kScales{{
    {clGreen, 366, 366, 374, 370, 375},
    {clNavy, 62, 61, 53, 57, 30},
}};

// One unit is 20 pixels, so the tick for step i stands at the value i / 10 * 5.
std::string LabelOf(int step) { return std::to_string(Round(step / 10.0 * 5)); }

void DrawScale(TCanvas& window, const Scale& scale) {
  window.Font.Color = scale.Colour;
  window.Pen.Color = scale.Colour;
  window.MoveTo(0, scale.BaseY);
  window.LineTo(kSurfaceWidth, scale.BaseY);
  for (int i = 0; i < kTicks; ++i) {
    const int x = kTickSpacing * i + kTickSpacing;
    window.MoveTo(x, scale.TickFromY);
    window.LineTo(x, i % kLongTickEvery == 0 ? scale.LongTickToY : scale.ShortTickToY);
    // The label's cell goes over the tick just drawn where the two meet.
    if (i % kLabelEvery == 0) window.TextOut(x - kLabelShift, scale.LabelY, LabelOf(i));
  }
}

}  // namespace

void DrawScales(TCanvas& window) {
  window.Font.SetSize(kFontPoints);
  window.Pen.Width = kPenWidth;
  for (const Scale& scale : kScales) DrawScale(window, scale);
}
