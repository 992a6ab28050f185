#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/graphics/Canvas.h"
#include "tests/graphics/Surfaces.h"

namespace {

constexpr TColor kInk = RGBColor(255, 255, 255);
constexpr TColor kGround = RGBColor(40, 160, 40);

struct StraightCase {
  int Width;
  TPoint From;
  TPoint To;
  TRect Covered;  // already clipped to the 12x10 surface
};

void PrintTo(const StraightCase& c, std::ostream* os) {
  *os << c.Width << " px from " << testing::PrintToString(c.From) << " to " << testing::PrintToString(c.To);
}

class StraightLineTest : public testing::TestWithParam<StraightCase> {};

// A straight line of a wide pen covers exactly one rectangle, reported once.
TEST_P(StraightLineTest, CoversThePenSquaresFromStartToBeforeTheEnd) {
  const StraightCase& c = GetParam();
  TBitmap surface(12, 10, kGround);
  TCanvas& canvas = surface.Canvas();
  canvas.Pen = {kInk, c.Width};
  ChangeLog log(canvas);
  canvas.MoveTo(c.From.X, c.From.Y);
  canvas.LineTo(c.To.X, c.To.Y);
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x)
      ASSERT_EQ(surface.Pixel(x, y) == kInk, c.Covered.Contains(TPoint{x, y})) << "at (" << x << ", " << y << ")";
  EXPECT_EQ(log.Reports, c.Covered.IsEmpty() ? std::vector<TRect>{} : std::vector<TRect>{c.Covered});
  EXPECT_EQ(canvas.PenPos(), c.To);
}

INSTANTIATE_TEST_SUITE_P(
    Pens, StraightLineTest,
    testing::Values(
        // 3 pixels: rows y-1..y+1, columns from x0-1 to x1-2+1 (the last point is x1-1)
        StraightCase{3, {2, 5}, {8, 5}, {1, 4, 9, 7}},
        StraightCase{3, {8, 5}, {2, 5}, {2, 4, 10, 7}},
        // 2 pixels: columns x-1 and x, rows from y0-1 to the last point y1-1
        StraightCase{2, {5, 2}, {5, 9}, {4, 1, 6, 9}},
        StraightCase{2, {5, 9}, {5, 2}, {4, 2, 6, 10}},
        StraightCase{1, {2, 2}, {6, 2}, {2, 2, 6, 3}},
        StraightCase{1, {3, 8}, {3, 2}, {3, 3, 4, 9}},
        StraightCase{4, {4, 4}, {6, 4}, {2, 2, 7, 6}},
        StraightCase{0, {4, 4}, {6, 4}, {4, 4, 6, 5}},
        StraightCase{3, {4, 4}, {4, 4}, {}},
        // clipped at every edge
        StraightCase{2, {0, 0}, {20, 0}, {0, 0, 12, 1}},
        StraightCase{3, {-6, 9}, {3, 9}, {0, 8, 4, 10}},
        StraightCase{3, {11, -30}, {11, 30}, {10, 0, 12, 10}},
        StraightCase{3, {-5, -5}, {-5, 20}, {}}));

struct SlantCase {
  TPoint From;
  TPoint To;
};

void PrintTo(const SlantCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.From) << " to " << testing::PrintToString(c.To);
}

class SlantLineTest : public testing::TestWithParam<SlantCase> {};

