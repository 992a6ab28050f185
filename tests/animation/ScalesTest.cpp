#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "animation/Scales.h"

namespace {

constexpr int kWidth = 940;
constexpr int kHeight = 569;
constexpr TColor kWindowColour = RGBColor(240, 240, 240);

// A window surface as the window paints it: cleared to its colour, the brush in that colour.
struct Surface {
  Surface() { Bitmap.Canvas().Brush.Color = kWindowColour; }
  TCanvas& Canvas() { return Bitmap.Canvas(); }

  TBitmap Bitmap{kWidth, kHeight, kWindowColour};
};

struct Scale {
  TColor Colour;
  int BaseY;
  int BothTicksY;  // a row that short and long ticks cross
  int LongOnlyY;   // a row that only the long ticks reach
  int LabelY;
};
// With the 2-pixel pen a line at y covers rows y - 1 and y; a tick stops one row short of its
// end point.
constexpr std::array<Scale, 2> kScales{{
    {clGreen, 366, 368, 372, 375},
    {clNavy, 62, 59, 55, 30},
}};
constexpr std::array<const char*, 5> kLabels{"0", "10", "20", "30", "40"};

TEST(Scales, BaseLinesAndTicksStandAtTheirPlaces) {
  Surface surface;
  DrawScales(surface.Canvas());
  const TBitmap& b = surface.Bitmap;
  for (const Scale& scale : kScales) {
    SCOPED_TRACE(::testing::Message() << "base line " << scale.BaseY);
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(b.Pixel(x, scale.BaseY), scale.Colour) << "column " << x;
      ASSERT_EQ(b.Pixel(x, scale.BaseY - 1), scale.Colour) << "column " << x;
    }
    for (int i = 0; i < 93; ++i) {
      const int x = 10 * i + 10;
      SCOPED_TRACE(::testing::Message() << "tick at " << x);
      EXPECT_EQ(b.Pixel(x, scale.BothTicksY), scale.Colour);
      EXPECT_EQ(b.Pixel(x - 1, scale.BothTicksY), scale.Colour);
      EXPECT_EQ(b.Pixel(x + 4, scale.BothTicksY), kWindowColour);
      EXPECT_EQ(b.Pixel(x, scale.LongOnlyY), i % 5 == 0 ? scale.Colour : kWindowColour);
    }
    // The tick at 940 shows its left half in the last column; those at 950 and 960 nothing.
    EXPECT_EQ(b.Pixel(939, scale.BothTicksY), scale.Colour);
    EXPECT_EQ(b.Pixel(939, scale.LongOnlyY), kWindowColour);
  }
  // The lower ticks start on their base line and reach 8 and 4 rows down; the upper ones
  // start a row above theirs and reach as far up.
  EXPECT_EQ(b.Pixel(10, 373), clGreen);
  EXPECT_EQ(b.Pixel(10, 374), kWindowColour);
  EXPECT_EQ(b.Pixel(20, 369), clGreen);
  EXPECT_EQ(b.Pixel(20, 370), kWindowColour);
  EXPECT_EQ(b.Pixel(10, 53), clNavy);
  EXPECT_EQ(b.Pixel(10, 52), kWindowColour);
  EXPECT_EQ(b.Pixel(20, 57), clNavy);
  EXPECT_EQ(b.Pixel(20, 56), kWindowColour);
}

