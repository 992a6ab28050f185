#include <gtest/gtest.h>

#include <cstdint>

#include "platform/graphics/Canvas.h"
#include "tests/graphics/Surfaces.h"

namespace {

constexpr TColor kSky = RGBColor(90, 140, 230);
constexpr TColor kKey = RGBColor(0, 0, 255);
constexpr TColor kNearKey = RGBColor(8, 8, 253);
constexpr TColor kRedOnKey = RGBColor(200, 10, 10);
constexpr TColor kGreenOnKey = RGBColor(10, 200, 10);

// A 5x4 picture in which every pixel has its own colour, so a misplaced pixel shows.
TBitmap Numbered() {
  TBitmap b(5, 4);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) b.SetPixel(x, y, RGBColor(std::uint8_t(10 + x), std::uint8_t(20 + y), 99));
  return b;
}

// The drawing rule pixel by pixel: what (x, y) of a surface that held `under` shows after
// `graphic` is drawn at `at`, clipped to `clip`.
TColor Expected(const TBitmap& graphic, TPoint at, const TRect& clip, int x, int y, TColor under) {
  const TPoint p{x - at.X, y - at.Y};
  if (!clip.Contains(TPoint{x, y}) || !graphic.BoundsRect().Contains(p)) return under;
  const TColor c = graphic.Pixel(p.X, p.Y);
  return graphic.Transparent() && c == graphic.TransparentColor() ? under : c;
}

void ExpectDrawnByRule(const TBitmap& graphic, TPoint at, const TRect& clip) {
  TBitmap surface(10, 8, kSky);
  TCanvas& canvas = surface.Canvas();
  canvas.SetClipRect(clip);
  ChangeLog log(canvas);
  canvas.Draw(at.X, at.Y, graphic);
  for (int y = 0; y < surface.Height(); ++y)
    for (int x = 0; x < surface.Width(); ++x)
      ASSERT_EQ(surface.Pixel(x, y), Expected(graphic, at, canvas.ClipRect(), x, y, kSky))
          << "at (" << x << ", " << y << ")";
  const TRect reached = Intersect(Bounds(at.X, at.Y, graphic.Width(), graphic.Height()), canvas.ClipRect());
  if (reached.IsEmpty())
    EXPECT_TRUE(log.Reports.empty());
  else
    EXPECT_EQ(log.Reports, std::vector<TRect>{reached});
}

TEST(DrawTest, KeyedLeavesOutExactlyTheKeyColour) {
  TBitmap figure(4, 3, kKey);
  // An outline of near-key pixels around a key-coloured gap, and a plain pixel off the outline.
  for (int x = 0; x < 3; ++x) {
    figure.SetPixel(x, 0, kNearKey);
    figure.SetPixel(x, 2, kNearKey);
  }
  figure.SetPixel(0, 1, kNearKey);
  figure.SetPixel(2, 1, kNearKey);
  figure.SetPixel(3, 1, RGBColor(0, 1, 255));
  figure.SetPixel(3, 2, RGBColor(0, 0, 254));
  figure.SetTransparentColor(kKey);
  figure.SetTransparent(true);

  TBitmap surface(6, 5, kSky);
  surface.Canvas().Draw(1, 1, figure);
  EXPECT_EQ(surface.Pixel(2, 2), kSky) << "the enclosed gap is see-through";
  EXPECT_EQ(surface.Pixel(1, 1), kNearKey);
  EXPECT_EQ(surface.Pixel(4, 2), RGBColor(0, 1, 255));
  EXPECT_EQ(surface.Pixel(4, 3), RGBColor(0, 0, 254));
  EXPECT_EQ(surface.Pixel(4, 1), kSky);
  EXPECT_EQ(CountPixels(surface, kNearKey), 8);
  EXPECT_EQ(CountPixels(surface, kSky), 30 - 10);
}

// Rows of every width up to 13, several of them at once and a partial group at the end, with
// the key in every place of a row: each pixel is either the picture's or, where it has the key,
// the sky's.
TEST(DrawTest, KeyedRowsOfEveryWidthLeaveOutTheKeyInEveryPlace) {
  for (int width = 1; width <= 13; ++width) {
    TBitmap figure(width, 3);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < width; ++x)
        figure.SetPixel(x, y, (x + y) % 3 == 0 ? kKey : RGBColor(std::uint8_t(x), std::uint8_t(y), 7));
    figure.SetTransparentColor(kKey);
    figure.SetTransparent(true);
    TBitmap surface(16, 3, kSky);
    surface.Canvas().Draw(1, 0, figure);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 16; ++x) {
        const int fx = x - 1;
        const bool drawn = fx >= 0 && fx < width && (fx + y) % 3 != 0;
        ASSERT_EQ(surface.Pixel(x, y), drawn ? RGBColor(std::uint8_t(fx), std::uint8_t(y), 7) : kSky)
            << "width " << width << " at (" << x << ", " << y << ")";
      }
  }
}

