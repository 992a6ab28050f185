#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/pictures/Decoders.h"
#include "app/stored/StoredPictures.h"
#include "tests/pictures/Fixtures.h"
#include "tests/pictures/Refusals.h"

namespace {

std::vector<TColor> PixelsOf(const TBitmap& bitmap) {
  std::vector<TColor> pixels;
  for (int y = 0; y < bitmap.Height(); ++y)
    pixels.insert(pixels.end(), bitmap.ScanLine(y), bitmap.ScanLine(y) + bitmap.Width());
  return pixels;
}

// FNV-1a over the pixel words, low byte first.
std::uint64_t Checksum(const std::vector<TColor>& pixels) {
  std::uint64_t hash = 0xcbf29ce484222325;
  for (const TColor pixel : pixels)
    for (int shift = 0; shift < 32; shift += 8) {
      hash ^= (pixel >> shift) & 0xFF;
      hash *= 0x100000001b3;
    }
  return hash;
}

// The stored landscape decodes to the very pixels it gave when this was written, with
// libjpeg-turbo 2.1's float IDCT: its x86-64 SIMD form, or its plain C form (the browser
// edition's, and x86-64's with JSIMD_FORCENONE=1). The two differ in 51,957 of the 282,000
// pixels, by at most 2 in a channel. A change of any decoding choice gives neither sum. When
// the generator redraws the landscape, both sums are taken again.
TEST(JpegDecoder, DecodesTheStoredLandscapeToThePixelsPinnedOnce) {
  constexpr std::uint64_t kSimdIdct = 0x19374305dab30fb8u;
  constexpr std::uint64_t kPlainIdct = 0x90f6199a6d588647u;
  const TBitmap landscape = DecodeJpeg("Img_f", StoredFileOf("Img_f").Bytes);
  ASSERT_EQ(landscape.Width(), 940);
  ASSERT_EQ(landscape.Height(), 300);
  EXPECT_THAT(Checksum(PixelsOf(landscape)), ::testing::AnyOf(kSimdIdct, kPlainIdct));
}

// Twelve 32-pixel tiles of known colours, in an order that no flip or turn keeps. Away from the
// tile edges, where the chroma is shared with the neighbour, every channel comes back within
// 3 of what was encoded, at the stored files' quality; a wrong colour space, channel order,
// scale or orientation is off by a hundred or more.
TEST(JpegDecoder, GivesBackKnownColoursWithinThree) {
  constexpr TColor kTiles[] = {
      RGBColor(200, 30, 30),   RGBColor(30, 160, 40), RGBColor(20, 40, 210),  RGBColor(240, 220, 20),
      RGBColor(250, 250, 250), RGBColor(10, 10, 10),  RGBColor(120, 60, 180), RGBColor(0, 200, 200),
      RGBColor(255, 128, 0),   RGBColor(90, 90, 90),  RGBColor(255, 0, 255),  RGBColor(140, 200, 255)};
  TBitmap tiles(128, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 128; ++x) tiles.SetPixel(x, y, kTiles[(y / 32) * 4 + x / 32]);
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const Bytes file = WriteJpeg(tiles, 65, progressive);
    EXPECT_EQ(ReadJpegSize("t1", file), (TSize{128, 96}));
    const TBitmap decoded = DecodeJpeg("t1", file);
    ASSERT_EQ(decoded.Width(), 128);
    ASSERT_EQ(decoded.Height(), 96);
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 128; ++x) {
        if (x % 32 < 4 || x % 32 >= 28 || y % 32 < 4 || y % 32 >= 28) continue;
        const TColor got = decoded.Pixel(x, y);
        const TColor want = kTiles[(y / 32) * 4 + x / 32];
        for (const int off : {RedOf(got) - RedOf(want), GreenOf(got) - GreenOf(want),
                              BlueOf(got) - BlueOf(want)})
          ASSERT_LE(std::abs(off), 3) << "at (" << x << ", " << y << ")";
      }
  }
}

// The floating-point inverse DCT and the smooth chroma upsampling are really on: for a
// landscape like the stored one (its clouds' edges are where both matter) the decoder gives
// libjpeg's pixels with both, and libjpeg without either or without both gives other pixels.
TEST(JpegDecoder, UsesTheFloatingPointIdctAndSmoothUpsampling) {
  const Bytes file = WriteJpeg(SkyAndField(940, 300), 65);
  const std::vector<TColor> ours = PixelsOf(DecodeJpeg("Img_f", file));
  EXPECT_EQ(ours, LibjpegPixels(file, {.FloatIdct = true, .SmoothUpsampling = true}));
  for (const LibjpegChoice other : {LibjpegChoice{.FloatIdct = false, .SmoothUpsampling = true},
                                    LibjpegChoice{.FloatIdct = true, .SmoothUpsampling = false},
                                    LibjpegChoice{.FloatIdct = false, .SmoothUpsampling = false}})
    EXPECT_NE(ours, LibjpegPixels(file, other))
        << "the same pixels as libjpeg with" << (other.FloatIdct ? "" : " its integer IDCT")
        << (other.SmoothUpsampling ? "" : " its plain upsampling");
}

TEST(JpegDecoder, RefusesBadFilesWithTheFaultNamed) {
  const Bytes valid = WriteJpeg(SkyAndField(64, 48), 65);
  const std::size_t frame =
      JpegSegmentOf(valid, kJpegBaselineFrame);  // length, precision, height, width
  const std::size_t entropy = JpegEntropyDataOf(valid);
  ASSERT_GT(frame, 0u);
  const Spoiling spoilings[] = {
      {"empty", [](Bytes& f) { f.clear(); }, "Empty input file"},
      {"cut after the start marker", [](Bytes& f) { f.resize(2); }, "Premature end of JPEG file"},
      {"cut in the frame header", [&](Bytes& f) { f.resize(frame + 4); },
       "Premature end of JPEG file"},
      {"cut in the entropy data", [&](Bytes& f) { f.resize(entropy + (f.size() - entropy) / 2); },
       "Premature end of JPEG file"},
      {"end marker missing", [](Bytes& f) { f.resize(f.size() - 2); },
       "Premature end of JPEG file"},
      {"wrong signature",
       [](Bytes& f) {
         f[0] = 'B';
         f[1] = 'M';
       },
       "Not a JPEG file"},
      {"zero height", [&](Bytes& f) { PutBigEndian16(f, frame + 3, 0); }, "Empty JPEG image"},
      {"zero width", [&](Bytes& f) { PutBigEndian16(f, frame + 5, 0); }, "Empty JPEG image"},
      {"20000-pixel side", [&](Bytes& f) { PutBigEndian16(f, frame + 5, 20000); },
       "size 20000x48 outside 1..16384 a side"},
      {"12-bit samples", [&](Bytes& f) { f[frame + 2] = 12; },
       "Unsupported JPEG data precision 12"},
      {"corrupt entropy data",
       [&](Bytes& f) { std::fill_n(f.begin() + long(entropy) + 20, 40, 0xFF); },
       "Corrupt JPEG data"},
  };
  ExpectEachRefused(valid, spoilings, "t1", [](const std::string& picture, const Bytes& file) {
    DecodeJpeg(picture, file);
  });
}

}  // namespace
