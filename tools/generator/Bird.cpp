#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/generator/Figures.h"
#include "tools/generator/Raster.h"

namespace {

// Every colour stays far from magenta, the key.
constexpr TColor kOutline = RGBColor(40, 34, 58);
constexpr TColor kBody = RGBColor(128, 118, 160);
constexpr TColor kBelly = RGBColor(178, 172, 198);
constexpr TColor kCovert = RGBColor(112, 102, 148);
constexpr TColor kSecondary = RGBColor(96, 86, 132);
constexpr TColor kPrimary = RGBColor(78, 68, 112);
constexpr TColor kFarCovert = RGBColor(88, 80, 120);
constexpr TColor kFarFeather = RGBColor(62, 54, 92);
constexpr TColor kTail = RGBColor(92, 82, 126);
constexpr TColor kBeak = RGBColor(238, 176, 36);
constexpr TColor kMouth = RGBColor(150, 60, 30);
constexpr TColor kEyeWhite = RGBColor(232, 232, 222);
constexpr TColor kFeet = RGBColor(204, 128, 40);

// A point of the wing in its own frame: Along runs from the shoulder (0) to the tip of the
// longest primary (1), Across from the leading edge (0) to the trailing edge at the root (1).
struct WingPoint {
  double Along = 0;
  double Across = 0;
};

// A feather from its root to its tip: a thin shaft that widens into a rounded vane towards
// the tip, so that neighbouring primaries touch at their vanes and leave slots between shafts.
struct Feather {
  WingPoint Root;
  WingPoint Tip;
  double HalfWidth;
};

const std::vector<WingPoint> kCoverts{{0.00, -0.02}, {0.22, -0.08}, {0.42, -0.05}, {0.50, 0.08},
                                       {0.47, 0.34}, {0.38, 0.55}, {0.18, 0.64}, {0.00, 0.68}};
// The lighter band of small feathers along the front of the wing.
const std::vector<WingPoint> kLesserCoverts{{0.02, 0.02}, {0.22, -0.04}, {0.40, -0.02}, {0.45, 0.08},
                                            {0.40, 0.20}, {0.20, 0.30}, {0.02, 0.34}};

// Inner feathers first, so that the outer ones lie over them.
const std::vector<Feather> kSecondaries{
    {{0.04, 0.45}, {0.02, 1.12}, 3.4},
    {{0.14, 0.45}, {0.13, 1.10}, 3.4},
    {{0.24, 0.43}, {0.25, 1.07}, 3.4},
    {{0.33, 0.40}, {0.37, 1.03}, 3.4},
};
const std::vector<Feather> kPrimaries{
    {{0.40, 0.34}, {0.66, 1.12}, 3.4},
    {{0.42, 0.28}, {0.80, 0.82}, 3.4},
    {{0.44, 0.20}, {0.92, 0.44}, 3.4},
    {{0.44, 0.12}, {1.00, 0.02}, 3.4},
};

struct Wing {
  PointF Shoulder;
  PointF Span;   // shoulder to wing tip
  PointF Chord;  // leading to trailing edge at the root

