#include <array>
#include <stdexcept>
#include <vector>

#include "platform/graphics/Rounding.h"
#include "tools/generator/Pictures.h"
#include "tools/generator/Raster.h"

namespace {

constexpr int kWidth = 38;
constexpr int kHeight = 55;
// The digit is drawn this many times larger and averaged down, so its edges come out as
// soft greys, as a lit display looks through the watch glass.
constexpr int kOversampling = 4;

// The upright digit, in picture pixels, before it is slanted.
constexpr double kLeft = 2.1;
constexpr double kRight = 35.9;
constexpr double kTop = 1.15;
constexpr double kBottom = 53.85;
constexpr double kThickness = 6.4;
constexpr double kGap = 0.9;          // between neighbouring segments
constexpr double kSlant = 0.058;      // x shift per pixel of height, to the right going up

enum Segment { A, B, C, D, E, F, G };  // top, top right, bottom right, bottom, bottom left, top left, middle

constexpr std::array<std::array<bool, 7>, 6> kLitSegments = {{
    // A      B      C      D      E      F      G
    {true, true, true, true, true, true, false},      // 0
    {false, true, true, false, false, false, false},  // 1
    {true, true, false, true, true, false, true},     // 2
    {true, true, true, true, false, false, true},     // 3
    {false, true, true, false, false, true, true},    // 4
    {true, false, true, true, false, true, true},     // 5
}};

PointF Slanted(double x, double y) {
  constexpr double middle = (kTop + kBottom) / 2;
  return {(x + kSlant * (middle - y)) * kOversampling, y * kOversampling};
}

// A segment along its axis from `from` to `to` (one of x or y constant), with pointed ends.
std::vector<PointF> SegmentOutline(PointF from, PointF to) {
  const double half = kThickness / 2;
  if (from.Y == to.Y) {
    const double l = from.X + kGap;
    const double r = to.X - kGap;
    const double y = from.Y;
    return {Slanted(l, y), Slanted(l + half, y - half), Slanted(r - half, y - half),
            Slanted(r, y), Slanted(r - half, y + half), Slanted(l + half, y + half)};
  }
  const double t = from.Y + kGap;
  const double b = to.Y - kGap;
  const double x = from.X;
  return {Slanted(x, t), Slanted(x + half, t + half), Slanted(x + half, b - half),
          Slanted(x, b), Slanted(x - half, b - half), Slanted(x - half, t + half)};
}

std::vector<PointF> SegmentOutline(Segment segment) {
  const double half = kThickness / 2;
  const double left = kLeft + half;
  const double right = kRight - half;
  const double top = kTop + half;
  const double bottom = kBottom - half;
  const double middle = (kTop + kBottom) / 2;
  const std::array<std::array<PointF, 2>, 7> axes = {{
      {{{left, top}, {right, top}}},
      {{{right, top}, {right, middle}}},
      {{{right, middle}, {right, bottom}}},
      {{{left, bottom}, {right, bottom}}},
      {{{left, middle}, {left, bottom}}},
      {{{left, top}, {left, middle}}},
      {{{left, middle}, {right, middle}}},
  }};
  return SegmentOutline(axes[segment][0], axes[segment][1]);
}

}  // namespace

TBitmap Digit(int value) {
  if (value < 0 || value >= int(kLitSegments.size())) throw std::out_of_range("no stopwatch digit " + std::to_string(value));
  TBitmap large(kWidth * kOversampling, kHeight * kOversampling, clBlack);
  for (int s = A; s <= G; ++s)
    if (kLitSegments[std::size_t(value)][std::size_t(s)]) FillPolygon(large, SegmentOutline(Segment(s)), clWhite);

  TBitmap digit(kWidth, kHeight, clBlack);
  constexpr int samples = kOversampling * kOversampling;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      int lit = 0;
      for (int sy = 0; sy < kOversampling; ++sy)
        for (int sx = 0; sx < kOversampling; ++sx)
          lit += large.Pixel(x * kOversampling + sx, y * kOversampling + sy) == clWhite;
      const auto grey = static_cast<std::uint8_t>(Round(255.0 * lit / samples));
      digit.SetPixel(x, y, RGBColor(grey, grey, grey));
    }
  return digit;
}