TEST(DrawTest, AutoKeyIsTheBottomLeftPixel) {
  TBitmap marker = Numbered();
  marker.SetTransparent(true);
  constexpr TColor kMagenta = RGBColor(255, 0, 255);
  for (TPoint p : {TPoint{0, 3}, TPoint{4, 3}, TPoint{2, 1}}) marker.SetPixel(p.X, p.Y, kMagenta);
  marker.SetPixel(0, 0, RGBColor(158, 228, 85));
  ASSERT_EQ(marker.TransparentColor(), kMagenta);
  ExpectDrawnByRule(marker, {2, 2}, {0, 0, 10, 8});

  TBitmap surface(5, 4, kSky);
  surface.Canvas().Draw(0, 0, marker);
  EXPECT_EQ(surface.Pixel(0, 0), RGBColor(158, 228, 85));
  EXPECT_EQ(surface.Pixel(2, 1), kSky);
  EXPECT_EQ(CountPixels(surface, kSky), 3);

  // The key follows the current pixels: the former key colour is drawn once it is not the key.
  marker.SetPixel(0, 3, kNearKey);
  surface.Fill(kSky);
  surface.Canvas().Draw(0, 0, marker);
  EXPECT_EQ(surface.Pixel(2, 1), kMagenta);
  EXPECT_EQ(surface.Pixel(0, 3), kSky);
}

// A keyed picture is read only inside the rectangle that holds its pixels of other colours;
// that rectangle follows every change of the pixels, in the bitmap written and not in the ones
// it shared them with.
TEST(DrawTest, AKeyedPictureIsDrawnWhereItIsNotKeyAsItsPixelsChange) {
  constexpr TColor kMagenta = RGBColor(255, 0, 255);
  TBitmap figure(8, 6, kMagenta);
  figure.SetTransparent(true);
  figure.SetPixel(3, 2, kRedOnKey);
  EXPECT_EQ(figure.UnkeyedBounds(), Bounds(3, 2, 1, 1));
  const auto drawn = [](const TBitmap& graphic) {
    TBitmap surface(10, 8, kSky);
    surface.Canvas().Draw(1, 1, graphic);
    return surface;
  };
  TBitmap surface(10, 8, kSky);
  ChangeLog log(surface.Canvas());
  surface.Canvas().Draw(1, 1, figure);
  EXPECT_EQ(surface.Pixel(4, 3), kRedOnKey);
  EXPECT_EQ(CountPixels(surface, kSky), 79);
  EXPECT_EQ(log.Reports, std::vector<TRect>{Bounds(1, 1, 8, 6)}) << "placed";
  EXPECT_EQ(log.Changed, std::vector<TRect>{Bounds(4, 3, 1, 1)}) << "may have changed";

  TBitmap shared(figure);
  EXPECT_EQ(shared.UnkeyedBounds(), Bounds(3, 2, 1, 1));
  figure.SetPixel(6, 4, kGreenOnKey);  // a copy of its own
  EXPECT_EQ(figure.UnkeyedBounds(), (TRect{3, 2, 7, 5}));
  EXPECT_EQ(shared.UnkeyedBounds(), Bounds(3, 2, 1, 1));
  surface = drawn(figure);
  EXPECT_EQ(surface.Pixel(4, 3), kRedOnKey);
  EXPECT_EQ(surface.Pixel(7, 5), kGreenOnKey);
  EXPECT_EQ(CountPixels(surface, kSky), 78);

  shared = TBitmap();
  figure.SetPixel(0, 0, clBlue);  // its own pixels, written where they are
  EXPECT_EQ(figure.UnkeyedBounds(), (TRect{0, 0, 7, 5}));
  EXPECT_EQ(drawn(figure).Pixel(1, 1), clBlue);

  figure.Fill(kMagenta);
  EXPECT_TRUE(figure.UnkeyedBounds().IsEmpty());
  EXPECT_EQ(CountPixels(drawn(figure), kSky), 80);
}

