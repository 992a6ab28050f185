#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/pictures/Decoders.h"
#include "app/stored/StoredPictures.h"
#include "tests/pictures/Fixtures.h"
#include "tests/pictures/Refusals.h"

namespace {

Bytes StoredIconFile() {
  const auto icon = StoredIcon();
  return {icon.begin(), icon.end()};
}

// The runner stands on a see-through square: the mask's 1446 set bits of 2304 (counted
// from the file's mask rows) are the transparent pixels; the corners are surround, the
// middle is the runner.
TEST(IcoDecoder, TheStoredIconHasItsMaskApplied) {
  const DecodedIcon icon = DecodeIco("uniform-motion.ico", StoredIconFile());
  ASSERT_EQ(icon.Width, 48);
  ASSERT_EQ(icon.Height, 48);
  ASSERT_EQ(icon.Pixels.size(), 48u * 48u);
  const auto alpha = [&](int x, int y) { return icon.Pixels[std::size_t(y * 48 + x)] >> 24; };
  EXPECT_EQ(std::count_if(icon.Pixels.begin(), icon.Pixels.end(), [](std::uint32_t p) { return p >> 24 == 0; }),
            1446);
  EXPECT_TRUE(std::all_of(icon.Pixels.begin(), icon.Pixels.end(),
                          [](std::uint32_t p) { return p >> 24 == 0 || p >> 24 == 255; }));
  for (const auto& [x, y] : {std::pair{0, 0}, {47, 0}, {0, 47}, {47, 47}}) EXPECT_EQ(alpha(x, y), 0u) << x << "," << y;
  int opaqueInTheMiddle = 0;
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 32; ++x) opaqueInTheMiddle += alpha(x, y) == 255;
  EXPECT_GT(opaqueInTheMiddle, 64) << "the runner is missing from the middle";
}

// The top row comes first: the file's colour and mask rows are bottom-up.
TEST(IcoDecoder, ReadsRowsFromTheBottomAndTheMaskBitByBit) {
  Bytes file = StoredIconFile();
  constexpr std::size_t kColours = 22 + 40, kMask = kColours + 48 * 48 * 3;
  // The file's first colour row is the picture's bottom row: its first pixel made red, opaque.
  file[kColours] = 0, file[kColours + 1] = 0, file[kColours + 2] = 255;
  file[kMask] &= 0x7F;
  // The file's last mask row is the top row: its second pixel made transparent.
  file[kMask + 47 * 8] |= 0x40;
  const DecodedIcon icon = DecodeIco("uniform-motion.ico", file);
  EXPECT_EQ(icon.Pixels[47 * 48], 0xFFFF0000u);
  EXPECT_EQ(icon.Pixels[1] >> 24, 0u);
}

TEST(IcoDecoder, RefusesEveryOtherFormWithTheFaultNamed) {
  const Spoiling spoilings[] = {
      {"a cursor file", [](Bytes& f) { PutU16(f, 2, 2); }, "unsupported resource type 2"},
      {"no image", [](Bytes& f) { PutU16(f, 4, 0); }, "lists no image"},
      {"an offset past the end", [](Bytes& f) { PutU32(f, 18, 100000); }, "lies outside the file"},
      {"32 bits per pixel", [](Bytes& f) { PutU16(f, 22 + 14, 32); }, "unsupported bits per pixel 32"},
      {"compressed", [](Bytes& f) { PutU32(f, 22 + 16, 1); }, "unsupported compression 1"},
      {"an odd double height", [](Bytes& f) { PutU32(f, 22 + 8, 95); }, "outside"},
      {"no mask", [](Bytes& f) { f.resize(f.size() - 48 * 8); }, "truncated pixel data or mask"},
      {"cut in the directory", [](Bytes& f) { f.resize(10); }, "truncated"},
  };
  ExpectEachRefused(StoredIconFile(), spoilings, "uniform-motion.ico", DecodeIco);
}

}  // namespace
