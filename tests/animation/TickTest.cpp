#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "animation/AnimationState.h"
#include "tests/animation/SyntheticScene.h"

namespace synthetic {
namespace {

constexpr int kCycle = 223;

// Compares one frame row with a figure's picture row where the figure lies (none when its
// width is 0) and with the landscape everywhere else; names the first column that differs.
::testing::AssertionResult RowShows(const TBitmap& frame, int y, int figureLeft, int figureWidth,
                                    TColor (*figure)(int pose, int column, int row), int pose, int pictureRow) {
  for (int x = 0; x < kFrameWidth; ++x) {
    const bool onFigure = x >= figureLeft && x < figureLeft + figureWidth;
    const TColor expected = onFigure ? figure(pose, x - figureLeft, pictureRow) : Landscape(x, y);
    if (frame.Pixel(x, y) != expected)
      return ::testing::AssertionFailure() << "row " << y << " differs at column " << x;
  }
  return ::testing::AssertionSuccess();
}

// Every pixel of the frame traces back to the landscape at its own place, to one of this
// tick's figures at this tick's position and pose, to a trail row or to a marker of a second
// completed so far; nothing else, and nothing of an earlier tick.
::testing::AssertionResult FrameAccountedFor(const TBitmap& frame, int tick, int pose, int seconds) {
  const std::array<Origin, 2> figures{{{Source::Runner, pose, 4 * tick - 35, 180},
                                       {Source::Bird, pose, 6 * tick - 100, 22}}};
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x) {
      const auto origin = Trace(frame.Pixel(x, y), x, y);
      bool accounted = false;
      if (origin) switch (origin->From) {
          case Source::Landscape: accounted = true; break;
          case Source::Runner: accounted = *origin == figures[0]; break;
          case Source::Bird: accounted = *origin == figures[1]; break;
          case Source::Pen: accounted = (y >= 253 && y <= 255) || (y >= 79 && y <= 81); break;
          case Source::RunnerMarker:
            accounted = origin->Top == 275 && origin->Left % 200 == 0 && origin->Left / 200 <= seconds;
            break;
          case Source::BirdMarker:
            accounted = origin->Top == 3 && (origin->Left + 1) % 300 == 0 && (origin->Left + 1) / 300 <= seconds;
            break;
        }
      if (!accounted) return ::testing::AssertionFailure() << "stray pixel at (" << x << ", " << y << ")";
    }
  return ::testing::AssertionSuccess();
}

TEST(Tick, TellingTicksOfOneCycle) {
  struct Row {
    int Tick;
    int RunnerX;
    int BirdX;
    int Pose;
    int Seconds;
    int Next;
  };
  // Tick 0: the runner shows its columns 35 and up, the bird its columns 100 and up.
  // Ticks 174 and 222: no column of the bird lies inside. Tick 222: the runner's columns
  // 87..99 fall beyond the right edge.
  constexpr std::array<Row, 15> kRows{{
      {0, -35, -100, 1, 0, 1},     {7, -7, -58, 2, 0, 8},       {9, 1, -46, 4, 0, 10},
      {16, 29, -4, 5, 0, 17},      {17, 33, 2, 6, 0, 18},       {49, 161, 194, 2, 0, 50},
      {50, 165, 200, 3, 1, 51},    {99, 361, 494, 4, 1, 100},   {149, 561, 794, 6, 2, 150},
      {150, 565, 800, 1, 3, 151},  {173, 657, 938, 6, 3, 174},  {174, 661, 944, 1, 3, 175},
      {199, 761, 1094, 2, 3, 200}, {219, 841, 1214, 4, 4, 220}, {222, 853, 1232, 1, 4, 0},
  }};
  Scene scene;
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::Message() << "tick " << row.Tick);
    scene.RunUntil(row.Tick);
    EXPECT_EQ(scene.State.RunnerFrame, row.Pose);
    EXPECT_EQ(scene.State.BirdFrame, row.Pose);
    EXPECT_EQ(scene.State.SecondCount, row.Seconds);
    scene.Tick();
    EXPECT_EQ(scene.State.TickCount, row.Next);
    // Picture row 10 of either figure is clear of trails and markers.
    EXPECT_TRUE(RowShows(scene.Shown(), 190, row.RunnerX, 100, Runner, row.Pose, 10));
    EXPECT_TRUE(RowShows(scene.Shown(), 32, row.BirdX, 141, Bird, row.Pose, 10));
  }
}

