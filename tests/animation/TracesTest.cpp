#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "animation/AnimationState.h"
#include "tests/animation/SyntheticScene.h"

namespace synthetic {
namespace {

struct Run {
  int First;
  int Last;
};

// The white stretches of one frame row.
std::vector<Run> WhiteRuns(const TBitmap& frame, int y) {
  std::vector<Run> runs;
  for (int x = 0; x < kFrameWidth; ++x) {
    if (frame.Pixel(x, y) != clWhite) continue;
    if (runs.empty() || runs.back().Last != x - 1)
      runs.push_back({x, x});
    else
      runs.back().Last = x;
  }
  return runs;
}

// Dash k runs from 14k to 14k + 8 on rows y - 1 .. y + 1; how far the pen's ends reach beyond
// the end points is the canvas's own, so the check allows a pixel or two.
void ExpectTrail(const TBitmap& frame, int y, int visibleDashes, int lastFirst, int lastEnd) {
  const std::vector<Run> runs = WhiteRuns(frame, y);
  ASSERT_EQ(static_cast<int>(runs.size()), visibleDashes) << "row " << y;
  for (int k = 0; k < visibleDashes; ++k) {
    const int from = 14 * k;
    const int to = std::min(from + 8, kFrameWidth - 1);
    EXPECT_LE(runs[k].First, from) << "dash " << k;
    EXPECT_GE(runs[k].First, from - 2) << "dash " << k;
    EXPECT_GE(runs[k].Last, to) << "dash " << k;
    EXPECT_LE(runs[k].Last, from + 10) << "dash " << k;
    const int middle = std::min(from + 4, kFrameWidth - 1);
    EXPECT_EQ(frame.Pixel(middle, y - 1), clWhite);
    EXPECT_EQ(frame.Pixel(middle, y + 1), clWhite);
    EXPECT_NE(frame.Pixel(middle, y - 2), clWhite);
    EXPECT_NE(frame.Pixel(middle, y + 2), clWhite);
  }
  if (visibleDashes > 0) {
    EXPECT_EQ(14 * (visibleDashes - 1), lastFirst);
    EXPECT_GE(runs.back().Last, lastEnd);
  }
}

TEST(Trails, DashCountsAndEndsFollowTheFiguresAndTheRounding) {
  struct Row {
    int Tick;
    int RunnerDashes;
    int RunnerLastFrom;
    int RunnerLastTo;
    int BirdDashes;  // those that begin inside the frame
    int BirdLastFrom;
    int BirdLastTo;
  };
  // Tick 7: -0.5 rounds to 0, one dash; tick 14: 1.5 rounds to 2, three. Tick 222: 62 runner
  // dashes and 89 bird dashes, of which k = 0..67 begin inside and k = 67 crosses the edge.
  constexpr std::array<Row, 8> kRows{{
      {0, 0, 0, 0, 0, 0, 0},
      {6, 0, 0, 0, 0, 0, 0},
      {7, 1, 0, 8, 0, 0, 0},
      {13, 2, 14, 22, 0, 0, 0},
      {14, 3, 28, 36, 0, 0, 0},
      {15, 3, 28, 36, 0, 0, 0},
      {16, 3, 28, 36, 1, 0, 8},
      {222, 62, 854, 862, 68, 938, 939},
  }};
  Scene scene;
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::Message() << "tick " << row.Tick);
    scene.RunUntil(row.Tick);
    scene.Tick();
    ExpectTrail(scene.Shown(), 254, row.RunnerDashes, row.RunnerLastFrom, row.RunnerLastTo);
    ExpectTrail(scene.Shown(), 80, row.BirdDashes, row.BirdLastFrom, row.BirdLastTo);
  }
}

// The top-left corners of the markers of one kind that show in the frame.
std::set<std::pair<int, int>> MarkersShown(const TBitmap& frame, Source kind) {
  std::set<std::pair<int, int>> corners;
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (const auto origin = Trace(frame.Pixel(x, y), x, y); origin && origin->From == kind)
        corners.insert({origin->Left, origin->Top});
  return corners;
}

