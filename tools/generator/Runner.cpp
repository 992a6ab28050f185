#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/generator/Figures.h"
#include "tools/generator/Raster.h"

namespace {

// No colour of the figure is lighter than the light grey of the soles, socks and eyes, and
// none is white: white is the key.
constexpr TColor kOutline = RGBColor(46, 32, 40);
constexpr TColor kSkin = RGBColor(226, 176, 138);
constexpr TColor kSkinShade = RGBColor(190, 136, 104);
constexpr TColor kHair = RGBColor(112, 62, 28);
constexpr TColor kShirt = RGBColor(214, 52, 44);
constexpr TColor kShirtShade = RGBColor(160, 34, 36);
constexpr TColor kShorts = RGBColor(44, 72, 170);
constexpr TColor kShortsShade = RGBColor(30, 48, 122);
constexpr TColor kShoe = RGBColor(224, 122, 30);
constexpr TColor kShoeShade = RGBColor(168, 84, 22);
constexpr TColor kLightGrey = RGBColor(227, 227, 227);
constexpr TColor kMouth = RGBColor(168, 70, 64);

// Shapes are outlined by drawing them one pixel wider in the outline colour first.
constexpr double kOutlineWidth = 2;

constexpr double kThighWidth = 5.5;
constexpr double kShinWidth = 4.5;
constexpr double kShoeWidth = 4.5;
constexpr double kUpperArmWidth = 4;
constexpr double kForearmWidth = 3.5;
constexpr double kFistRadius = 2.2;
constexpr double kTorsoWidth = 10;
constexpr double kHeadRadius = 6.5;
// How far the shorts reach down the thigh, the sleeve down the upper arm and the sock up the shin.
constexpr double kShortsReach = 0.5;
constexpr double kSleeveReach = 0.45;
constexpr double kSockReach = 0.3;

constexpr int kPoseSide = 100;
constexpr double kLargestScale = 8;

struct Leg {
  PointF Knee;
  PointF Ankle;  // the heel end of the shoe
  PointF Toe;
};

struct Arm {
  PointF Elbow;
  PointF Hand;
};

// One pose: the joints in picture pixels. The near limbs face the viewer, the far ones are
// behind the body and drawn in shade; arms swing against the legs.
struct Pose {
  PointF Head;
  PointF Shoulder;
  PointF Hip;
  Leg NearLeg;
  Leg FarLeg;
  Arm NearArm;
  Arm FarArm;
};

constexpr std::array<Pose, 6> kPoses{{
    // 1: the near foot carries the body, the far leg passes with its foot tucked up behind.
    {{52.5, 33.5}, {49, 42}, {47, 54},
     {{50, 63}, {46, 72}, {53, 72}},
     {{49, 63}, {38, 62}, {35, 66}},
     {{44, 49}, {47, 55}},
     {{55, 49}, {62, 44}}},
    // 2: flight, the near leg pushed off behind, the far knee high in front.
    {{53.5, 32.5}, {50, 41}, {47, 53},
     {{40, 61}, {32, 62}, {27, 66}},
     {{57, 58}, {58, 67}, {66, 70}},
     {{56, 47}, {62, 42}},
     {{42, 47}, {37, 51}}},
    // 3: the far foot reaches forward to land, the near leg trails.
    {{52.5, 34.5}, {49, 43}, {46, 55},
     {{40, 61}, {31, 63}, {27, 68}},
     {{54, 61}, {57, 69}, {62, 71}},
     {{54, 50}, {59, 46}},
     {{42, 49}, {38, 55}}},
    // 4: the far foot carries the body, the near leg passes.
    {{52.5, 33.5}, {49, 42}, {47, 54},
     {{50, 63}, {39, 62}, {34, 66}},
     {{49, 63}, {46, 72}, {53, 72}},
     {{56, 49}, {63, 44}},
     {{44, 49}, {46, 55}}},
    // 5: flight, the far leg pushed off behind, the near knee high in front.
    {{52.5, 32.5}, {49, 41}, {46, 53},
     {{57, 58}, {64, 67}, {73, 70}},
     {{40, 61}, {33, 62}, {29, 66}},
     {{41, 47}, {36, 51}},
     {{54, 48}, {59, 43}}},
    // 6: the near foot lands ahead of the body, the far leg trails.
    {{52.5, 34.5}, {49, 43}, {46, 55},
     {{54, 62}, {61, 69}, {68, 72}},
     {{41, 61}, {35, 65}, {34, 70}},
     {{42, 49}, {38, 55}},
     {{54, 50}, {59, 46}}},
}};

struct Palette {
  TColor Skin;
  TColor Shirt;
  TColor Shorts;
  TColor Shoe;
};

constexpr Palette kNear{kSkin, kShirt, kShorts, kShoe};
constexpr Palette kFar{kSkinShade, kShirtShade, kShortsShade, kShoeShade};

PointF Along(PointF a, PointF b, double t) { return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t}; }

