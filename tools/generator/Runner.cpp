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

void DrawLeg(TBitmap& b, PointF hip, const Leg& leg, const Palette& colours) {
  FillCapsule(b, hip, leg.Knee, kThighWidth + kOutlineWidth, kOutline);
  FillCapsule(b, leg.Knee, leg.Ankle, kShinWidth + kOutlineWidth, kOutline);
  FillCapsule(b, leg.Ankle, leg.Toe, kShoeWidth + kOutlineWidth, kOutline);
  FillCapsule(b, hip, leg.Knee, kThighWidth, colours.Skin);
  FillCapsule(b, leg.Knee, leg.Ankle, kShinWidth, colours.Skin);
  FillCapsule(b, hip, Along(hip, leg.Knee, kShortsReach), kThighWidth, colours.Shorts);
  FillCapsule(b, leg.Ankle, Along(leg.Ankle, leg.Knee, kSockReach), kShinWidth, kLightGrey);
  FillCapsule(b, leg.Ankle, leg.Toe, kShoeWidth, colours.Shoe);
  const PointF sole = SoleOffset(leg, kShoeWidth / 2 - 0.5);
  FillCapsule(b, {leg.Ankle.X + sole.X, leg.Ankle.Y + sole.Y}, {leg.Toe.X + sole.X, leg.Toe.Y + sole.Y}, 1.2,
              kLightGrey);
}

void DrawArm(TBitmap& b, PointF shoulder, const Arm& arm, const Palette& colours) {
  FillCapsule(b, shoulder, arm.Elbow, kUpperArmWidth + kOutlineWidth, kOutline);
  FillCapsule(b, arm.Elbow, arm.Hand, kForearmWidth + kOutlineWidth, kOutline);
  FillEllipse(b, arm.Hand, kFistRadius + 1, kFistRadius + 1, kOutline);
  FillCapsule(b, shoulder, arm.Elbow, kUpperArmWidth, colours.Skin);
  FillCapsule(b, arm.Elbow, arm.Hand, kForearmWidth, colours.Skin);
  FillEllipse(b, arm.Hand, kFistRadius, kFistRadius, colours.Skin);
  FillCapsule(b, shoulder, Along(shoulder, arm.Elbow, kSleeveReach), kUpperArmWidth + 1, colours.Shirt);
}

void DrawTorso(TBitmap& b, const Pose& pose) {
  FillCapsule(b, pose.Shoulder, pose.Hip, kTorsoWidth + kOutlineWidth, kOutline);
  FillCapsule(b, pose.Shoulder, pose.Hip, kTorsoWidth, kShirt);
  FillEllipse(b, {pose.Hip.X, pose.Hip.Y + 0.5}, kTorsoWidth / 2, 3, kShorts);
}

void DrawHead(TBitmap& b, PointF c) {
  // The neck sits under the back half of the head.
  FillCapsule(b, {c.X - 2, c.Y + 4}, {c.X - 3, c.Y + 9}, 4 + kOutlineWidth, kOutline);
  FillCapsule(b, {c.X - 2, c.Y + 4}, {c.X - 3, c.Y + 9}, 4, kSkinShade);
  FillEllipse(b, c, kHeadRadius + 1, kHeadRadius + 1, kOutline);
  FillEllipse(b, c, kHeadRadius, kHeadRadius, kHair);
  FillEllipse(b, {c.X + 1.2, c.Y + 1.2}, kHeadRadius - 0.8, kHeadRadius - 1.4, kSkin);
  // Eye and mouth, both on the side that faces the way he runs.
  const int x = static_cast<int>(c.X);
  const int y = static_cast<int>(c.Y);
  FillRectangle(b, x + 2, y - 1, x + 2, y, kLightGrey);
  FillRectangle(b, x + 3, y - 1, x + 3, y, kOutline);
  FillRectangle(b, x + 3, y + 4, x + 4, y + 4, kMouth);
}

}  // namespace

TBitmap RunnerPose(int pose) {
  if (pose < 1 || pose > static_cast<int>(kPoses.size()))
    throw std::out_of_range("runner pose " + std::to_string(pose) + " is not 1..6");
  const Pose& p = kPoses[static_cast<std::size_t>(pose - 1)];
  TBitmap b(100, 100, clWhite);
  DrawArm(b, p.Shoulder, p.FarArm, kFar);
  DrawLeg(b, p.Hip, p.FarLeg, kFar);
  DrawTorso(b, p);
  DrawLeg(b, p.Hip, p.NearLeg, kNear);
  DrawHead(b, p.Head);
  DrawArm(b, p.Shoulder, p.NearArm, kNear);
  return b;
}
