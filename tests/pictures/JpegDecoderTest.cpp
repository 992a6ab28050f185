#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "pictures/Decoders.h"
#include "tests/pictures/Fixtures.h"
#include "tests/pictures/Refusals.h"

namespace {

void PutBigEndian16(Bytes& file, std::size_t at, int value) {
  file[at] = std::uint8_t(value >> 8);
  file[at + 1] = std::uint8_t(value);
}

TEST(JpegDecoder, MatchesLibjpegWithTheSameSettings) {
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const Bytes file = WriteJpeg(SkyAndField(940, 300), 65, progressive);
    int width = 0;
    int height = 0;
    const std::vector<TColor> expected = ReferenceJpegPixels(file, width, height);
    EXPECT_EQ(ReadJpegSize("Img_f", file), (TSize{940, 300}));
    const TBitmap decoded = DecodeJpeg("Img_f", file);
    ASSERT_EQ(decoded.Width(), width);
    ASSERT_EQ(decoded.Height(), height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ASSERT_EQ(decoded.Pixel(x, y), expected[std::size_t(y * width + x)])
            << "at (" << x << ", " << y << ")";
  }
}

// A file may hold far more scans than any encoder writes; past 1000 it is refused rather than
// decoded scan after scan.
TEST(JpegDecoder, RefusesAFileOfTooManyScans) {
  const TBitmap image = SkyAndField(16, 16);
  EXPECT_EQ(DecodeJpeg("Img_f", WriteJpegOfManyScans(image, 4)).Width(), 16);  // 946 scans
  EXPECT_EQ(RefusalOf([&] { DecodeJpeg("Img_f", WriteJpegOfManyScans(image, 5)); }),
            "Img_f: more than 1000 scans");  // 1135 scans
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
