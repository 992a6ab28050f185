#include <gtest/gtest.h>

#include "platform/graphics/Canvas.h"
#include "tests/graphics/Surfaces.h"

namespace {

constexpr TColor kLand = RGBColor(30, 120, 200);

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

}  // namespace