  PointF At(WingPoint p) const {
    return {Shoulder.X + p.Along * Span.X + p.Across * Chord.X,
            Shoulder.Y + p.Along * Span.Y + p.Across * Chord.Y};
  }
};

struct Pose {
  PointF Body;  // centre of the body; the tail and feet hang from it
  PointF Head;
  int TipColumn;  // the beak's tip is this column, over rows TipTop..TipBottom
  int TipTop;
  int TipBottom;
  Wing NearWing;
  std::optional<Wing> FarWing;  // shows above the body only while the wings are raised
  PointF Foot;  // the toes, from the body's centre
};

constexpr double kBodyRadiusX = 27;
constexpr double kBodyRadiusY = 13;
constexpr double kHeadRadius = 10;

const std::array<Pose, 6> kPoses{{
    // 1: both wings high above the back, the beak open in a call.
    {{78, 62.5}, {104, 54.5}, 124, 54, 61,
     {{82, 53}, {-55, -58}, {-26, 6}}, Wing{{92, 51}, {-18, -50}, {-26, 4}}, {-14, 17.5}},
    // 2: the wings start down.
    {{80, 60.5}, {106, 52.5}, 126, 54, 57,
     {{84, 51}, {-55, -40}, {-26, 6}}, Wing{{94, 49}, {-20, -36}, {-26, 4}}, {-14, 17.5}},
    // 3: level, the near wing stretched back along the body.
    {{83, 58.5}, {109, 50.5}, 129, 52, 55,
     {{87, 49}, {-63, -19}, {-6, 30}}, std::nullopt, {-14, 16}},
    // 4: the bottom of the stroke, the wing hanging below the body; the bird rides highest.
    {{84, 57}, {110, 49}, 130, 51, 56,
     {{88, 49}, {-12, 60}, {-24, -2}}, std::nullopt, {-14, 16}},
    // 5: the wing sweeps back on its way up.
    {{83, 59}, {109, 51}, 129, 52, 57,
     {{87, 50}, {-56, 42}, {-28, -6}}, std::nullopt, {-14, 16}},
    // 6: the wings are raised again.
    {{80, 63}, {106, 55}, 126, 56, 60,
     {{84, 54}, {-56.5, -40}, {-26, 6}}, Wing{{94, 52}, {-22, -38}, {-26, 4}}, {-14, 15}},
}};

PointF Offset(PointF p, double dx, double dy) { return {p.X + dx, p.Y + dy}; }

// A shape's outline is the shape grown by one pixel, painted first in the outline colour.
void FillOutlinedPolygon(TBitmap& b, const std::vector<PointF>& points, TColor colour) {
  FillPolygon(b, points, kOutline);
  for (std::size_t i = 0; i < points.size(); ++i)
    FillCapsule(b, points[i], points[(i + 1) % points.size()], 2, kOutline);
  FillPolygon(b, points, colour);
}

void FillOutlinedEllipse(TBitmap& b, PointF centre, double rx, double ry, TColor colour) {
  FillEllipse(b, centre, rx + 1, ry + 1, kOutline);
  FillEllipse(b, centre, rx, ry, colour);
}

std::vector<PointF> FeatherOutline(PointF root, PointF tip, double halfWidth) {
  const double dx = tip.X - root.X;
  const double dy = tip.Y - root.Y;
  const double length = std::sqrt(dx * dx + dy * dy);
  const double nx = -dy / length;
  const double ny = dx / length;
  // Along the feather, and its half width there as a share of the vane's.
  constexpr std::array<std::array<double, 2>, 4> kProfile{{{0, 0.5}, {0.45, 0.4}, {0.76, 1}, {0.92, 0.72}}};
  std::vector<PointF> left;
  std::vector<PointF> right;
  for (const auto& [t, share] : kProfile) {
    const PointF centre{root.X + dx * t, root.Y + dy * t};
    left.push_back(Offset(centre, nx * halfWidth * share, ny * halfWidth * share));
    right.push_back(Offset(centre, -nx * halfWidth * share, -ny * halfWidth * share));
  }
  left.push_back(tip);
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

void DrawFeathers(TBitmap& b, const Wing& wing, const std::vector<Feather>& feathers, TColor colour) {
  for (const Feather& f : feathers)
    FillOutlinedPolygon(b, FeatherOutline(wing.At(f.Root), wing.At(f.Tip), f.HalfWidth), colour);
}

struct WingColours {
  TColor Secondary;
  TColor Primary;
  TColor Covert;
  TColor LesserCovert;
};

constexpr WingColours kNearWing{kSecondary, kPrimary, kCovert, kBody};
constexpr WingColours kFarWing{kFarFeather, kFarFeather, kFarCovert, kFarCovert};

std::vector<PointF> Place(const Wing& wing, const std::vector<WingPoint>& points) {
  std::vector<PointF> placed;
  for (const WingPoint& p : points) placed.push_back(wing.At(p));
  return placed;
}

void DrawWing(TBitmap& b, const Wing& wing, const WingColours& colours) {
  DrawFeathers(b, wing, kSecondaries, colours.Secondary);
  DrawFeathers(b, wing, kPrimaries, colours.Primary);
  FillOutlinedPolygon(b, Place(wing, kCoverts), colours.Covert);
  FillPolygon(b, Place(wing, kLesserCoverts), colours.LesserCovert);
}

void DrawTail(TBitmap& b, PointF body) {
  const PointF root = Offset(body, -20, -1);
  const std::array<PointF, 3> tips{Offset(body, -50, -8), Offset(body, -56, -1), Offset(body, -49, 6)};
  for (const PointF& tip : tips) FillOutlinedPolygon(b, FeatherOutline(root, tip, 4.5), kTail);
}

void DrawHead(TBitmap& b, const Pose& p) {
  const PointF h = p.Head;
  FillOutlinedEllipse(b, h, kHeadRadius, kHeadRadius, kBody);
  // The beak's front edge is one dark column; when the rows there are more than four, the beak
  // is open and the mouth shows between the mandibles.
  const double tipEdge = p.TipColumn + 1;
  const double top = p.TipTop;
  const double bottom = p.TipBottom + 1;
  const double inner = tipEdge - 1;
  FillPolygon(b, {Offset(h, 6, -6), {tipEdge, top}, {tipEdge, bottom}, Offset(h, 6, 6)}, kOutline);
  FillPolygon(b, {Offset(h, 6, -5), {inner, top + 1}, {inner, bottom - 1}, Offset(h, 6, 5)}, kBeak);
  FillPolygon(b, {Offset(h, 7, 0), {inner, top + 2}, {inner, bottom - 2}, Offset(h, 7, 1)}, kMouth);
  FillCapsule(b, Offset(h, 7, 0.5), {inner, (top + bottom) / 2}, 1.2, kOutline);
  FillOutlinedEllipse(b, Offset(h, 3, -2.5), 2.6, 2.6, kEyeWhite);
  FillEllipse(b, Offset(h, 3.8, -2.5), 1.5, 1.5, kOutline);
}

}  // namespace

TBitmap BirdPose(int pose) {
  if (pose < 1 || pose > static_cast<int>(kPoses.size()))
    throw std::out_of_range("bird pose " + std::to_string(pose) + " is not 1..6");
  const Pose& p = kPoses[static_cast<std::size_t>(pose - 1)];
  TBitmap b(141, 113, clFuchsia);
  if (p.FarWing) DrawWing(b, *p.FarWing, kFarWing);
  DrawTail(b, p.Body);
  // The legs are tucked back under the belly.
  const PointF knee = Offset(p.Body, -4, 9);
  const PointF toes = Offset(p.Body, p.Foot.X, p.Foot.Y);
  FillCapsule(b, knee, toes, 4, kOutline);
  FillCapsule(b, knee, toes, 2, kFeet);
  FillOutlinedEllipse(b, p.Body, kBodyRadiusX, kBodyRadiusY, kBody);
  FillEllipse(b, Offset(p.Body, 4, 5), kBodyRadiusX - 8, kBodyRadiusY - 6, kBelly);
  DrawHead(b, p);
  DrawWing(b, p.NearWing, kNearWing);
  return b;
}