TEST(DrawTest, FixedKeyIgnoresTheBottomLeftPixel) {
  TBitmap face(3, 2, clBlack);
  face.SetPixel(1, 0, RGBColor(82, 86, 90));
  face.SetPixel(0, 1, clWhite);
  face.SetTransparent(true);
  face.SetTransparentColor(clBlack);
  TBitmap surface(3, 2, kSky);
  surface.Canvas().Draw(0, 0, face);
  EXPECT_EQ(surface.Pixel(1, 0), RGBColor(82, 86, 90));
  EXPECT_EQ(surface.Pixel(0, 1), clWhite);
  EXPECT_EQ(CountPixels(surface, kSky), 4);
}

TEST(DrawTest, OpaqueReplacesTheWholeRectangle) {
  TBitmap digit = Numbered();
  digit.SetPixel(0, 3, clBlack);
  digit.SetPixel(1, 1, clBlack);
  ExpectDrawnByRule(digit, {3, 2}, {0, 0, 10, 8});
  TBitmap surface(10, 8, kSky);
  surface.Canvas().Draw(3, 2, digit);
  EXPECT_EQ(surface.Pixel(4, 3), clBlack);
}

struct ClipCase {
  TPoint At;
  TRect Clip;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
  *os << "at " << testing::PrintToString(c.At) << " clipped to " << testing::PrintToString(c.Clip);
}

class DrawClipTest : public testing::TestWithParam<ClipCase> {};

TEST_P(DrawClipTest, OpaqueAndKeyedFollowTheRuleInsideTheClip) {
  TBitmap opaque = Numbered();
  ExpectDrawnByRule(opaque, GetParam().At, GetParam().Clip);
  TBitmap keyed = Numbered();
  keyed.SetPixel(1, 2, keyed.Pixel(0, 3));
  keyed.SetTransparent(true);
  ExpectDrawnByRule(keyed, GetParam().At, GetParam().Clip);
}

constexpr TRect kWhole{0, 0, 10, 8};
INSTANTIATE_TEST_SUITE_P(
    Positions, DrawClipTest,
    testing::Values(ClipCase{{0, 0}, kWhole}, ClipCase{{-2, -1}, kWhole}, ClipCase{{-4, -3}, kWhole},
                    ClipCase{{-5, 0}, kWhole}, ClipCase{{0, -4}, kWhole}, ClipCase{{7, 5}, kWhole},
                    ClipCase{{9, 7}, kWhole}, ClipCase{{10, 0}, kWhole}, ClipCase{{0, 8}, kWhole},
                    ClipCase{{-1000000, 3}, kWhole}, ClipCase{{2147483000, 2147483000}, kWhole},
                    ClipCase{{1, 1}, {2, 2, 4, 9}}, ClipCase{{1, 1}, {-5, -5, 3, 3}},
                    ClipCase{{1, 1}, {6, 0, 9, 8}}));

TEST(DrawTest, DrawingABitmapOntoItselfReadsItsPixelsAsTheyWere) {
  TBitmap b = Numbered();
  const TBitmap before(b);
  b.Canvas().Draw(1, 1, b);
  for (int y = 1; y < b.Height(); ++y)
    for (int x = 1; x < b.Width(); ++x) ASSERT_EQ(b.Pixel(x, y), before.Pixel(x - 1, y - 1));
  EXPECT_EQ(b.Pixel(0, 0), before.Pixel(0, 0));
}

// An opaque picture drawn again where it stands changes nothing: nothing is reported, and a
// surface that shares its pixels keeps sharing them; one pixel that differs is drawn.
TEST(DrawTest, AnOpaquePictureDrawnWhereItAlreadyStandsWritesNothing) {
  const TBitmap picture = Numbered();
  TBitmap surface(10, 8, kSky);
  surface.Canvas().Draw(2, 3, picture);
  const TBitmap shared(surface);
  ChangeLog log(surface.Canvas());
  surface.Canvas().Draw(2, 3, picture);
  EXPECT_TRUE(log.Reports.empty());
  EXPECT_TRUE(surface.SharesPixelsWith(shared));

  surface.SetPixel(6, 6, kSky);
  surface.Canvas().Draw(2, 3, picture);
  EXPECT_EQ(log.Reports, std::vector<TRect>{Bounds(2, 3, 5, 4)});
  EXPECT_EQ(surface.Pixel(6, 6), picture.Pixel(4, 3));
}

}  // namespace
