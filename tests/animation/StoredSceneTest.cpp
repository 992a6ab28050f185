/*
 * Runs the animation tick on the stored pictures and checks the composed frame and the window
 * pixel by pixel against those same pictures. A StoredScene owns the state, the controls, the
 * bitmaps and the window. RunUntil brings it to a tick count without drawing that count, so a test
 * calls Tick once more before it reads the results through Shown or Window.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "animation/AnimationState.h"
#include "animation/Tick.h"
#include "tests/animation/MapHolders.h"

namespace {

constexpr TColor kWindowColour = RGBColor(240, 240, 240);

// The program's own pictures, bitmaps and window surface, as the window sets them up.
struct StoredScene {
  StoredScene() { FrameBitmap.Canvas().Pen = TPen{clWhite, 3}; }
  void RunUntil(int tickCount) {
    // Stops with the wanted count current but not yet drawn; 223 ticks make one full cycle, which
    // bounds the loop if the count never comes.
    for (int tick = 0; tick < 223 && State.TickCount != tickCount; ++tick) Tick();
  }
  void Tick() { RunTick(State, pictures, holders, surfaces); }
  const TBitmap& Shown() const { return holders.PictureOf("Image1").Bitmap(); }
  const TBitmap& Stored(std::string_view holder) const { return holders.PictureOf(holder).Bitmap(); }

  AnimationState State;
  MapHolders holders = StoredSceneHolders();
  // These are pointers into holders, so holders must be declared first. They stay valid over ticks
  // because a tick replaces only the pictures in t0 and Image1, and neither is among them.
  ScenePictures pictures = holders.Pictures();
  TBitmap FrameBitmap{940, 300};
  TBitmap RunnerBitmap{100, 100};
  TBitmap BirdBitmap{141, 113};
  TBitmap Window{940, 569, kWindowColour};
  TickSurfaces surfaces{FrameBitmap, RunnerBitmap, BirdBitmap, Window.Canvas()};
};

// Within `area` of the frame, where `picture` lies at `at`: its own pixels, and what lay
// beneath (`under`) wherever it holds its key.
::testing::AssertionResult DrawnByItsRule(const TBitmap& frame, const TBitmap& under, const TBitmap& picture,
                                          TPoint at, const TRect& area) {
  const TRect covered = Intersect(Bounds(at.X, at.Y, picture.Width(), picture.Height()), area);
  if (covered.IsEmpty()) return ::testing::AssertionFailure() << "the picture lies outside the area";
  for (int y = covered.Top; y < covered.Bottom; ++y)
    for (int x = covered.Left; x < covered.Right; ++x) {
      const TColor own = picture.Pixel(x - at.X, y - at.Y);
      const bool left = picture.Transparent() && own == picture.TransparentColor();
      if (frame.Pixel(x, y) != (left ? under.Pixel(x, y) : own))
        return ::testing::AssertionFailure() << "differs at (" << x << ", " << y << ")";
    }
  return ::testing::AssertionSuccess();
}

TEST(StoredScene, FiguresAreKeyedOverTheLandscape) {
  StoredScene scene;
  // Tick 100 shows pose 5: the runner at (365, 180), the bird at (500, 22). Between the bird
  // markers (rows 3..26) and the trails nothing else lies over the figures.
  scene.RunUntil(100);
  scene.Tick();
  const TBitmap& landscape = scene.Stored("Img_f");
  // The bounds 253 and 79 are exclusive: they are the first rows of the two trails, 3 pixels high
  // around rows 254 and 80.
  EXPECT_TRUE(DrawnByItsRule(scene.Shown(), landscape, scene.Stored("s5"), {365, 180}, {0, 180, 940, 253}));
  EXPECT_TRUE(DrawnByItsRule(scene.Shown(), landscape, scene.Stored("o5"), {500, 22}, {0, 27, 940, 79}));
  // No white of the runner's surround comes through.
  for (int y = 180; y < 253; ++y)
    for (int x = 365; x < 465; ++x) ASSERT_NE(scene.Shown().Pixel(x, y), clWhite) << x << ", " << y;
}

TEST(StoredScene, MarkersStandOnTheLandscapeWithTheirTipsOnTheGrid) {
  StoredScene scene;
  // At tick 222 the bird is at x 1232, outside the frame, and the runner at 853, right of the last
  // marker at 800, so only landscape lies beneath the markers.
  scene.RunUntil(222);
  scene.Tick();
  const TBitmap& landscape = scene.Stored("Img_f");
  const TRect frame{0, 0, 940, 300};
  for (int k = 0; k <= 4; ++k) {
    SCOPED_TRACE(::testing::Message() << "second " << k);
    EXPECT_TRUE(DrawnByItsRule(scene.Shown(), landscape, scene.Stored("Img_metka"), {200 * k, 275}, frame));
    // For k = 4 the bird marker would start at 300 * 4 - 1 = 1199, beyond the 940 columns, and the
    // empty overlap would count as a failure.
    if (k < 4) {
      EXPECT_TRUE(DrawnByItsRule(scene.Shown(), landscape, scene.Stored("Img_metkaO"), {300 * k - 1, 3}, frame));
      // The rule above also holds for a pixel in the key colour, so this asks for one that really
      // differs from the landscape.
      EXPECT_NE(scene.Shown().Pixel(300 * k + 10, 3), landscape.Pixel(300 * k + 10, 3));
    }
    EXPECT_NE(scene.Shown().Pixel(200 * k + 10, 298), landscape.Pixel(200 * k + 10, 298));
  }
}

TEST(StoredScene, DigitCoversTheInsideOfBothDigitWindows) {
  StoredScene scene;
  scene.RunUntil(60);
  scene.Tick();
  // Tick 60 starts with 60 / 50 = 1 second completed, and control t2 holds digit 1 because t1
  // holds 0.
  const TBitmap& one = scene.Stored("t2");
  ASSERT_EQ(one.Width(), 38);
  ASSERT_EQ(one.Height(), 55);
  for (const TPoint at : {TPoint{55, 425}, TPoint{835, 425}}) {
    SCOPED_TRACE(::testing::Message() << "digit at " << at.X << ", " << at.Y);
    // Every pixel of the digit replaces the window's, its black background too.
    int black = 0;
    for (int y = 0; y < 55; ++y)
      for (int x = 0; x < 38; ++x) {
        const TColor shown = scene.Window.Pixel(at.X + x, at.Y + y);
        ASSERT_EQ(shown, one.Pixel(x, y)) << "at (" << x << ", " << y << ")";
        black += shown == clBlack;
      }
    EXPECT_GT(black, 0);
    EXPECT_EQ(scene.Window.Pixel(at.X - 1, at.Y), kWindowColour);
    EXPECT_EQ(scene.Window.Pixel(at.X + 38, at.Y + 54), kWindowColour);
  }
}

TEST(StoredScene, LandscapeStaysAsDecodedThroughACycle) {
  StoredScene scene;
  for (int tick = 0; tick < 223; ++tick) scene.Tick();
  const TBitmap fresh(LoadStoredPicture("Img_f", false).Bitmap());
  const TBitmap& used = scene.Stored("Img_f");
  ASSERT_EQ(used.Width(), fresh.Width());
  // std::equal takes fresh.Width() pixels from the used row without a bound of its own, hence the
  // width assertion first.
  for (int y = 0; y < fresh.Height(); ++y)
    ASSERT_TRUE(std::equal(fresh.ScanLine(y), fresh.ScanLine(y) + fresh.Width(), used.ScanLine(y))) << "row " << y;
}

}  // namespace