TEST(Tick, StateKeepsItsInvariantsOverTenCycles) {
  Scene scene;
  for (int tick = 0; tick < 10 * kCycle; ++tick) {
    ASSERT_EQ(scene.State.TickCount, tick % kCycle);
    ASSERT_EQ(scene.State.RunnerFrame, scene.State.TickCount % 6 + 1);
    ASSERT_EQ(scene.State.BirdFrame, scene.State.RunnerFrame);
    ASSERT_EQ(scene.State.SecondCount, scene.State.TickCount / 50);
    scene.Tick();
  }
}

TEST(Tick, PoseOneShowsOnBothTicksAroundTheCycleBoundary) {
  Scene scene;
  scene.RunUntil(222);
  scene.Tick();
  EXPECT_TRUE(RowShows(scene.Shown(), 190, 853, 100, Runner, 1, 10));
  scene.Tick();
  EXPECT_TRUE(RowShows(scene.Shown(), 190, -35, 100, Runner, 1, 10));
  EXPECT_TRUE(RowShows(scene.Shown(), 32, -100, 141, Bird, 1, 10));
  EXPECT_EQ(scene.State.SecondCount, 0);
}

TEST(Tick, EveryTickStartsFromTheCleanLandscape) {
  Scene scene;
  const TBitmap& landscape = scene.holders.PictureOf("Img_f").Bitmap();
  for (int tick = 0; tick < kCycle + 1; ++tick) {
    const int pose = scene.State.RunnerFrame;
    const int startTick = scene.State.TickCount;
    scene.Tick();
    const int seconds = scene.State.TickCount == 0 ? 4 : scene.State.SecondCount;
    ASSERT_TRUE(FrameAccountedFor(scene.Shown(), startTick, pose, seconds)) << "tick " << startTick;
  }
  ASSERT_EQ(landscape.Width(), kFrameWidth);
  EXPECT_FALSE(scene.FrameBitmap.SharesPixelsWith(landscape));
  for (int y = 0; y < kFrameHeight; ++y) ASSERT_TRUE(RowShows(landscape, y, 0, 0, Runner, 1, 0));
}

TEST(Tick, Image1KeepsItsOwnCopyOfTheFrame) {
  Scene scene;
  scene.RunUntil(30);
  scene.Tick();
  const Picture shown = scene.holders.PictureOf("Image1");
  ASSERT_FALSE(shown.Bitmap().Transparent());
  // Handing the frame over moves no pixels; the next drawing on the frame parts the two.
  EXPECT_TRUE(shown.Bitmap().SharesPixelsWith(scene.FrameBitmap));
  const TBitmap before(shown.Bitmap());
  const std::vector<TColor> pixels(before.ScanLine(0), before.ScanLine(0) + kFrameWidth * kFrameHeight);

  TCanvas& frame = scene.FrameBitmap.Canvas();
  frame.Brush.Color = clBlack;
  frame.FillRect(scene.FrameBitmap.BoundsRect());
  scene.Tick();

  const TBitmap& kept = shown.Bitmap();
  EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), kept.ScanLine(0)));
  EXPECT_EQ(scene.FrameBitmap.Canvas().Pen.Color, clWhite);
  EXPECT_EQ(scene.FrameBitmap.Canvas().Pen.Width, 3);
}

// The faces take a second's digit on its first tick and are left alone for the other 49: a
// mark made on a face mid-second stays until the next second's digit covers it.
TEST(Tick, TheFacesTakeEachSecondsDigitOnceOnItsFirstTick) {
  Scene scene;
  StopwatchFaces faces;  // as the window keeps them
  scene.Surfaces.Faces = &faces;
  const TPoint left{55, 425};
  const TPoint right{835, 425};
  scene.Tick();
  EXPECT_EQ(scene.Window.Pixel(left.X, left.Y), Digit(0));
  EXPECT_EQ(scene.Window.Pixel(right.X + 37, right.Y + 54), Digit(0));
  scene.Window.SetPixel(left.X + 3, left.Y + 3, clBlack);
  scene.RunUntil(50);
  EXPECT_EQ(scene.Window.Pixel(left.X + 3, left.Y + 3), clBlack);
  scene.Tick();  // tick 50 starts with one second completed
  EXPECT_EQ(scene.Window.Pixel(left.X + 3, left.Y + 3), Digit(1));
  EXPECT_EQ(scene.Window.Pixel(right.X, right.Y), Digit(1));
  // Back to 0 when the cycle starts over.
  scene.RunUntil(0);
  scene.Tick();
  EXPECT_EQ(scene.Window.Pixel(right.X + 20, right.Y + 20), Digit(0));
}

}  // namespace
}  // namespace synthetic
