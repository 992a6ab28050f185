#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "tools/generator/Pictures.h"
#include "tools/generator/Raster.h"

namespace {

constexpr int kWidth = 112;
constexpr int kHeight = 150;

// Both black entries: 254 is the transparent index and used by no pixel, 255 is the surround.
// Since the picture is keyed by the colour black, nothing of the watch itself may be black.
constexpr int kTransparentIndex = 254;
constexpr int kSurroundIndex = 255;
constexpr TColor kSurround = clBlack;

// The centre of the dial, which is also the centre of the digit window.
constexpr PointF kCentre = {50.0, 74.5};

// Steel, lit from the top left.
constexpr TColor kSteelEdge = RGBColor(92, 96, 102);
constexpr TColor kSteelLight = RGBColor(218, 221, 225);
constexpr TColor kSteel = RGBColor(170, 174, 180);
constexpr TColor kSteelDark = RGBColor(124, 128, 134);
constexpr TColor kSteelDeep = RGBColor(70, 73, 78);
constexpr TColor kPolished = RGBColor(198, 202, 207);
constexpr TColor kBezel = RGBColor(52, 55, 60);
constexpr TColor kBezelMark = RGBColor(226, 228, 232);
constexpr TColor kDial = RGBColor(82, 86, 90);
constexpr TColor kDialSheen = RGBColor(92, 96, 101);
constexpr TColor kSubDialRing = RGBColor(128, 132, 138);
constexpr TColor kSubDial = RGBColor(64, 67, 72);
constexpr TColor kHand = RGBColor(236, 238, 240);
constexpr TColor kAccent = RGBColor(214, 64, 46);
constexpr TColor kRecess = RGBColor(38, 40, 44);
constexpr TColor kFrame = RGBColor(253, 253, 253);

// The digit window: its frame is one pixel wide around the inside.
constexpr int kInsideLeft = 31;
constexpr int kInsideTop = 47;
constexpr int kInsideRight = 68;
constexpr int kInsideBottom = 101;

struct Ring {
  PointF Centre;
  double Radius;
  TColor Colour;
};

// The case is three discs: a dark edge, a light crescent towards the top left, the body.
// Then the bezel, the dial with a faint sheen at its top left, painted in this order.
constexpr std::array<Ring, 7> kCase = {{
    {kCentre, 48.6, kSteelEdge},
    {{49.4, 73.9}, 47.7, kSteelLight},
    {{50.4, 74.9}, 46.6, kSteel},
    {kCentre, 45.0, kSteelDark},
    {kCentre, 44.0, kBezel},
    {kCentre, 37.6, kSteelDeep},
    {kCentre, 36.6, kDialSheen},
}};
constexpr Ring kDialDisc = {{51.0, 75.5}, 35.9, kDial};

// A link of the bracelet: three pieces side by side, each lit along its top row and shaded
// along its bottom row and outer columns.
struct Piece {
  int Left;
  int Right;
  int Top;  // within the link
  int Bottom;
  TColor Face;
};
constexpr int kLinkPitch = 9;
constexpr std::array<Piece, 3> kLink = {{
    {29, 38, 0, 7, kSteel},
    {40, 59, 4, 11, kPolished},  // the centre piece sits half a link lower
    {61, 70, 0, 7, kSteel},
}};
constexpr int kBraceletLeft = 29;
constexpr int kBraceletRight = 70;
// Where the bracelet runs into the case, top and bottom, the end links are one solid piece.
constexpr int kUpperEndTop = 24;
constexpr int kUpperEndBottom = 33;
constexpr int kLowerEndTop = 116;
constexpr int kLowerEndBottom = 125;

void PaintPiece(TBitmap& watch, int left, int right, int top, int bottom, TColor face) {
  FillRectangle(watch, left, top, right, bottom, face);
  FillRectangle(watch, left, top, right, top, kSteelLight);
  FillRectangle(watch, left, bottom, right, bottom, kSteelEdge);
  FillRectangle(watch, left, top + 1, left, bottom - 1, kSteelDark);
  FillRectangle(watch, right, top + 1, right, bottom - 1, kSteelDark);
}

void PaintBracelet(TBitmap& watch) {
  FillRectangle(watch, kBraceletLeft, 0, kBraceletRight, kUpperEndBottom, kSteelDeep);
  FillRectangle(watch, kBraceletLeft, kLowerEndTop, kBraceletRight, kHeight - 1, kSteelDeep);
  for (int linkTop = -kLinkPitch; linkTop < kHeight; linkTop += kLinkPitch)
    for (const Piece& p : kLink) {
      const int top = linkTop + p.Top;
      const int bottom = linkTop + p.Bottom;
      const bool upper = bottom >= 0 && top < kUpperEndTop;
      const bool lower = bottom < kHeight && top > kLowerEndBottom;
      if (upper || lower) PaintPiece(watch, p.Left, p.Right, std::max(top, 0), std::min(bottom, kHeight - 1), p.Face);
    }
  PaintPiece(watch, kBraceletLeft, kBraceletRight, kUpperEndTop, kUpperEndBottom, kSteel);
  PaintPiece(watch, kBraceletLeft, kBraceletRight, kLowerEndTop, kLowerEndBottom, kSteel);
}

PointF Polar(double radius, double degreesFromTwelve) {
  const double a = degreesFromTwelve * std::numbers::pi / 180;
  return {kCentre.X + radius * std::sin(a), kCentre.Y - radius * std::cos(a)};
}

// A bar along a radius at the given angle, from one radius to another.
std::vector<PointF> RadialBar(double degrees, double from, double to, double width) {
  const double a = degrees * std::numbers::pi / 180;
  const double nx = std::cos(a) * width / 2;
  const double ny = std::sin(a) * width / 2;
  const PointF inner = Polar(from, degrees);
  const PointF outer = Polar(to, degrees);
  return {{inner.X - nx, inner.Y - ny}, {outer.X - nx, outer.Y - ny}, {outer.X + nx, outer.Y + ny},
          {inner.X + nx, inner.Y + ny}};
}

// The bezel's minute marks, longer and wider every five minutes.
struct Mark {
  int Every;
  double From;
  double To;
  double Width;
};
constexpr std::array<Mark, 2> kBezelMarks = {{{1, 41.6, 43.8, 0.9}, {5, 39.0, 44.0, 1.6}}};

void PaintBezel(TBitmap& watch) {
  for (const Mark& mark : kBezelMarks)
    for (int minute = 0; minute < 60; minute += mark.Every)
      FillPolygon(watch, RadialBar(minute * 6.0, mark.From, mark.To, mark.Width), kBezelMark);
  // The bezel's zero, the only mark in colour.
  FillPolygon(watch, {Polar(38.8, -2.6), Polar(38.8, 2.6), Polar(43.6, 0)}, kAccent);
}

// The crown at three o'clock and the two chronograph pushers above and below it.
struct Pusher {
  double Degrees;
};
constexpr std::array<Pusher, 2> kPushers = {{{48}, {132}}};

void PaintControls(TBitmap& watch) {
  for (const Pusher& p : kPushers) {
    FillPolygon(watch, RadialBar(p.Degrees, 44, 53, 4.2), kSteelDark);
    FillPolygon(watch, RadialBar(p.Degrees, 51, 59.5, 7.0), kSteelEdge);
    FillPolygon(watch, RadialBar(p.Degrees, 51.8, 58.6, 5.0), kSteel);
  }
  FillRectangle(watch, 96, 70, 100, 79, kSteelDark);  // the stem
  FillRectangle(watch, 101, 66, 110, 83, kSteelEdge);
  // The crown's grooves run along the stem; seen from the front they are its rows.
  for (int y = 67; y <= 82; ++y) FillRectangle(watch, 101, y, 109, y, (y % 2) ? kSteel : kSteelLight);
  FillRectangle(watch, 110, 66, 110, 66, kSurround);
  FillRectangle(watch, 110, 83, 110, 83, kSurround);
}

struct SubDial {
  PointF Centre;
  double HandDegrees;
};
constexpr std::array<SubDial, 2> kSubDials = {{{{21.5, 74.5}, 300}, {{78.5, 74.5}, 35}}};
constexpr double kSubDialRadius = 7.0;

void PaintDial(TBitmap& watch) {
  FillEllipse(watch, kDialDisc.Centre, kDialDisc.Radius, kDialDisc.Radius, kDialDisc.Colour);
  for (const SubDial& s : kSubDials) {
    FillEllipse(watch, s.Centre, kSubDialRadius, kSubDialRadius, kSubDialRing);
    FillEllipse(watch, s.Centre, kSubDialRadius - 1.2, kSubDialRadius - 1.2, kSubDial);
    const double a = s.HandDegrees * std::numbers::pi / 180;
    const PointF tip = {s.Centre.X + 5.2 * std::sin(a), s.Centre.Y - 5.2 * std::cos(a)};
    FillCapsule(watch, s.Centre, tip, 1.3, kHand);
  }
  // The twelve and six o'clock indices above and below the window.
  FillRectangle(watch, 48, 39, 51, 43, kHand);
  FillRectangle(watch, 48, 105, 51, 109, kHand);
  FillRectangle(watch, kInsideLeft - 2, kInsideTop - 2, kInsideRight + 2, kInsideBottom + 2, kRecess);
  FillRectangle(watch, kInsideLeft, kInsideTop - 1, kInsideRight, kInsideTop - 1, kFrame);
  FillRectangle(watch, kInsideLeft, kInsideBottom + 1, kInsideRight, kInsideBottom + 1, kFrame);
  FillRectangle(watch, kInsideLeft - 1, kInsideTop, kInsideLeft - 1, kInsideBottom, kFrame);
  FillRectangle(watch, kInsideRight + 1, kInsideTop, kInsideRight + 1, kInsideBottom, kFrame);
}

TBitmap PaintWatch() {
  TBitmap watch(kWidth, kHeight, kSurround);
  PaintBracelet(watch);
  for (const Ring& ring : kCase) FillEllipse(watch, ring.Centre, ring.Radius, ring.Radius, ring.Colour);
  PaintBezel(watch);
  PaintControls(watch);
  PaintDial(watch);
  return watch;
}

int SquaredDistance(TColor a, TColor b) {
  const int r = int(RedOf(a)) - int(RedOf(b));
  const int g = int(GreenOf(a)) - int(GreenOf(b));
  const int bl = int(BlueOf(a)) - int(BlueOf(b));
  return r * r + g * g + bl * bl;
}

// The digit's near-blacks share two entries, so that no pixel of the window is pure black;
// every lighter grey of the digit has an entry of its own while the table has room.
constexpr std::array<TColor, 2> kNearBlacks = {RGBColor(2, 2, 2), RGBColor(10, 10, 9)};
constexpr int kDarkestOwnGrey = 14;

bool InsideWindow(int x, int y) {
  return x >= kInsideLeft && x <= kInsideRight && y >= kInsideTop && y <= kInsideBottom;
}

}  // namespace

