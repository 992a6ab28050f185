// The stored pictures, decoded as the program decodes them, against the facts the scene
// relies on: sizes and drawing rules, opaque boxes, the figures' feet and beak, the marker
// tips, the digit window of the watch, the horizon of the landscape.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <string>

#include "app/stored/StoredPictures.h"
#include "tests/stored/Inspect.h"

namespace {

constexpr TColor kMagenta = RGBColor(255, 0, 255);

struct Catalogued {
  const char* Holder;
  bool Transparent;  // the holder's flag in the window description
  PictureKind Kind;
  int Width;
  int Height;
  bool Keyed;
  TColor Key;
};

constexpr Catalogued kCatalogue[] = {
    {"Img_f", false, PictureKind::Jpeg, 940, 300, false, 0},
    {"s1", true, PictureKind::Bmp, 100, 100, true, clWhite},
    {"s2", true, PictureKind::Bmp, 100, 100, true, clWhite},
    {"s3", true, PictureKind::Bmp, 100, 100, true, clWhite},
    {"s4", true, PictureKind::Bmp, 100, 100, true, clWhite},
    {"s5", true, PictureKind::Bmp, 100, 100, true, clWhite},
    {"s6", true, PictureKind::Bmp, 100, 100, true, clWhite},
    {"o1", true, PictureKind::Bmp, 141, 113, true, kMagenta},
    {"o2", true, PictureKind::Bmp, 141, 113, true, kMagenta},
    {"o3", true, PictureKind::Bmp, 141, 113, true, kMagenta},
    {"o4", true, PictureKind::Bmp, 141, 113, true, kMagenta},
    {"o5", true, PictureKind::Bmp, 141, 113, true, kMagenta},
    {"o6", true, PictureKind::Bmp, 141, 113, true, kMagenta},
    {"Img_metka", true, PictureKind::Bmp, 18, 24, true, kMagenta},
    {"Img_metkaO", true, PictureKind::Bmp, 20, 24, true, clBlue},
    {"t0", true, PictureKind::Jpeg, 38, 55, false, 0},
    {"t1", true, PictureKind::Jpeg, 38, 55, false, 0},
    {"t2", true, PictureKind::Jpeg, 38, 55, false, 0},
    {"t3", true, PictureKind::Jpeg, 38, 55, false, 0},
    {"t4", true, PictureKind::Jpeg, 38, 55, false, 0},
    {"t5", true, PictureKind::Jpeg, 38, 55, false, 0},
    {"t6", true, PictureKind::Jpeg, 38, 55, false, 0},
    {"Image2", true, PictureKind::Gif, 112, 150, true, clBlack},
    {"Image3", true, PictureKind::Gif, 112, 150, true, clBlack},
};

TEST(StoredPictures, EveryHolderDecodesWithItsKindSizeAndRule) {
  for (const Catalogued& c : kCatalogue) {
    SCOPED_TRACE(c.Holder);
    const Picture picture = LoadStoredPicture(c.Holder, c.Transparent);
    EXPECT_EQ(picture.Kind(), c.Kind);
    EXPECT_EQ(picture.Width(), c.Width);
    EXPECT_EQ(picture.Height(), c.Height);
    ASSERT_EQ(picture.Keyed(), c.Keyed);
    if (c.Keyed) {
      EXPECT_EQ(picture.KeyColor(), c.Key);
    }
  }
}

struct RunnerPose {
  const char* Holder;
  Box Opaque;
};

constexpr RunnerPose kRunnerPoses[] = {
    {"s1", {32, 26, 64, 74}}, {"s2", {24, 25, 68, 72}}, {"s3", {24, 27, 64, 73}},
    {"s4", {31, 26, 65, 74}}, {"s5", {26, 25, 75, 72}}, {"s6", {31, 27, 70, 74}},
};

constexpr TColor kRunnerLightest = RGBColor(227, 227, 227);

TEST(StoredPictures, RunnerPosesKeepTheirBoxBalanceAndFeet) {
  for (const RunnerPose& pose : kRunnerPoses) {
    SCOPED_TRACE(pose.Holder);
    const TBitmap runner = LoadStoredPicture(pose.Holder, true).Bitmap();
    EXPECT_EQ(OpaqueBox(runner, clWhite), pose.Opaque);
    long sumX = 0;
    long count = 0;
    for (int y = 0; y < runner.Height(); ++y)
      for (int x = 0; x < runner.Width(); ++x) {
        const TColor c = runner.Pixel(x, y);
        if (c == clWhite) continue;
        sumX += x;
        ++count;
        // Nothing of the figure is lighter than its light grey, so none of it is near the key.
        EXPECT_LE(RedOf(c) + GreenOf(c) + BlueOf(c), 3 * 227) << "at " << x << "," << y;
      }
    ASSERT_GT(count, 0);
    // The column that holds the centre of mass of the figure's pixels, each weighing the same.
    const int centre = int(std::floor(double(sumX) / double(count)));
    EXPECT_GE(centre, 47);
    EXPECT_LE(centre, 50);
    EXPECT_GE(pose.Opaque.Bottom, 72);
    EXPECT_LE(pose.Opaque.Bottom, 74);
    EXPECT_TRUE(Holds(runner, kRunnerLightest));
  }
}

struct BirdPose {
  const char* Holder;
  Box Opaque;
  int BeakFirstRow;  // the rows of the beak tip in the rightmost column
  int BeakLastRow;
};

constexpr BirdPose kBirdPoses[] = {
    {"o1", {16, 0, 124, 81}, 54, 61},   {"o2", {18, 10, 126, 79}, 54, 57},
    {"o3", {23, 28, 129, 82}, 52, 55},  {"o4", {27, 38, 130, 109}, 51, 56},
    {"o5", {18, 40, 129, 92}, 52, 57},  {"o6", {17, 13, 126, 79}, 56, 60},
};

// The bird's trail runs at the height of its body: pose row 58.
constexpr int kTrailRow = 58;

TEST(StoredPictures, BirdPosesKeepTheirBoxBeakAndBody) {
  int posesWithGaps = 0;
  for (const BirdPose& pose : kBirdPoses) {
    SCOPED_TRACE(pose.Holder);
    const TBitmap bird = LoadStoredPicture(pose.Holder, true).Bitmap();
    ASSERT_EQ(OpaqueBox(bird, kMagenta), pose.Opaque);
    const int tip = pose.Opaque.Right;
    int first = INT_MAX;
    int last = -1;
    for (int y = 0; y < bird.Height(); ++y)
      if (bird.Pixel(tip, y) != kMagenta) {
        first = std::min(first, y);
        last = y;
      }
    EXPECT_EQ(first, pose.BeakFirstRow);
    EXPECT_EQ(last, pose.BeakLastRow);
    // The body, not a feather tip, crosses the trail's row: a long run of the figure.
    int run = 0;
    int longest = 0;
    for (int x = 0; x < bird.Width(); ++x) {
      run = bird.Pixel(x, kTrailRow) != kMagenta ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    EXPECT_GE(longest, 30);
    posesWithGaps += EnclosedKeyPixels(bird, kMagenta) > 0;
  }
  // Several poses have gaps between their feathers where the sky shows through.
  EXPECT_GE(posesWithGaps, 2);
}

constexpr TColor kRim = RGBColor(255, 255, 205);

TEST(StoredPictures, RunnersMarkerPointsDownFromAFullTopRow) {
  const TBitmap marker = LoadStoredPicture("Img_metka", true).Bitmap();
  EXPECT_EQ(marker.Pixel(0, 0), RGBColor(158, 228, 85));
  EXPECT_EQ(marker.Pixel(0, 23), kMagenta);
  for (int x = 0; x < 18; ++x) EXPECT_NE(marker.Pixel(x, 0), kMagenta) << "top row at " << x;
  for (int x = 0; x < 18; ++x)
    EXPECT_EQ(marker.Pixel(x, 23) != kMagenta, x == 9 || x == 10) << "tip row at " << x;
  EXPECT_EQ(OpaqueBox(marker, kMagenta), (Box{0, 0, 17, 23}));
  EXPECT_TRUE(Holds(marker, RGBColor(23, 178, 2)));
  EXPECT_TRUE(Holds(marker, kRim));
}

TEST(StoredPictures, BirdsMarkerPointsUpWithANearBlueFringe) {
  const TBitmap marker = LoadStoredPicture("Img_metkaO", true).Bitmap();
  EXPECT_EQ(marker.Pixel(0, 23), clBlue);
  for (int y = 0; y < 24; ++y) EXPECT_EQ(marker.Pixel(0, y), clBlue) << "column 0 at " << y;
  for (int x = 0; x < 20; ++x)
    EXPECT_EQ(marker.Pixel(x, 0) != clBlue, x == 10 || x == 11) << "tip row at " << x;
  for (int y = 22; y < 24; ++y)
    for (int x = 1; x < 20; ++x) EXPECT_NE(marker.Pixel(x, y), clBlue) << "base at " << x << "," << y;
  EXPECT_TRUE(Holds(marker, RGBColor(8, 8, 253)));
  EXPECT_TRUE(Holds(marker, RGBColor(89, 89, 255)));
  EXPECT_TRUE(Holds(marker, kRim));
}

// Where a reader looks for each segment of a digit: top, top right, bottom right, bottom,
// bottom left, top left, middle.
constexpr std::array<std::array<int, 2>, 7> kSegmentCentres = {{
    {20, 4}, {31, 15}, {30, 39}, {17, 50}, {6, 39}, {7, 15}, {19, 27},
}};

struct DigitPicture {
  const char* Holder;
  std::array<bool, 7> Lit;
};

constexpr DigitPicture kDigits[] = {
    {"t1", {true, true, true, true, true, true, false}},      // 0
    {"t2", {false, true, true, false, false, false, false}},  // 1
    {"t3", {true, true, false, true, true, false, true}},     // 2
    {"t4", {true, true, true, true, false, false, true}},     // 3
    {"t5", {false, true, true, false, false, true, true}},    // 4
    {"t6", {true, false, true, true, false, true, true}},     // 5
};

// A pixel counts as lit above this grey.
constexpr int kLitThreshold = 64;

Box LitBox(const TBitmap& digit) {
  return BoundingBox(digit, [](TColor c) { return GreenOf(c) > kLitThreshold; });
}

TEST(StoredPictures, DigitsAreNeutralSevenSegmentFigures) {
  for (const DigitPicture& d : kDigits) {
    SCOPED_TRACE(d.Holder);
    const TBitmap digit = LoadStoredPicture(d.Holder, true).Bitmap();
    for (int y = 0; y < digit.Height(); ++y)
      for (int x = 0; x < digit.Width(); ++x) ASSERT_TRUE(Grey(digit.Pixel(x, y))) << "at " << x << "," << y;
    for (std::size_t s = 0; s < kSegmentCentres.size(); ++s) {
      const int grey = GreenOf(digit.Pixel(kSegmentCentres[s][0], kSegmentCentres[s][1]));
      if (d.Lit[s])
        EXPECT_GT(grey, 200) << "segment " << s;
      else
        EXPECT_LT(grey, 40) << "segment " << s;
    }
    // Every digit nearly fills the picture's height; those without a top or bottom bar end a
    // little short of the edges, at the points of their upright segments.
    const Box lit = LitBox(digit);
    EXPECT_GE(lit.Bottom - lit.Top + 1, 45);
  }
  EXPECT_EQ(LitBox(LoadStoredPicture("t1", true).Bitmap()), (Box{1, 1, 36, 53}));
}

// The watch's digit window: a one-pixel frame around the 38x55 inside.
constexpr int kInsideLeft = 31;
constexpr int kInsideTop = 47;
constexpr int kInsideRight = 68;
constexpr int kInsideBottom = 101;
constexpr TColor kFrame = RGBColor(253, 253, 253);

int SquaredDistance(TColor a, TColor b) {
  const int r = int(RedOf(a)) - int(RedOf(b));
  const int g = int(GreenOf(a)) - int(GreenOf(b));
  const int bl = int(BlueOf(a)) - int(BlueOf(b));
  return r * r + g * g + bl * bl;
}

TEST(StoredPictures, WatchIsKeyedAroundItsOutlineOnly) {
  const TBitmap watch = LoadStoredPicture("Image2", true).Bitmap();
  EXPECT_EQ(OpaqueBox(watch, clBlack), (Box{1, 0, 110, 149}));
  // Every black pixel belongs to the surround; inside the outline nothing is black.
  EXPECT_EQ(EnclosedKeyPixels(watch, clBlack), 0);
  // The bracelet runs off both edges.
  EXPECT_NE(watch.Pixel(50, 0), clBlack);
  EXPECT_NE(watch.Pixel(50, 149), clBlack);
}

TEST(StoredPictures, WatchDialAndDigitWindowFrame) {
  const TBitmap watch = LoadStoredPicture("Image2", true).Bitmap();
  for (int x = kInsideLeft; x <= kInsideRight; ++x) {
    EXPECT_EQ(watch.Pixel(x, kInsideTop - 1), kFrame) << "top edge at " << x;
    EXPECT_EQ(watch.Pixel(x, kInsideBottom + 1), kFrame) << "bottom edge at " << x;
  }
  for (int y = kInsideTop; y <= kInsideBottom; ++y) {
    EXPECT_EQ(watch.Pixel(kInsideLeft - 1, y), kFrame) << "left edge at " << y;
    EXPECT_EQ(watch.Pixel(kInsideRight + 1, y), kFrame) << "right edge at " << y;
  }
  for (const auto& [x, y] : {std::pair{30, 46}, {69, 46}, {30, 102}, {69, 102}})
    EXPECT_NE(watch.Pixel(x, y), kFrame) << "corner " << x << "," << y;
  // The dial shows around the window, between it and the bezel.
  for (const auto& [x, y] : {std::pair{56, 44}, {62, 106}, {80, 90}, {20, 60}, {44, 108}})
    EXPECT_EQ(watch.Pixel(x, y), RGBColor(82, 86, 90)) << "dial at " << x << "," << y;
}

std::array<TColor, 256> WatchColourTable() {
  const auto file = StoredFileOf("Image2").Bytes;
  std::array<TColor, 256> table{};
  for (std::size_t i = 0; i < table.size(); ++i)
    table[i] = RGBColor(file[13 + 3 * i], file[14 + 3 * i], file[15 + 3 * i]);
  return table;
}

TEST(StoredPictures, WatchWindowHoldsTheDecodedZeroInItsPalette) {
  const TBitmap watch = LoadStoredPicture("Image2", true).Bitmap();
  const TBitmap zero = LoadStoredPicture("t1", true).Bitmap();
  const std::array<TColor, 256> table = WatchColourTable();
  for (int y = kInsideTop; y <= kInsideBottom; ++y)
    for (int x = kInsideLeft; x <= kInsideRight; ++x) {
      const TColor shown = watch.Pixel(x, y);
      const TColor digit = zero.Pixel(x - kInsideLeft, y - kInsideTop);
      ASSERT_NE(shown, clBlack) << "at " << x << "," << y;
      int best = INT_MAX;
      for (TColor entry : table)
        if (entry != clBlack) best = std::min(best, SquaredDistance(entry, digit));
      EXPECT_EQ(SquaredDistance(shown, digit), best) << "at " << x << "," << y;
    }
  // The digit's black shows as the palette's near-blacks.
  EXPECT_TRUE(Holds(watch, RGBColor(2, 2, 2)));
  EXPECT_TRUE(Holds(watch, RGBColor(10, 10, 9)));
}

// Field, not sky: green leads both other components by a clear margin, which the pale blue
// sky and the near-neutral clouds (whose JPEG noise may tip green ahead by a step) never do.
constexpr int kGreenMargin = 16;
bool GreenDominant(TColor c) {
  return GreenOf(c) > RedOf(c) + kGreenMargin && GreenOf(c) > BlueOf(c) + kGreenMargin;
}

TEST(StoredPictures, LandscapeHorizonLiesBetweenRows231And246) {
  const TBitmap landscape = LoadStoredPicture("Img_f", false).Bitmap();
  int highest = INT_MAX;
  int lowest = -1;
  for (int x = 0; x < landscape.Width(); ++x) {
    int horizon = 0;
    while (horizon < landscape.Height() && !GreenDominant(landscape.Pixel(x, horizon))) ++horizon;
    ASSERT_GE(horizon, 231) << "column " << x;
    ASSERT_LE(horizon, 246) << "column " << x;
    for (int y = horizon; y < landscape.Height(); ++y)
      ASSERT_TRUE(GreenDominant(landscape.Pixel(x, y))) << "field at " << x << "," << y;
    highest = std::min(highest, horizon);
    lowest = std::max(lowest, horizon);
  }
  // The field rolls: its skyline is not a straight line.
  EXPECT_GE(lowest - highest, 4);
}

TEST(StoredPictures, LandscapeSkyPalesTowardsTheHorizonWithClouds) {
  const TBitmap landscape = LoadStoredPicture("Img_f", false).Bitmap();
  // The darkest pixel of a row is its clear sky.
  const auto clearSky = [&](int y) {
    int darkest = INT_MAX;
    for (int x = 0; x < landscape.Width(); ++x) {
      const TColor c = landscape.Pixel(x, y);
      darkest = std::min(darkest, RedOf(c) + GreenOf(c) + BlueOf(c));
    }
    return darkest;
  };
  EXPECT_LT(clearSky(0), clearSky(80));
  EXPECT_LT(clearSky(80), clearSky(160));
  EXPECT_LT(clearSky(160), clearSky(225));
  int cloudPixels = 0;
  for (int y = 0; y < 225; ++y)
    for (int x = 0; x < landscape.Width(); ++x) {
      const TColor c = landscape.Pixel(x, y);
      cloudPixels += RedOf(c) > 225 && GreenOf(c) > 225 && BlueOf(c) > 225;
    }
  // Deep blue along the top edge.
  for (int x = 0; x < landscape.Width(); ++x) {
    const TColor c = landscape.Pixel(x, 0);
    ASSERT_GT(BlueOf(c), RedOf(c) + 60) << "column " << x;
    ASSERT_GT(BlueOf(c), GreenOf(c) + 40) << "column " << x;
  }
  EXPECT_GT(cloudPixels, 2000);
}

}  // namespace
