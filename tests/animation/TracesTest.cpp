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

struct Stretch {
  int First = 0;
  int Last = 0;
};

// The white stretches of one frame row.
std::vector<Stretch> WhiteRuns(const TBitmap& frame, int y) {
  std::vector<Stretch> runs;
  for (int x = 0; x < kFrameWidth; ++x) {
    if (frame.Pixel(x, y) != clWhite) continue;
    if (runs.empty() || runs.back().Last != x - 1)
      runs.push_back({x, x});
    else
      runs.back().Last = x;
  }
  return runs;
}

// Dash k is drawn from (14k, y) to (14k + 8, y) with the 3-pixel pen, which stamps a 3x3
// square at every point from the start up to the one before the end: its white reaches one
// column left of the start and just to the end point, on rows y - 1 .. y + 1, cut at the
// frame's edges. `last` is the last dash's run, worked out by hand for each row of the table.
void ExpectTrail(const TBitmap& frame, int y, int visibleDashes, Stretch last) {
  const std::vector<Stretch> runs = WhiteRuns(frame, y);
  ASSERT_EQ(static_cast<int>(runs.size()), visibleDashes) << "row " << y;
  for (int k = 0; k < visibleDashes; ++k) {
    const Stretch expected{std::max(14 * k - 1, 0), std::min(14 * k + 8, kFrameWidth - 1)};
    EXPECT_EQ(runs[k].First, expected.First) << "dash " << k;
    EXPECT_EQ(runs[k].Last, expected.Last) << "dash " << k;
    for (const int x : {expected.First, expected.Last}) {
      EXPECT_EQ(frame.Pixel(x, y - 1), clWhite) << "dash " << k << " at x " << x;
      EXPECT_EQ(frame.Pixel(x, y + 1), clWhite) << "dash " << k << " at x " << x;
      EXPECT_NE(frame.Pixel(x, y - 2), clWhite) << "dash " << k << " at x " << x;
      EXPECT_NE(frame.Pixel(x, y + 2), clWhite) << "dash " << k << " at x " << x;
    }
  }
  if (visibleDashes > 0) {
    EXPECT_EQ(runs.back().First, last.First);
    EXPECT_EQ(runs.back().Last, last.Last);
  }
}

TEST(Trails, DashCountsAndEndsFollowTheFiguresAndTheRounding) {
  struct Row {
    int Tick;
    int RunnerDashes;
    Stretch RunnerLast;
    int BirdDashes;  // those that begin inside the frame
    Stretch BirdLast;
  };
  // Tick 7: -0.5 rounds to 0, one dash; tick 14: 1.5 rounds to 2, three. Tick 222: 62 runner
  // dashes, the last from 854 to 862, and 89 bird dashes, of which k = 0..67 begin inside and
  // k = 67, from 938, crosses the edge.
  constexpr std::array<Row, 8> kRows{{
      {0, 0, {}, 0, {}},
      {6, 0, {}, 0, {}},
      {7, 1, {0, 8}, 0, {}},
      {13, 2, {13, 22}, 0, {}},
      {14, 3, {27, 36}, 0, {}},
      {15, 3, {27, 36}, 0, {}},
      {16, 3, {27, 36}, 1, {0, 8}},
      {222, 62, {853, 862}, 68, {937, 939}},
  }};
  Scene scene;
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::Message() << "tick " << row.Tick);
    scene.RunUntil(row.Tick);
    scene.Tick();
    ExpectTrail(scene.Shown(), 254, row.RunnerDashes, row.RunnerLast);
    ExpectTrail(scene.Shown(), 80, row.BirdDashes, row.BirdLast);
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
    if (scene.State.TickCount != row.Tick) {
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
    const int secondsBefore = scene.State.SecondCount;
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
      EXPECT_EQ(scene.State.SecondCount, secondsBefore + 1);
    }
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4}));
}

}  // namespace
}  // namespace synthetic