IndexedPicture Watch(const TBitmap& digitZero) {
  if (digitZero.Width() != kInsideRight - kInsideLeft + 1 || digitZero.Height() != kInsideBottom - kInsideTop + 1)
    throw std::invalid_argument("the watch's digit window holds a 38x55 digit");
  const TBitmap watch = PaintWatch();

  std::vector<TColor> table;
  std::map<TColor, int> indexOf;
  const auto enter = [&](TColor c) {
    if (indexOf.emplace(c, int(table.size())).second) table.push_back(c);
  };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (!InsideWindow(x, y) && watch.Pixel(x, y) != kSurround) enter(watch.Pixel(x, y));
  for (TColor c : kNearBlacks) enter(c);

  std::vector<int> greys;
  for (int y = 0; y < digitZero.Height(); ++y)
    for (int x = 0; x < digitZero.Width(); ++x) greys.push_back(GreenOf(digitZero.Pixel(x, y)));
  std::sort(greys.begin(), greys.end());
  greys.erase(std::unique(greys.begin(), greys.end()), greys.end());
  std::erase_if(greys, [](int g) { return g < kDarkestOwnGrey; });
  const std::size_t room = kTransparentIndex - table.size();
  for (std::size_t i = 0; i < std::min(room, greys.size()); ++i) {
    // With too many greys, an even choice across the whole range.
    const auto g = std::uint8_t(greys[i * greys.size() / std::min(room, greys.size())]);
    enter(RGBColor(g, g, g));
  }

  IndexedPicture gif;
  gif.Width = kWidth;
  gif.Height = kHeight;
  gif.TransparentIndex = kTransparentIndex;
  gif.BackgroundIndex = kSurroundIndex;
  gif.Comment = "uniform-motion stopwatch";
  gif.Palette.fill(kDial);
  std::copy(table.begin(), table.end(), gif.Palette.begin());
  gif.Palette[kTransparentIndex] = kSurround;
  gif.Palette[kSurroundIndex] = kSurround;

  const auto nearest = [&](TColor c) {
    int best = 0;
    for (int i = 1; i < int(table.size()); ++i)
      if (SquaredDistance(table[std::size_t(i)], c) < SquaredDistance(table[std::size_t(best)], c)) best = i;
    return std::uint8_t(best);
  };
  gif.Indices.resize(std::size_t(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t& index = gif.Indices[std::size_t(y) * kWidth + std::size_t(x)];
      if (InsideWindow(x, y))
        index = nearest(digitZero.Pixel(x - kInsideLeft, y - kInsideTop));
      else
        index = watch.Pixel(x, y) == kSurround ? kSurroundIndex : std::uint8_t(indexOf.at(watch.Pixel(x, y)));
    }
  return gif;
}