// One pixel for every step along the longer axis, the start included and the end left out,
// each within half a pixel of the true line: in every direction.
TEST_P(SlantLineTest, OnePixelPerStepCloseToTheTrueLine) {
  const auto [from, to] = GetParam();
  TBitmap surface(16, 16, kGround);
  TCanvas& canvas = surface.Canvas();
  canvas.Pen.Color = kInk;
  canvas.MoveTo(from.X, from.Y);
  canvas.LineTo(to.X, to.Y);
  const int dx = to.X - from.X;
  const int dy = to.Y - from.Y;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  EXPECT_EQ(CountPixels(surface, kInk), steps);
  EXPECT_EQ(surface.Pixel(from.X, from.Y), kInk);
  EXPECT_EQ(surface.Pixel(to.X, to.Y), kGround);
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x) {
      if (surface.Pixel(x, y) != kInk) continue;
      // Distance from the true line, measured along the shorter axis.
      const double along = std::abs(dx) >= std::abs(dy) ? double(x - from.X) / dx : double(y - from.Y) / dy;
      const double off = std::abs(dx) >= std::abs(dy) ? y - (from.Y + along * dy) : x - (from.X + along * dx);
      EXPECT_GE(along, 0.0);
      EXPECT_LT(along, 1.0);
      EXPECT_LE(std::abs(off), 0.5) << "at (" << x << ", " << y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Octants, SlantLineTest,
                         testing::Values(SlantCase{{2, 3}, {13, 7}}, SlantCase{{2, 3}, {6, 14}},
                                         SlantCase{{13, 3}, {2, 7}}, SlantCase{{13, 3}, {9, 14}},
                                         SlantCase{{2, 13}, {13, 7}}, SlantCase{{2, 13}, {6, 1}},
                                         SlantCase{{13, 13}, {2, 7}}, SlantCase{{13, 13}, {9, 1}},
                                         SlantCase{{1, 1}, {14, 14}}, SlantCase{{14, 1}, {1, 14}}));

TEST(LineTest, WidePenSlantIsStampedAndClipped) {
  TBitmap surface(8, 8, kGround);
  TCanvas& canvas = surface.Canvas();
  canvas.Pen = {kInk, 3};
  canvas.SetClipRect({1, 0, 8, 6});
  ChangeLog log(canvas);
  canvas.MoveTo(0, 0);
  canvas.LineTo(6, 6);
  // Points (0,0) .. (5,5), each a 3x3 square, all cut at column 1 and row 6.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(surface.Pixel(x, y) == kInk, x >= 1 && x <= 6 && y < 6 && std::abs(x - y) <= 2)
          << "at (" << x << ", " << y << ")";
  EXPECT_EQ(log.Reports, (std::vector<TRect>{TRect{1, 0, 7, 6}}));
}

struct FarCase {
  const char* Name;
  TPoint From;
  TPoint To;
  int Width;
  bool (*Covers)(int x, int y);  // worked out by hand from the true line
};

void PrintTo(const FarCase& c, std::ostream* os) { *os << c.Name; }

class FarLineTest : public testing::TestWithParam<FarCase> {};

// A line whose ends lie hundreds of millions of pixels off a 10x10 surface draws exactly the
// part that crosses it, in every direction, and costs only that part.
TEST_P(FarLineTest, DrawsExactlyThePartThatCrossesTheSurface) {
  const FarCase& c = GetParam();
  TBitmap surface(10, 10, kGround);
  TCanvas& canvas = surface.Canvas();
  canvas.Pen = {kInk, c.Width};
  ChangeLog log(canvas);
  canvas.MoveTo(c.From.X, c.From.Y);
  canvas.LineTo(c.To.X, c.To.Y);
  TRect covered;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      EXPECT_EQ(surface.Pixel(x, y) == kInk, c.Covers(x, y)) << "at (" << x << ", " << y << ")";
      if (c.Covers(x, y)) covered = Union(covered, Bounds(x, y, 1, 1));
    }
  EXPECT_EQ(log.Reports, covered.IsEmpty() ? std::vector<TRect>{} : std::vector<TRect>{covered});
  EXPECT_EQ(canvas.PenPos(), c.To);
}

constexpr int kFar = 300'000'000;
constexpr int kMin = std::numeric_limits<int>::min();
constexpr int kMax = std::numeric_limits<int>::max();

// A third of the way along the short axis rounds to the nearer pixel, with no ties to settle.
int Third(int v) { return (v + 1) / 3; }

