/*
 * Checks the BMP decoder against files made in memory by EncodeBmp. One test sends generated
 * images through encoding and decoding and compares size and pixels, with widths chosen to cover
 * each row padding. The other starts from one valid file, damages it in a single respect per case
 * and expects a refusal whose message names that fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/pictures/Decoders.h"
#include "tests/pictures/Fixtures.h"
#include "tests/pictures/Refusals.h"

namespace {

// Every pixel different, so a swapped channel, a flipped row or a lost padding byte shows.
TBitmap Gradient(int width, int height) {
  // The products wrap modulo 256: x = 140 gives 980, stored as 212. As 7 and 5 are odd, red still
  // tells columns apart and green rows, for sides up to 256.
  TBitmap image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.SetPixel(
          x, y, RGBColor(std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t(x + y * 3 + 1)));
  return image;
}

// Sizes come first because the loop reads both images by the expected bounds. A failed ASSERT
// leaves only this helper, not the calling test.
void ExpectSamePixels(const TBitmap& actual, const TBitmap& expected) {
  ASSERT_EQ(actual.Width(), expected.Width());
  ASSERT_EQ(actual.Height(), expected.Height());
  for (int y = 0; y < expected.Height(); ++y)
    for (int x = 0; x < expected.Width(); ++x)
      ASSERT_EQ(actual.Pixel(x, y), expected.Pixel(x, y)) << "at (" << x << ", " << y << ")";
}

TEST(BmpDecoder, ReadsBottomUpRowsOfEveryPadding) {
  // Row lengths of 3, 6, 9 and 12 bytes take 1, 2, 3 and 0 padding bytes; 141 is the bird's width.
  for (const auto& [width, height] : {std::pair{1, 1}, {2, 3}, {3, 5}, {4, 2}, {141, 4}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const TBitmap image = Gradient(width, height);
    const TBitmap decoded = DecodeBmp("o1", EncodeBmp(image));
    ExpectSamePixels(decoded, image);
    EXPECT_FALSE(decoded.Transparent());
  }
}

TEST(BmpDecoder, RefusesEveryOtherFormWithTheFaultNamed) {
  // Ten pixels take 30 bytes, padded to 32, so the file has 54 + 100 * 32 = 3254. Cutting it to 54
  // + 36 * 32 + 5 = 1211 leaves 36 whole rows and five bytes of row 37.
  const Bytes valid = EncodeBmp(Gradient(10, 100));  // rows of 32 bytes
  // Patches go by header offset: 10 pixel data offset, 14 info header size, 18 width, 22 height,
  // 26 planes, 28 bits per pixel, 30 compression, 46 colours used. The height -100 is stored as
  // 4294967196, and the message must show it signed.
  const Spoiling spoilings[] = {
      {"empty", [](Bytes& f) { f.clear(); }, "truncated header: the file ends in the signature"},
      {"cut in the info header", [](Bytes& f) { f.resize(20); }, "ends in the width"},
      {"cut after the headers", [](Bytes& f) { f.resize(54); },
       "truncated pixel data: row 1 of 100"},
      {"cut in row 37", [](Bytes& f) { f.resize(54 + 36 * 32 + 5); },
       "truncated pixel data: row 37 of 100"},
      {"last row's padding missing", [](Bytes& f) { f.pop_back(); }, "row 100 of 100"},
      {"wrong signature", [](Bytes& f) { f[1] = 'A'; }, "not a BMP file"},
      {"PNG signature",
       [](Bytes& f) {
         f[0] = 0x89;
         f[1] = 'P';
       },
       "not a BMP file"},
      {"zero width", [](Bytes& f) { PutU32(f, 18, 0); }, "width 0 outside 1..16384"},
      {"zero height", [](Bytes& f) { PutU32(f, 22, 0); }, "height 0 outside"},
      {"20000-pixel side", [](Bytes& f) { PutU32(f, 18, 20000); }, "width 20000 outside"},
      {"top-down rows", [](Bytes& f) { PutU32(f, 22, std::uint32_t(-100)); },
       "height -100 outside"},
      {"pixel data elsewhere", [](Bytes& f) { PutU32(f, 10, 1078); },
       "unsupported pixel data offset 1078"},
      {"larger info header", [](Bytes& f) { PutU32(f, 14, 124); },
       "unsupported info header size 124"},
      {"two planes", [](Bytes& f) { PutU16(f, 26, 2); }, "unsupported plane count 2"},
      {"8 bits per pixel", [](Bytes& f) { PutU16(f, 28, 8); }, "unsupported bits per pixel 8"},
      {"32 bits per pixel", [](Bytes& f) { PutU16(f, 28, 32); }, "unsupported bits per pixel 32"},
      {"run-length compressed", [](Bytes& f) { PutU32(f, 30, 1); }, "unsupported compression 1"},
      {"colour table", [](Bytes& f) { PutU32(f, 46, 256); }, "unsupported colours used 256"},
  };
  ExpectEachRefused(valid, spoilings, "s1", [](const std::string& picture, const Bytes& file) {
    DecodeBmp(picture, file);
  });
}

}  // namespace
