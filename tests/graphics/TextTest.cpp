/*
 * Exercises rounding, point-to-pixel conversion, text measuring and text drawing, in that order,
 * since each rests on the one before. Drawing checks mostly go through Written, which measures a
 * text, draws it once on a fresh bitmap and keeps the measured cell, the change reports and the
 * pixels for the test to compare. Glyph shapes are never compared with stored images. The tests
 * look at boxes, widths and differences between two surfaces instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Fonts.h"
#include "platform/graphics/Rounding.h"
#include "tests/graphics/Surfaces.h"

namespace {

// The cell background and the untouched surface have different colours, so a pixel shows whether
// the text's cell reached it.
constexpr TColor kWindow = RGBColor(236, 233, 216);
constexpr TColor kPaper = RGBColor(90, 90, 90);

TEST(RoundingTest, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{-2.5, -2}, {-0.5, 0}, {1.5, 2},   {3.5, 4},  {2.5, 2},
                                          {0.5, 0},   {-1.5, -2}, {2.4, 2},  {2.6, 3},  {-2.4, -2},
                                          {-2.6, -3}, {7.0, 7},   {18.666, 19}, {-0.4, 0}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(Round(value), rounded) << value;
}

// Ties still go to even at the edge: 2147483646.5 gives 2147483646. Values past either end clamp
// to it, infinities included, and NaN gives 0.
TEST(RoundingTest, BeyondTheIntRangeGivesTheNearestEnd) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const std::pair<double, int> cases[] = {
      {2147483647.0, 2147483647},   {2147483646.5, 2147483646},  {2147483646.6, 2147483647},
      {2147483647.5, 2147483647},   {2147483648.0, 2147483647},  {1e300, 2147483647},
      {kInfinity, 2147483647},      {-2147483648.0, -2147483647 - 1},
      {-2147483647.5, -2147483647 - 1}, {-2147483648.5, -2147483647 - 1},
      {-1e300, -2147483647 - 1},    {-kInfinity, -2147483647 - 1},
      {std::nan(""), 0}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(Round(value), rounded) << value;
}

TEST(FontTest, PointsAndPixelsConvertThroughTheResolution) {
  struct Case {
    int Points, PixelsPerInch, Height, SizeBack;
  };
  // Pixels are points * PixelsPerInch / 72, rounded, and Height holds them negated: 14 * 96 / 72 =
  // 18.67 gives -19. Back again, 19 * 72 / 96 = 14.25 gives 14. A resolution of 0 acts as 96.
  const Case cases[] = {{14, 96, -19, 14}, {14, 120, -23, 14}, {8, 96, -11, 8}, {14, 0, -19, 14}};
  for (const Case& c : cases) {
    TFont font;
    font.PixelsPerInch = c.PixelsPerInch;
    font.SetSize(c.Points);
    EXPECT_EQ(font.Height, c.Height) << c.Points << " pt at " << c.PixelsPerInch;
    EXPECT_EQ(font.PixelHeight(), -c.Height);
    EXPECT_EQ(font.Size(), c.SizeBack);
  }
}

TEST(FontTest, TheFacesAreEmbeddedRegularFirst) {
  const auto fonts = EmbeddedFonts();
  // Stops the test here on a wrong count, so that the indexing below stays in range.
  ASSERT_EQ(fonts.size(), 2u);
  EXPECT_EQ(fonts[0].Name, "LiberationSans-Regular.ttf");
  EXPECT_EQ(fonts[1].Name, "LiberationSans-Italic.ttf");
}

// A surface with one text written on it at (x, y) in the scale's font: 14 pt, green on the
// window colour.
struct Written {
  explicit Written(std::string_view text, bool italic = false, TPoint at = {3, 4}) : Surface(120, 40, kPaper) {
    TCanvas& canvas = Surface.Canvas();
    canvas.Font.SetSize(14);
    canvas.Font.Color = clGreen;
    canvas.Font.Italic = italic;
    canvas.Brush.Color = kWindow;
    Cell = canvas.TextExtent(text);
    ChangeLog log(canvas);
    canvas.TextOut(at.X, at.Y, text);
    Reports = log.Reports;
    // The callback holds a pointer to the local log, which dies with this constructor, so it must
    // be detached before the surface is used further.
    canvas.OnChange = nullptr;
    CellRect = Bounds(at.X, at.Y, Cell.Width, Cell.Height);
  }
  // Ink is whatever is neither background nor untouched surface, so the softened edge pixels of a
  // glyph count too. A text without ink gives an empty box.
  TRect InkBox() const {
    TRect box;
    for (int y = 0; y < Surface.Height(); ++y)
      for (int x = 0; x < Surface.Width(); ++x)
        if (Surface.Pixel(x, y) != kWindow && Surface.Pixel(x, y) != kPaper) box = Union(box, Bounds(x, y, 1, 1));
    return box;
  }
  TBitmap Surface;
  TSize Cell;
  TRect CellRect;
  std::vector<TRect> Reports;
};

// Takes the two ends in either order, as a channel may rise or fall from brush to font colour.
bool Between(std::uint8_t a, std::uint8_t b, std::uint8_t v) { return v >= std::min(a, b) && v <= std::max(a, b); }

TEST(TextTest, DrawsOnAnOpaqueCellOfTheBrushColour) {
  const Written label("10");
  // A 19-pixel em: the line is a little taller, the figures' cap height about 0.7 em.
  EXPECT_GE(label.Cell.Height, 19);
  EXPECT_LE(label.Cell.Height, 25);
  const TRect ink = label.InkBox();
  EXPECT_TRUE(label.CellRect.Contains(ink));
  EXPECT_GE(ink.Height(), 12);
  EXPECT_LE(ink.Height(), 15);
  EXPECT_EQ(label.Reports, std::vector<TRect>{label.CellRect});
  // The changed pixels span the whole cell, not just the ink, which shows that the background was
  // filled out to all four edges and nothing was drawn beyond them.
  EXPECT_EQ(DifferenceBox(label.Surface, TBitmap(120, 40, kPaper)), label.CellRect);

  int full = 0;
  for (int y = label.CellRect.Top; y < label.CellRect.Bottom; ++y)
    for (int x = label.CellRect.Left; x < label.CellRect.Right; ++x) {
      const TColor c = label.Surface.Pixel(x, y);
      full += c == clGreen;
      ASSERT_TRUE(Between(RedOf(kWindow), RedOf(clGreen), RedOf(c)) &&
                  Between(GreenOf(kWindow), GreenOf(clGreen), GreenOf(c)) &&
                  Between(BlueOf(kWindow), BlueOf(clGreen), BlueOf(c)))
          << "a blend of brush and font colour at (" << x << ", " << y << ")";
    }
  EXPECT_GT(full, 10) << "the stems are drawn in the font colour itself";
}

TEST(TextTest, WidthsFollowTheGlyphs) {
  // One pixel is enough, because measuring does not depend on the bitmap's size.
  TBitmap surface(1, 1);
  TCanvas& canvas = surface.Canvas();
  canvas.Font.SetSize(14);
  const TSize zero = canvas.TextExtent("0");
  const TSize ten = canvas.TextExtent("10");
  EXPECT_GT(zero.Width, 5);
  EXPECT_LT(zero.Width, ten.Width);
  EXPECT_EQ(canvas.TextExtent("").Width, 0);
  // Empty text still has the full line height, so only its width collapses.
  EXPECT_EQ(canvas.TextExtent("").Height, zero.Height);
  // Advances are whole pixels that simply add up, with no kerning between these two figures.
  EXPECT_EQ(canvas.TextExtent("40").Width, canvas.TextExtent("4").Width + canvas.TextExtent("0").Width);
}

TEST(TextTest, CyrillicHasGlyphsOfItsOwn) {
  // U+E000 has no glyph in the face and shows the face's empty-box glyph.
  const Written missing("\xEE\x80\x80");
  // Without a glyph of its own the letter would show the same empty box, and the two surfaces
  // would be identical.
  const Written letter("Я");
  EXPECT_FALSE(letter.InkBox().IsEmpty());
  EXPECT_NE(DifferenceBox(letter.Surface, missing.Surface), TRect{});
  // The text is wider than the 120-pixel surface, but Cell is measured rather than drawn, so
  // clipping does not shorten it.
  const Written question("Что общего в этих движениях");
  EXPECT_GT(question.Cell.Width, 200) << "every letter advances";
}

TEST(TextTest, ItalicIsItsOwnFace) {
  const Written regular("Вопрос");
  const Written italic("Вопрос", true);
  EXPECT_EQ(regular.Cell.Height, italic.Cell.Height);
  EXPECT_NE(DifferenceBox(regular.Surface, italic.Surface), TRect{});
}

TEST(TextTest, ClippedTextReportsOnlyWhatItReaches) {
  TBitmap surface(30, 30, kPaper);
  TCanvas& canvas = surface.Canvas();
  canvas.Font.SetSize(14);
  canvas.SetClipRect({0, 0, 30, 10});
  const int width = canvas.TextExtent("40").Width;
  ChangeLog log(canvas);
  canvas.TextOut(-4, 2, "40");
  // The cell starts at x = -4, so its right edge is width - 4. The bitmap cuts it at column 0 and
  // the clip at row 10.
  const TRect reached{0, 2, width - 4, 10};
  EXPECT_EQ(log.Reports, std::vector<TRect>{reached});
  EXPECT_EQ(DifferenceBox(surface, TBitmap(30, 30, kPaper)), reached);
  // Row 10 is the first one below the clip, so nothing is drawn or reported, yet the pen still
  // advances by the text's width.
  canvas.TextOut(0, 10, "40");
  EXPECT_EQ(log.Reports.size(), 1u);
  EXPECT_EQ(canvas.PenPos(), (TPoint{width, 10}));
}

TEST(TextTest, MalformedUtf8IsDrawnAsReplacementGlyphs) {
  TBitmap surface(1, 1);
  TCanvas& canvas = surface.Canvas();
  // These bytes are the valid encoding of U+FFFD, the replacement character, and give the unit the
  // broken texts are measured in.
  const int one = canvas.TextExtent("\xEF\xBF\xBD").Width;
  ASSERT_GT(one, 0);
  // Each byte that does not begin a well-formed sequence is one replacement: a stray lead or
  // continuation byte, a cut sequence, an overlong form, a surrogate.
  const std::pair<const char*, int> broken[] = {
      {"\xFF", 1}, {"\xD0", 1}, {"\xC0\xAF", 2}, {"\xED\xA0\x80", 3}, {"\x80", 1}};
  for (const auto& [text, replacements] : broken)
    EXPECT_EQ(canvas.TextExtent(text).Width, replacements * one) << text;
  // A lead byte cut off by the end of the text costs one replacement and leaves the letter before
  // it intact.
  EXPECT_EQ(canvas.TextExtent("a\xD0").Width, canvas.TextExtent("a").Width + one);
}

}  // namespace