INSTANTIATE_TEST_SUITE_P(
    Directions, FarLineTest,
    testing::Values(
        FarCase{"DownRight", {-kFar, -kFar}, {kFar, kFar}, 1, [](int x, int y) { return x == y; }},
        FarCase{"UpLeft", {kFar, kFar}, {-kFar, -kFar}, 1, [](int x, int y) { return x == y; }},
        FarCase{"UpRight", {-kFar, kFar + 9}, {kFar, -kFar + 9}, 1,
                [](int x, int y) { return x + y == 9; }},
        FarCase{"DownLeft", {kFar, -kFar + 9}, {-kFar, kFar + 9}, 1,
                [](int x, int y) { return x + y == 9; }},
        FarCase{"FlatRight", {-3 * kFar, -kFar}, {3 * kFar, kFar}, 1,
                [](int x, int y) { return y == Third(x); }},
        FarCase{"FlatLeft", {3 * kFar, kFar}, {-3 * kFar, -kFar}, 1,
                [](int x, int y) { return y == Third(x); }},
        FarCase{"SteepDown", {-kFar, -3 * kFar}, {kFar, 3 * kFar}, 1,
                [](int x, int y) { return x == Third(y); }},
        FarCase{"SteepUp", {kFar, 3 * kFar}, {-kFar, -3 * kFar}, 1,
                [](int x, int y) { return x == Third(y); }},
        // The points just outside the surface reach into it with their pen squares.
        FarCase{"WidePen", {-kFar, -kFar}, {kFar, kFar}, 3,
                [](int x, int y) { return std::abs(x - y) <= 2; }},
        FarCase{"Passing", {-kFar, -kFar + 20}, {kFar, kFar + 20}, 3,
                [](int, int) { return false; }},
        // The ends of the int range, where the distances and the squares overflow an int.
        FarCase{"WholeRange", {kMin, kMin}, {kMax, kMax}, 1, [](int x, int y) { return x == y; }},
        FarCase{"WholeRangeBack", {kMax, kMax}, {kMin, kMin}, 1,
                [](int x, int y) { return x == y; }},
        FarCase{"WholeRow", {kMin, 4}, {kMax, 4}, 3, [](int, int y) { return y >= 3 && y <= 5; }},
        FarCase{"WholeColumn", {6, kMax}, {6, kMin}, kMax, [](int, int) { return true; }},
        FarCase{"NegativePen", {kMin + 9, kMax}, {kMax, kMin + 9}, kMin,
                [](int x, int y) { return x + y == 8; }}),
    [](const auto& far) { return std::string(far.param.Name); });

// The pen's width is capped: a wider one draws a 1024-pixel square around its point.
TEST(LineTest, APenWiderThanTheCapDrawsAtTheCap) {
  TBitmap surface(1100, 1100, kGround);
  TCanvas& canvas = surface.Canvas();
  canvas.Pen = {kInk, 5000};
  ChangeLog log(canvas);
  canvas.MoveTo(550, 550);
  canvas.LineTo(551, 550);
  EXPECT_EQ(log.Reports, (std::vector<TRect>{TRect{550 - 512, 550 - 512, 550 + 512, 550 + 512}}));
  EXPECT_EQ(CountPixels(surface, kInk), 1024 * 1024);
}

TEST(CanvasTest, FillRectAndClipStayInsideTheBitmap) {
  TBitmap surface(6, 4, kGround);
  TCanvas& canvas = surface.Canvas();
  canvas.SetClipRect({-3, 1, 20, 20});
  EXPECT_EQ(canvas.ClipRect(), (TRect{0, 1, 6, 4}));
  canvas.Brush.Color = kInk;
  ChangeLog log(canvas);
  canvas.FillRect({4, -2, 9, 3});
  EXPECT_EQ(DifferenceBox(surface, TBitmap(6, 4, kGround)), (TRect{4, 1, 6, 3}));
  EXPECT_EQ(CountPixels(surface, kInk), 4);
  canvas.FillRect({0, 0, 6, 1});
  canvas.FillRect({3, 3, 2, 4});
  EXPECT_EQ(log.Reports, (std::vector<TRect>{TRect{4, 1, 6, 3}}));
  canvas.ResetClipRect();
  EXPECT_EQ(canvas.ClipRect(), surface.BoundsRect());
}

}  // namespace
