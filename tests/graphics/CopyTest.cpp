#include <gtest/gtest.h>

#include <cstdint>

#include "platform/graphics/Canvas.h"
#include "tests/graphics/Surfaces.h"

namespace {

constexpr TColor kLand = RGBColor(30, 120, 200);

// A landscape in which every pixel has its own colour.
TBitmap Gradient(int width, int height) {
  TBitmap landscape(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) landscape.SetPixel(x, y, RGBColor(std::uint8_t(x), std::uint8_t(y), 7));
  return landscape;
}

TEST(CopyTest, DrawingOnACopyLeavesTheSourceAlone) {
  const TBitmap landscape(20, 10, kLand);
  TBitmap spot(2, 2, clBlack);
  using Drawing = void (*)(TCanvas&, const TBitmap&);
  const Drawing drawings[] = {
      [](TCanvas& c, const TBitmap&) { c.MoveTo(0, 5);
        c.LineTo(9, 5); },
      [](TCanvas& c, const TBitmap&) { c.FillRect({1, 1, 3, 3}); },
      [](TCanvas& c, const TBitmap& s) { c.Draw(4, 4, s); },
      [](TCanvas& c, const TBitmap&) { c.TextOut(0, 0, "1"); },
  };
  for (const Drawing draw : drawings) {
    TBitmap frame;
    frame.Assign(landscape);
    ASSERT_TRUE(frame.SharesPixelsWith(landscape));
    draw(frame.Canvas(), spot);
    EXPECT_FALSE(frame.SharesPixelsWith(landscape));
    EXPECT_EQ(CountPixels(landscape, kLand), 200);
    EXPECT_LT(CountPixels(frame, kLand), 200);
  }
}

TEST(CopyTest, CopiesKeepTheRuleAndTheCanvasKeepsItsPen) {
  TBitmap pose(4, 4, clWhite);
  pose.SetTransparent(true);
  TBitmap frame(940, 300);
  frame.Canvas().Pen = {clWhite, 3};
  frame.Canvas().SetClipRect({10, 10, 20, 20});
  frame = pose;
  EXPECT_TRUE(frame.SharesPixelsWith(pose));
  EXPECT_TRUE(frame.Transparent());
  EXPECT_EQ(frame.TransparentColor(), clWhite);
  EXPECT_EQ(frame.Canvas().Pen.Width, 3);
  EXPECT_EQ(frame.Canvas().Pen.Color, clWhite);
  EXPECT_EQ(frame.Canvas().ClipRect(), frame.BoundsRect());
}

// A frame composed again and again from one landscape, each frame kept by another holder until
// the next one is made, as the scene does: every frame equals the landscape with only its own
// drawing on it, whether the frame's pixels are a fresh copy or former ones put back, and
// whether the drawing went through the canvas or straight into the pixels.
TEST(CopyTest, AFrameComposedAgainFromItsSourceShowsNothingOfTheFramesBefore) {
  const TBitmap landscape = Gradient(40, 20);
  const TBitmap spot(3, 2, clBlack);
  TBitmap frame;
  TBitmap shown;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    frame.Assign(landscape);
    TCanvas& canvas = frame.Canvas();
    const int x = 3 * round;
    canvas.Draw(x, round % 5, spot);
    canvas.Brush.Color = clWhite;
    canvas.FillRect(Bounds(39 - x, 10, 1, 4));
    if (round % 4 == 3) frame.SetPixel(x, 19, clFuchsia);
    for (int y = 0; y < 20; ++y)
      for (int px = 0; px < 40; ++px) {
        TColor expected = landscape.Pixel(px, y);
        if (Bounds(x, round % 5, 3, 2).Contains(TPoint{px, y})) expected = clBlack;
        if (Bounds(39 - x, 10, 1, 4).Contains(TPoint{px, y})) expected = clWhite;
        if (round % 4 == 3 && px == x && y == 19) expected = clFuchsia;
        ASSERT_EQ(frame.Pixel(px, y), expected) << "(" << px << ", " << y << ")";
      }
    shown = frame;  // held until the next frame is made
  }
  EXPECT_EQ(landscape.Pixel(0, 0), RGBColor(0, 0, 7));  // the source itself is never written
}

// Dashes on the same rows, a few pixels apart, as a trail draws them: a frame composed again
// without some of them shows the source there, and the pixels between them were the source's
// throughout.
TEST(CopyTest, AFrameComposedAgainWithoutSomeDashesShowsTheSourceThere) {
  const TBitmap landscape = Gradient(60, 8);
  TBitmap frame;
  TBitmap shown;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    frame.Assign(landscape);
    TCanvas& canvas = frame.Canvas();
    canvas.Brush.Color = clWhite;
    // Six dashes, then two, then one ahead of the others on other rows.
    const int dashes = round % 3 == 0 ? 6 : 2;
    for (int k = 0; k < dashes; ++k) canvas.FillRect(Bounds(1 + 9 * k, 3, 5, 2));
    if (round % 3 == 2) canvas.FillRect(Bounds(50, 0, 3, 8));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 60; ++x) {
        const bool dash = y >= 3 && y < 5 && x >= 1 && x < 1 + 9 * dashes && (x - 1) % 9 < 5;
        const bool bar = round % 3 == 2 && x >= 50 && x < 53;
        ASSERT_EQ(frame.Pixel(x, y), dash || bar ? clWhite : landscape.Pixel(x, y)) << "(" << x << ", " << y << ")";
      }
    shown = frame;  // held until the next frame is made
  }
}

}  // namespace