bool SamePixels(const TBitmap& a, const TBitmap& b, const TRect& part) {
  for (int y = part.Top; y < part.Bottom; ++y)
    for (int x = part.Left; x < part.Right; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

struct Ink {
  TRect Box;  // the smallest rectangle round the pixels that differ from the window colour
  bool HasFullColour = false;
};

Ink InkIn(const TBitmap& b, const TRect& cell, TColor colour) {
  Ink ink;
  for (int y = cell.Top; y < cell.Bottom; ++y)
    for (int x = cell.Left; x < cell.Right; ++x) {
      const TColor pixel = b.Pixel(x, y);
      if (pixel == kWindowColour) continue;
      ink.Box = Union(ink.Box, TRect{x, y, x + 1, y + 1});
      ink.HasFullColour = ink.HasFullColour || pixel == colour;
    }
  return ink;
}

TEST(Scales, LabelsStandInTheirCellsInTheScaleColour) {
  Surface surface;
  TCanvas& canvas = surface.Canvas();
  DrawScales(canvas);
  EXPECT_EQ(canvas.Font.PixelHeight(), 19);
  EXPECT_FALSE(canvas.Font.Italic);

  std::vector<TRect> cells;
  for (const Scale& scale : kScales)
    for (int n = 0; n < 5; ++n) {
      const TSize extent = canvas.TextExtent(kLabels[n]);
      const TRect cell = Bounds(200 * n + 2, scale.LabelY, extent.Width, extent.Height);
      SCOPED_TRACE(::testing::Message() << "label " << kLabels[n] << " at " << cell.Left << ", " << cell.Top);
      // The cell is what the text alone draws there in the scale's colour and font.
      Surface alone;
      alone.Canvas().Font = canvas.Font;
      alone.Canvas().Font.Color = scale.Colour;
      alone.Canvas().TextOut(cell.Left, cell.Top, kLabels[n]);
      EXPECT_TRUE(SamePixels(surface.Bitmap, alone.Bitmap, cell));
      const Ink ink = InkIn(surface.Bitmap, cell, scale.Colour);
      EXPECT_TRUE(ink.HasFullColour);
      // Digits of a 19-pixel face stand about 14 pixels tall, below the cell's top.
      EXPECT_GE(ink.Box.Height(), 12);
      EXPECT_LE(ink.Box.Height(), 16);
      EXPECT_GT(ink.Box.Top, cell.Top);
      cells.push_back(cell);
    }
  EXPECT_LT(cells[0].Width(), cells[1].Width());
  EXPECT_LT(InkIn(surface.Bitmap, cells[0], clGreen).Box.Width(),
            InkIn(surface.Bitmap, cells[1], clGreen).Box.Width());

  // Nothing outside the base lines, the ticks and the label cells.
  const auto drawnThere = [&](int x, int y) {
    for (const TRect& cell : cells)
      if (cell.Contains(TPoint{x, y})) return true;
    const bool tickColumn = x % 10 == 0 || x % 10 == 9;
    return (y >= 365 && y <= 373 && (y <= 366 || tickColumn)) || (y >= 53 && y <= 62 && (y >= 61 || tickColumn));
  };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (!drawnThere(x, y)) {
        ASSERT_EQ(surface.Bitmap.Pixel(x, y), kWindowColour) << x << ", " << y;
      }
}

TEST(Scales, APaintOfAPartGivesThePixelsOfAWholePaintThere) {
  Surface whole;
  DrawScales(whole.Canvas());
  // Through a label and its tick, across ticks only, at the right edge, and one of nothing.
  constexpr std::array<TRect, 4> kParts{{
      {205, 370, 215, 385},
      {0, 40, 300, 70},
      {900, 0, 940, 569},
      {100, 400, 300, 500},
  }};
  for (const TRect& part : kParts) {
    SCOPED_TRACE(::testing::Message() << part.Left << ", " << part.Top << " .. " << part.Right << ", " << part.Bottom);
    Surface clipped;
    clipped.Canvas().SetClipRect(part);
    DrawScales(clipped.Canvas());
    EXPECT_TRUE(SamePixels(clipped.Bitmap, whole.Bitmap, part));
    const TBitmap untouched(kWidth, kHeight, kWindowColour);
    EXPECT_TRUE(SamePixels(clipped.Bitmap, untouched, {0, 0, kWidth, part.Top}));
    EXPECT_TRUE(SamePixels(clipped.Bitmap, untouched, {0, part.Bottom, kWidth, kHeight}));
    EXPECT_TRUE(SamePixels(clipped.Bitmap, untouched, {0, part.Top, part.Left, part.Bottom}));
    EXPECT_TRUE(SamePixels(clipped.Bitmap, untouched, {part.Right, part.Top, kWidth, part.Bottom}));
  }
}

TEST(Scales, EveryPaintLooksTheSameWhateverTheCanvasHeld) {
  Surface fresh;
  DrawScales(fresh.Canvas());

  Surface used;
  TCanvas& canvas = used.Canvas();
  canvas.Pen = TPen{RGBColor(200, 0, 0), 7};
  canvas.Font.Color = RGBColor(200, 0, 0);
  canvas.Font.Height = -40;
  canvas.MoveTo(500, 500);
  DrawScales(canvas);
  EXPECT_TRUE(SamePixels(used.Bitmap, fresh.Bitmap, used.Bitmap.BoundsRect()));
  DrawScales(canvas);
  EXPECT_TRUE(SamePixels(used.Bitmap, fresh.Bitmap, used.Bitmap.BoundsRect()));
}

}  // namespace
