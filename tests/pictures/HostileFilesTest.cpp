#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/pictures/Decoders.h"
#include "tests/pictures/Fixtures.h"
#include "tests/pictures/Refusals.h"

namespace {

Bytes Scans(int count) { return WriteJpegOfScans(SkyAndField(16, 16), count); }
Bytes ProgressiveClaiming(int width, int height) {
  return JpegCutShortOf(WriteJpeg(SkyAndField(64, 48), 65, true), width, height);
}

// Small files made here that ask for more work or memory than the picture they hold. Each is
// refused, its fault named, before that work is done, or decoded to what it really holds.
struct Hostile {
  const char* Name;
  std::function<Bytes()> File;
  bool Jpeg;
  std::optional<TSize> Decoded;  // none: refused
  const char* Fault = "";
};

// 4096x4096 pixels take 64 MiB; in several scans their 4:2:0 coefficients take 48 MiB more:
// 512x512 luminance blocks and twice 256x256 chrominance blocks of 128 bytes each.
constexpr const char* kProgressive4096 =
    "4096x4096 in several scans needs 112 MiB, its coefficients beside its pixels, more than the "
    "64 MiB a picture may take";

const Hostile kHostile[] = {
    {"JpegOf100Scans", [] { return Scans(100); }, true, TSize{16, 16}},
    {"JpegOf101Scans", [] { return Scans(101); }, true, {}, "more than 100 scans"},
    {"JpegOf1135Scans", [] { return Scans(1135); }, true, {}, "more than 100 scans"},
    {"JpegOf100ScansBehindFillBytes", [] { return WithFillBytes(Scans(100), kJpegStartOfScan, 9); },
     true, TSize{16, 16}},
    {"JpegOf101ScansBehindFillBytes", [] { return WithFillBytes(Scans(101), kJpegStartOfScan, 9); },
     true, {}, "more than 100 scans"},
    {"ProgressiveJpegClaiming4096", [] { return ProgressiveClaiming(4096, 4096); }, true, {},
     kProgressive4096},
    {"JpegOfComponentScansClaiming4096",
     [] { return JpegCutShortOf(WriteJpegOfComponentScans(SkyAndField(64, 48)), 4096, 4096); }, true,
     {}, kProgressive4096},
    {"ProgressiveJpeg640x480", [] { return WriteJpeg(SkyAndField(640, 480), 65, true); }, true,
     TSize{640, 480}},
    {"GifScreen16384x1024OverADot", [] { return GifDotOnScreen(16384, 1024, 0, 0); }, false, TSize{1, 1}},
    {"GifScreen16384OverADotInItsFarCorner", [] { return GifDotOnScreen(16384, 16384, 16383, 16383); },
     false, TSize{1, 1}},
};

void PrintTo(const Hostile& c, std::ostream* out) { *out << c.Name; }

class HostileFiles : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileFiles, AreRefusedBeforeTheyCostOrDecodedToWhatTheyHold) {
  const Hostile& c = GetParam();
  const Bytes file = c.File();
  if (!c.Decoded) {
    const std::string fault = std::string("Img_f: ") + c.Fault;
    // Reading a JPEG's size decodes no scan: a refusal there comes before any decoding.
    if (c.Jpeg) {
      EXPECT_EQ(RefusalOf([&] { ReadJpegSize("Img_f", file); }), fault);
    }
    EXPECT_EQ(RefusalOf([&] { c.Jpeg ? void(DecodeJpeg("Img_f", file)) : void(DecodeGif("Img_f", file)); }),
              fault);
    return;
  }
  if (c.Jpeg) {
    EXPECT_EQ(ReadJpegSize("Img_f", file), *c.Decoded);
    const TBitmap decoded = DecodeJpeg("Img_f", file);
    EXPECT_EQ((TSize{decoded.Width(), decoded.Height()}), *c.Decoded);
  } else {
    const DecodedGif decoded = DecodeGif("Image2", file);
    EXPECT_EQ((TSize{decoded.Image.Width(), decoded.Image.Height()}), *c.Decoded);
    EXPECT_EQ(decoded.Image.Pixel(0, 0), kGifDot);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::ValuesIn(kHostile),
                         [](const auto& c) { return std::string(c.param.Name); });

}  // namespace