TEST(Markers, OnePairForEverySecondCompletedIncludingThisTicks) {
  using Corners = std::set<std::pair<int, int>>;
  struct Row {
    int Tick;
    Corners Runner;
    Corners Bird;  // the one at x 1199 lies wholly outside
  };
  const std::array<Row, 4> rows{{
      {0, {{0, 275}}, {{-1, 3}}},
      {49, {{0, 275}, {200, 275}}, {{-1, 3}, {299, 3}}},
      {50, {{0, 275}, {200, 275}}, {{-1, 3}, {299, 3}}},
      {222,
       {{0, 275}, {200, 275}, {400, 275}, {600, 275}, {800, 275}},
       {{-1, 3}, {299, 3}, {599, 3}, {899, 3}}},
  }};
  Scene scene;
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "tick " << row.Tick);
    scene.RunUntil(row.Tick);
    scene.Tick();
    EXPECT_EQ(MarkersShown(scene.Shown(), Source::RunnerMarker), row.Runner);
    EXPECT_EQ(MarkersShown(scene.Shown(), Source::BirdMarker), row.Bird);
    // The first bird marker's column 0 falls left of the frame.
    EXPECT_EQ(scene.Shown().Pixel(0, 3), BirdMarker(1, 0));
    EXPECT_EQ(scene.Shown().Pixel(0, 275), RunnerMarker(0, 0));
  }
}

TEST(Frame, TrailsLieOverTheFiguresAndMarkersOverBoth) {
  struct Row {
    int Tick;
    int X;
    int Y;
    TColor Expected;
  };
  // Tick 9: runner at (1, 180), bird at (-46, 22); tick 20: bird at (20, 22).
  constexpr std::array<Row, 4> kRows{{
      {9, 4, 254, clWhite},
      {9, 5, 276, RunnerMarker(5, 1)},
      {9, 5, 24, BirdMarker(6, 21)},
      {20, 21, 80, clWhite},
  }};
  Scene scene;
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::Message() << "tick " << row.Tick << " at " << row.X << ", " << row.Y);
    if (TickCount != row.Tick) {
      scene.RunUntil(row.Tick);
      scene.Tick();
    }
    EXPECT_EQ(scene.Shown().Pixel(row.X, row.Y), row.Expected);
  }
}

TEST(Stopwatch, FacesShowTheSecondsCompletedBeforeEachTick) {
  Scene scene;
  TCanvas& window = scene.Window.Canvas();
  window.Brush.Color = kWindowColour;
  std::set<int> drawn;
  for (int tick = 0; tick < 223; ++tick) {
    SCOPED_TRACE(::testing::Message() << "tick " << tick);
    window.FillRect(scene.Window.BoundsRect());
    const int secondsBefore = SecondCount;
    scene.Tick();
    const TColor digit = scene.Window.Pixel(55, 425);
    drawn.insert(GreenOf(digit));
    ASSERT_EQ(digit, Digit(secondsBefore));
    EXPECT_EQ(scene.holders.PictureOf("t0").Bitmap().Pixel(0, 0), digit);
    // Both faces, the whole 38x55 rectangle and nothing around it.
    for (const TPoint at : {TPoint{55, 425}, TPoint{835, 425}}) {
      EXPECT_EQ(scene.Window.Pixel(at.X, at.Y), digit);
      EXPECT_EQ(scene.Window.Pixel(at.X + 37, at.Y + 54), digit);
      EXPECT_EQ(scene.Window.Pixel(at.X - 1, at.Y), kWindowColour);
      EXPECT_EQ(scene.Window.Pixel(at.X + 38, at.Y), kWindowColour);
      EXPECT_EQ(scene.Window.Pixel(at.X, at.Y - 1), kWindowColour);
      EXPECT_EQ(scene.Window.Pixel(at.X, at.Y + 55), kWindowColour);
    }
    // The markers of a second completed in this tick are in the frame already; the faces
    // catch up on the next tick.
    if (tick % 50 == 49) {
      EXPECT_EQ(SecondCount, secondsBefore + 1);
    }
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace synthetic