// The runner's shapes in picture pixels of the 100x100 pose, drawn `Scale` times as large,
// so that every size of him is drawn for that size with its own crisp edges.
struct Drawing {
  TBitmap& Bitmap;
  double Scale;
  // Drawn smaller than his pose, he keeps an outline a whole pixel wide on each side, or
  // it breaks up into loose dots.
  double Outline = std::max(kOutlineWidth, kOutlineWidth / Scale);

  PointF At(PointF p) const { return {p.X * Scale, p.Y * Scale}; }
  void Capsule(PointF a, PointF b, double width, TColor colour) const {
    FillCapsule(Bitmap, At(a), At(b), width * Scale, colour);
  }
  void Ellipse(PointF centre, double radiusX, double radiusY, TColor colour) const {
    FillEllipse(Bitmap, At(centre), radiusX * Scale, radiusY * Scale, colour);
  }
  // Whole pose pixels, inclusive; each covers at least one pixel however small he is drawn.
  void Pixels(int left, int top, int right, int bottom, TColor colour) const {
    const int x0 = static_cast<int>(std::lround(left * Scale));
    const int y0 = static_cast<int>(std::lround(top * Scale));
    const int x1 = std::max(x0, static_cast<int>(std::lround((right + 1) * Scale)) - 1);
    const int y1 = std::max(y0, static_cast<int>(std::lround((bottom + 1) * Scale)) - 1);
    FillRectangle(Bitmap, x0, y0, x1, y1, colour);
  }
};

// The sole is a light stripe along the underside of the shoe, on the side away from the knee.
PointF SoleOffset(const Leg& leg, double distance) {
  const double dx = leg.Toe.X - leg.Ankle.X;
  const double dy = leg.Toe.Y - leg.Ankle.Y;
  const double length = std::sqrt(dx * dx + dy * dy);
  PointF normal{-dy / length, dx / length};
  const double towardsKnee = (leg.Knee.X - leg.Ankle.X) * normal.X + (leg.Knee.Y - leg.Ankle.Y) * normal.Y;
  if (towardsKnee > 0) normal = {-normal.X, -normal.Y};
  return {normal.X * distance, normal.Y * distance};
}

void DrawLeg(const Drawing& d, PointF hip, const Leg& leg, const Palette& colours) {
  d.Capsule(hip, leg.Knee, kThighWidth + d.Outline, kOutline);
  d.Capsule(leg.Knee, leg.Ankle, kShinWidth + d.Outline, kOutline);
  d.Capsule(leg.Ankle, leg.Toe, kShoeWidth + d.Outline, kOutline);
  d.Capsule(hip, leg.Knee, kThighWidth, colours.Skin);
  d.Capsule(leg.Knee, leg.Ankle, kShinWidth, colours.Skin);
  d.Capsule(hip, Along(hip, leg.Knee, kShortsReach), kThighWidth, colours.Shorts);
  d.Capsule(leg.Ankle, Along(leg.Ankle, leg.Knee, kSockReach), kShinWidth, kLightGrey);
  d.Capsule(leg.Ankle, leg.Toe, kShoeWidth, colours.Shoe);
  const PointF sole = SoleOffset(leg, kShoeWidth / 2 - 0.5);
  d.Capsule({leg.Ankle.X + sole.X, leg.Ankle.Y + sole.Y}, {leg.Toe.X + sole.X, leg.Toe.Y + sole.Y}, 1.2,
            kLightGrey);
}

