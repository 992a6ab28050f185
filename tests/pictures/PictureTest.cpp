/*
 * Builds small BMP, JPEG and GIF files in memory, turns them into pictures and checks which pixels
 * drawing leaves out, what copies share and when decoding happens. Files made once by TheFiles go
 * through Held, which creates a picture for a holder and then sets the holder's transparency flag,
 * and DrawAndCount draws the result and compares it pixel by pixel. Expected keys and counts come
 * from the geometry of the small images, so a change to an image shifts the numbers in the case
 * table.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/pictures/Picture.h"
#include "platform/graphics/Canvas.h"
#include "tests/pictures/Fixtures.h"
#include "tests/pictures/Refusals.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr TColor kMagenta = RGBColor(255, 0, 255);
constexpr TColor kMarkerTopLeft = RGBColor(158, 228, 85);
constexpr TColor kMarkerGreen = RGBColor(23, 178, 2);
// Close to white but not equal to it, so it shows that keying matches a colour exactly.
constexpr TColor kLightGrey = RGBColor(227, 227, 227);
constexpr TColor kBackground = RGBColor(1, 2, 3);  // in none of the pictures

// The runner's marker in small: a green triangle on magenta whose top-left pixel is a
// lighter green, so the top-left and the bottom-left pixel differ.
TBitmap Marker() {
  TBitmap image(18, 24, kMagenta);
  // The slope takes y * 9 / 24 pixels off each side: none in rows 0 to 2, one in row 3, eight in
  // row 23, which leaves the two-pixel tip at columns 8 and 9. The bottom-left pixel therefore
  // stays magenta.
  for (int y = 0; y < 24; ++y)
    for (int x = y * 9 / 24; x < 18 - y * 9 / 24; ++x) image.SetPixel(x, y, kMarkerGreen);
  image.SetPixel(0, 0, kMarkerTopLeft);
  return image;
}

TBitmap Runner() {
  TBitmap image(10, 10, clWhite);
  // One pixel in each of the rows 2 to 8, seven in all: grey in the odd rows, dark blue in the
  // even ones. The other 93 pixels, the bottom-left one among them, are white.
  for (int y = 2; y < 9; ++y) image.SetPixel(4, y, y % 2 ? kLightGrey : RGBColor(40, 40, 160));
  return image;
}

TBitmap Digit() {
  // A hollow rectangle with strokes four pixels wide. The bottom-left pixel is black, so keying
  // this picture by that corner would leave out its whole ground.
  TBitmap image(38, 55, clBlack);
  for (int y = 5; y < 50; ++y)
    for (int x = 8; x < 30; ++x)
      if (x < 12 || x >= 26 || y < 9 || y >= 46) image.SetPixel(x, y, clWhite);
  return image;
}

// The watch face in small: black at index 254 (transparent, unused) and at 255 (the surround).
GifLayout Watch(std::optional<GifControl> control = GifControl{true, 254}) {
  GifLayout layout;
  layout.ScreenWidth = layout.Width = 6;
  layout.ScreenHeight = layout.Height = 4;
  layout.GlobalTable.assign(256, RGBColor(82, 86, 90));
  // Nearly black, yet it must still be drawn, because only the exact key colour is left out.
  layout.GlobalTable[1] = RGBColor(2, 2, 2);
  layout.GlobalTable[254] = clBlack;
  layout.GlobalTable[255] = clBlack;
  layout.Control = control;
  layout.Indices = {255, 0, 0, 0, 0, 255,  //
                  255, 0, 1, 1, 0, 255,  //
                  255, 0, 1, 1, 0, 255,  //
                  255, 0, 0, 0, 0, 255};
  return layout;
}

// The files outlive the pictures, as the compiled-in ones do.
struct Files {
  Bytes MarkerBmp = EncodeBmp(Marker());
  Bytes RunnerBmp = EncodeBmp(Runner());
  Bytes DigitJpeg = WriteJpeg(Digit(), 65);
  Bytes LandscapeJpeg = WriteJpeg(SkyAndField(94, 30), 65);
  Bytes WatchGif = WriteGif(Watch());
  Bytes UnflaggedGif = WriteGif(Watch(GifControl{false, 254}));
  // The table is cut to four entries, so the pixels all use index 3, the last one left. Only the
  // transparent index, 200, then points outside the table.
  Bytes OutsideIndexGif = [] {
    GifLayout layout = Watch(GifControl{true, 200});
    layout.GlobalTable.resize(4);
    layout.Indices.assign(layout.Indices.size(), 3);
    return WriteGif(layout);
  }();
};
const Files& TheFiles() {
  // Built on the first call and kept until the program ends, so the tests can hold pictures of
  // these files without owning the bytes.
  static const Files files;
  return files;
}

Picture Held(const char* holder, PictureKind kind, const Bytes& file, bool transparent) {
  Picture picture = Picture::FromFile(holder, kind, file);
  picture.SetTransparent(transparent);
  return picture;
}

// Draws the picture at (2, 1) on a plain surface and checks every pixel it covers: a
// key-coloured pixel of a keyed picture leaves the surface as it was, every other pixel is
// the picture's. Returns how many were left out.
int DrawAndCount(const Picture& picture) {
  // The extra size leaves two free columns on either side and one free row above and below the
  // picture.
  TBitmap surface(picture.Width() + 4, picture.Height() + 2, kBackground);
  surface.Canvas().Draw(2, 1, picture.Bitmap());
  int leftOut = 0;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor own = picture.Bitmap().Pixel(x, y);
      // The rule is taken from the picture's own answers, so this proves only that drawing agrees
      // with them. The caller has to check Keyed and KeyColor against known values.
      const bool skipped = picture.Keyed() && own == picture.KeyColor();
      EXPECT_EQ(surface.Pixel(x + 2, y + 1), skipped ? kBackground : own)
          << "at (" << x << ", " << y << ")";
      leftOut += skipped;
    }
  return leftOut;
}

TEST(Picture, DrawsByTheRuleOfItsKindAndHolder) {
  const Files& f = TheFiles();
  // Counted from the image rather than written down. The slope leaves 186 of the 432 pixels
  // magenta.
  const int magentaPixels = [] {
    const TBitmap marker = Marker();
    int count = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 18; ++x) count += marker.Pixel(x, y) == kMagenta;
    return count;
  }();
  // Key is compared only when Keyed is true; the zero in the other rows is a filler. LeftOut is
  // the number DrawAndCount must return.
  struct Case {
    const char* Name;
    std::function<Picture()> Make;
    bool Keyed;
    TColor Key;
    int LeftOut;
  };
  const Case cases[] = {
      {"marker: keyed by its bottom-left pixel, not its top-left",
       [&] { return Held("Img_metka", PictureKind::Bmp, f.MarkerBmp, true); }, true, kMagenta,
       magentaPixels},
      {"marker on a holder not marked",
       [&] { return Held("Img_metka", PictureKind::Bmp, f.MarkerBmp, false); }, false, 0, 0},
      {"runner: white left out, light grey drawn",
       [&] { return Held("s1", PictureKind::Bmp, f.RunnerBmp, true); }, true, clWhite, 100 - 7},
      {"digit: a JPEG stays opaque on a Transparent holder",
       [&] { return Held("t1", PictureKind::Jpeg, f.DigitJpeg, true); }, false, 0, 0},
      {"watch: keyed by colour, so the index-255 surround goes too",
       [&] { return Held("Image2", PictureKind::Gif, f.WatchGif, true); }, true, clBlack, 8},
      {"watch on a holder not marked",
       [&] { return Held("Image2", PictureKind::Gif, f.WatchGif, false); }, false, 0, 0},
      {"GIF without the transparency flag",
       [&] { return Held("Image2", PictureKind::Gif, f.UnflaggedGif, true); }, false, 0, 0},
      {"GIF with its transparent index outside the table",
       [&] { return Held("Image2", PictureKind::Gif, f.OutsideIndexGif, true); }, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Picture picture = c.Make();
    EXPECT_EQ(picture.Keyed(), c.Keyed);
    // The bitmap carries the outcome of the rule, not the holder's flag: the digit's holder is
    // marked, yet its bitmap must not be transparent.
    EXPECT_EQ(picture.Bitmap().Transparent(), c.Keyed);
    if (c.Keyed) {
      EXPECT_EQ(picture.KeyColor(), c.Key);
    }
    EXPECT_EQ(DrawAndCount(picture), c.LeftOut);
  }
}

TEST(Picture, CopiesKeepTheRuleAndDrawingOnThemNeverReachesTheSource) {
  const Files& f = TheFiles();

  const Picture runner = Held("s1", PictureKind::Bmp, f.RunnerBmp, true);
  TBitmap runnerBitmap(100, 100);
  runnerBitmap.Assign(runner.Bitmap());
  EXPECT_TRUE(runnerBitmap.SharesPixelsWith(runner.Bitmap()));
  EXPECT_TRUE(runnerBitmap.Transparent());
  EXPECT_EQ(runnerBitmap.TransparentColor(), clWhite);
  runnerBitmap.Canvas().Brush.Color = clBlack;
  runnerBitmap.Canvas().FillRect({0, 0, 10, 10});
  // This is the bottom-left pixel, the one a BMP takes its key from. Had the black fill reached
  // the shared pixels, it would have changed here.
  EXPECT_EQ(runner.Bitmap().Pixel(0, 9), clWhite);
  EXPECT_EQ(runner.KeyColor(), clWhite);

  const Picture landscape = Held("Img_f", PictureKind::Jpeg, f.LandscapeJpeg, false);
  // Read before any drawing, at a point the line along row 10 will cross.
  const TColor clean = landscape.Bitmap().Pixel(50, 10);
  TBitmap frame(94, 30);
  frame.Assign(landscape.Bitmap());
  frame.Canvas().Pen = {clWhite, 3};
  frame.Canvas().MoveTo(0, 10);
  frame.Canvas().LineTo(94, 10);
  EXPECT_EQ(frame.Pixel(50, 10), clWhite);
  EXPECT_EQ(landscape.Bitmap().Pixel(50, 10), clean);
  // Assigning again wipes the line, so one frame can be redrawn from the same source repeatedly.
  frame.Assign(landscape.Bitmap());
  EXPECT_EQ(frame.Pixel(50, 10), clean);

  // A copy takes its new holder's flag: the digit in t0 stays opaque, the watch in Image3 keyed.
  const Picture digit = Held("t1", PictureKind::Jpeg, f.DigitJpeg, true);
  Picture slot = digit.CopyFor("t0");
  slot.SetTransparent(true);
  EXPECT_EQ(slot.Holder(), "t0");
  EXPECT_EQ(slot.Kind(), PictureKind::Jpeg);
  EXPECT_FALSE(slot.Keyed());
  EXPECT_TRUE(slot.Bitmap().SharesPixelsWith(digit.Bitmap()));

  const Picture watch = Held("Image2", PictureKind::Gif, f.WatchGif, true);
  Picture other = watch.CopyFor("Image3");
  // The source is keyed, but its copy starts unmarked and becomes keyed only once its own flag is
  // set.
  EXPECT_FALSE(other.Keyed());
  other.SetTransparent(true);
  EXPECT_TRUE(other.Keyed());
  EXPECT_EQ(other.KeyColor(), clBlack);
  // A GIF's key comes from its colour table, so the mode is Fixed, where a picture made from a
  // bitmap has Auto.
  EXPECT_EQ(other.Bitmap().TransparentMode(), TTransparentMode::Fixed);
}

TEST(Picture, DecompressesAJpegOnceOnFirstUseForAllItsCopies) {
  const Bytes& file = TheFiles().LandscapeJpeg;
  const Picture landscape = Picture::FromFile("Img_f", PictureKind::Jpeg, file);
  // The copies are taken before anything asks for pixels. If each decoded for itself, the pixels
  // would be equal but not shared, and the check below would fail.
  const Picture copies[] = {landscape.CopyFor("a"), landscape.CopyFor("b"), landscape,
                            landscape.CopyFor("c")};
  for (const Picture& copy : copies)
    EXPECT_TRUE(copy.Bitmap().SharesPixelsWith(landscape.Bitmap()));

  // Only the header is read at storage: a broken scan shows on first use, named by its holder.
  Bytes broken = file;
  // The damage starts 20 bytes into the scan data, so the header stays whole and the size can
  // still be read.
  std::fill_n(broken.begin() + long(JpegEntropyDataOf(broken)) + 20, 40, std::uint8_t{0xFF});
  const Picture late = Picture::FromFile("Img_f", PictureKind::Jpeg, broken);
  EXPECT_EQ(late.Width(), 94);
  EXPECT_EQ(late.Height(), 30);
  // RefusalOf gives an empty string when nothing is thrown, which would fail both checks that
  // follow.
  const std::string refusal = RefusalOf([&] { late.Bitmap(); });
  EXPECT_THAT(refusal, StartsWith("Img_f: "));
  EXPECT_THAT(refusal, HasSubstr("Corrupt JPEG data"));
}

TEST(Picture, FromBitmapSharesThePixelsAndKeysLikeABmp) {
  TBitmap frame(8, 4, RGBColor(0, 0, 200));
  // The corner that would supply the key is magenta, but the frame is not marked transparent, so
  // the picture must stay unkeyed.
  frame.SetPixel(0, 3, kMagenta);
  const Picture shown = Picture::FromBitmap("Image1", frame);
  EXPECT_EQ(shown.Kind(), PictureKind::Bmp);
  EXPECT_EQ(shown.Width(), 8);
  EXPECT_FALSE(shown.Keyed());
  EXPECT_TRUE(shown.Bitmap().SharesPixelsWith(frame));
  // Sharing has to hold in this direction too: painting the source afterwards must leave the
  // picture blue.
  frame.Canvas().Brush.Color = clWhite;
  frame.Canvas().FillRect(frame.BoundsRect());
  EXPECT_EQ(shown.Bitmap().Pixel(3, 1), RGBColor(0, 0, 200));

  frame.SetTransparent(true);
  // The fill has made the bottom-left pixel white as well, so the colour set here and the corner
  // agree on the key.
  frame.SetTransparentColor(clWhite);
  Picture keyed = Picture::FromBitmap("Image1", frame);
  EXPECT_TRUE(keyed.Keyed());
  EXPECT_EQ(keyed.KeyColor(), clWhite);
  EXPECT_EQ(keyed.Bitmap().TransparentMode(), TTransparentMode::Auto);
  keyed.SetTransparent(false);
  EXPECT_FALSE(keyed.Bitmap().Transparent());
}

TEST(Picture, EmptyHasNoPixelsAndNoKey) {
  const Picture none;
  EXPECT_TRUE(none.Empty());
  EXPECT_EQ(none.Width(), 0);
  EXPECT_EQ(none.Height(), 0);
  EXPECT_FALSE(none.Keyed());
  EXPECT_TRUE(none.Bitmap().Empty());
}

}  // namespace