void DrawArm(const Drawing& d, PointF shoulder, const Arm& arm, const Palette& colours) {
  d.Capsule(shoulder, arm.Elbow, kUpperArmWidth + d.Outline, kOutline);
  d.Capsule(arm.Elbow, arm.Hand, kForearmWidth + d.Outline, kOutline);
  d.Ellipse(arm.Hand, kFistRadius + d.Outline / 2, kFistRadius + d.Outline / 2, kOutline);
  d.Capsule(shoulder, arm.Elbow, kUpperArmWidth, colours.Skin);
  d.Capsule(arm.Elbow, arm.Hand, kForearmWidth, colours.Skin);
  d.Ellipse(arm.Hand, kFistRadius, kFistRadius, colours.Skin);
  d.Capsule(shoulder, Along(shoulder, arm.Elbow, kSleeveReach), kUpperArmWidth + 1, colours.Shirt);
}

void DrawTorso(const Drawing& d, const Pose& pose) {
  d.Capsule(pose.Shoulder, pose.Hip, kTorsoWidth + d.Outline, kOutline);
  d.Capsule(pose.Shoulder, pose.Hip, kTorsoWidth, kShirt);
  d.Ellipse({pose.Hip.X, pose.Hip.Y + 0.5}, kTorsoWidth / 2, 3, kShorts);
}

void DrawHead(const Drawing& d, PointF c) {
  // The neck sits under the back half of the head.
  d.Capsule({c.X - 2, c.Y + 4}, {c.X - 3, c.Y + 9}, 4 + d.Outline, kOutline);
  d.Capsule({c.X - 2, c.Y + 4}, {c.X - 3, c.Y + 9}, 4, kSkinShade);
  d.Ellipse(c, kHeadRadius + d.Outline / 2, kHeadRadius + d.Outline / 2, kOutline);
  d.Ellipse(c, kHeadRadius, kHeadRadius, kHair);
  d.Ellipse({c.X + 1.2, c.Y + 1.2}, kHeadRadius - 0.8, kHeadRadius - 1.4, kSkin);
  // Eye and mouth, both on the side that faces the way he runs.
  const int x = static_cast<int>(c.X);
  const int y = static_cast<int>(c.Y);
  d.Pixels(x + 2, y - 1, x + 2, y, kLightGrey);
  d.Pixels(x + 3, y - 1, x + 3, y, kOutline);
  d.Pixels(x + 3, y + 4, x + 4, y + 4, kMouth);
}

}  // namespace

TBitmap RunnerPose(int pose, double scale) {
  if (pose < 1 || pose > static_cast<int>(kPoses.size()))
    throw std::out_of_range("runner pose " + std::to_string(pose) + " is not 1..6");
  if (!(scale > 0) || scale > kLargestScale)
    throw std::out_of_range("runner scale " + std::to_string(scale) + " is not above 0 and at most 8");
  const Pose& p = kPoses[static_cast<std::size_t>(pose - 1)];
  const int side = static_cast<int>(std::ceil(kPoseSide * scale));
  TBitmap b(side, side, clWhite);
  const Drawing d{b, scale};
  DrawArm(d, p.Shoulder, p.FarArm, kFar);
  DrawLeg(d, p.Hip, p.FarLeg, kFar);
  DrawTorso(d, p);
  DrawLeg(d, p.Hip, p.NearLeg, kNear);
  DrawHead(d, p.Head);
  DrawArm(d, p.Shoulder, p.NearArm, kNear);
  return b;
}
