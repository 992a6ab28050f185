#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

#include <functional>

#include "platform/pictures/Decoders.h"
#include "tests/pictures/Fixtures.h"
#include "tests/pictures/Refusals.h"

namespace {

// The most memory the process has held in RAM so far, in KiB.
long PeakKiB() {
#ifdef _WIN32
  PROCESS_MEMORY_COUNTERS counters{};
  K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
#endif
}

// The header of a 10x10 BMP claiming another size, without its pixel rows.
Bytes BmpHeaderOf(int width, int height) {
  Bytes file = EncodeBmp(TBitmap(10, 10));
  PutU32(file, 18, std::uint32_t(width));
  PutU32(file, 22, std::uint32_t(height));
  file.resize(54);
  return file;
}

// A GIF whose screen and image claim a size, holding not one pixel of data.
Bytes GifWithoutDataOf(int width, int height) {
  GifLayout layout;
  layout.ScreenWidth = layout.Width = width;
  layout.ScreenHeight = layout.Height = height;
  layout.GlobalTable = {clBlack, clWhite};
  layout.MinCodeSize = 2;
  layout.CommentAfterImage = false;
  return WriteGif(layout);
}

// The first part of a small JPEG whose frame header claims another size.
Bytes JpegCutShortOf(int width, int height, bool progressive) {
  return ::JpegCutShortOf(WriteJpeg(SkyAndField(64, 48), 65, progressive), width, height);
}

struct Claim {
  const char* Name;
  std::function<Bytes()> File;
  std::function<void(const Bytes&)> Decode;
  const char* Fault;
};

void PrintTo(const Claim& claim, std::ostream* out) { *out << claim.Name; }

const auto kBmp = [](const Bytes& f) { DecodeBmp("o1", f); };
const auto kGif = [](const Bytes& f) { DecodeGif("Image2", f); };
const auto kJpeg = [](const Bytes& f) { DecodeJpeg("Img_f", f); };
constexpr const char* kHuge =
    "16384x16384 is 268435456 pixels, more than the 16777216 a picture may have";

const Claim kClaims[] = {
    {"Bmp16384", [] { return BmpHeaderOf(16384, 16384); }, kBmp, kHuge},
    {"Bmp4096", [] { return BmpHeaderOf(4096, 4096); }, kBmp, "truncated pixel data: row 1 of 4096"},
    {"Gif16384", [] { return GifWithoutDataOf(16384, 16384); }, kGif, kHuge},
    {"Gif4097x4096", [] { return GifWithoutDataOf(4097, 4096); }, kGif,
     "4097x4096 is 16781312 pixels"},
    {"Gif4096", [] { return GifWithoutDataOf(4096, 4096); }, kGif,
     "Image EOF detected before image complete"},
    {"Jpeg16384", [] { return JpegCutShortOf(16384, 16384, false); }, kJpeg, kHuge},
    {"Jpeg4096", [] { return JpegCutShortOf(4096, 4096, false); }, kJpeg, "Corrupt JPEG data"},
    {"ProgressiveJpeg3072", [] { return JpegCutShortOf(3072, 3072, true); }, kJpeg,
     "Corrupt JPEG data"},
    {"ProgressiveJpeg4096", [] { return JpegCutShortOf(4096, 4096, true); }, kJpeg,
     "4096x4096 in several scans needs 112 MiB"},
};

// A few hundred bytes may claim a picture of any size; what they cost is bounded by what they
// hold. Before the limit, the largest of these took a gigabyte, and one of 16 megapixels took
// 64 MiB, filled before its first row was read. Each case runs in a process of its own, so
// the peak it reaches is its own.
class Decoders : public ::testing::TestWithParam<Claim> {};

TEST_P(Decoders, AFileClaimingAHugePictureCostsNoMoreThanItHolds) {
  constexpr long kMostKiB = 16 * 1024;
  const Claim& claim = GetParam();
  const Bytes file = claim.File();
  ASSERT_LT(file.size(), 1000u);
  const long before = PeakKiB();
  const std::string refusal = RefusalOf([&] { claim.Decode(file); });
  EXPECT_LT(PeakKiB() - before, kMostKiB);
  EXPECT_THAT(refusal, ::testing::HasSubstr(claim.Fault));
}

INSTANTIATE_TEST_SUITE_P(Claims, Decoders, ::testing::ValuesIn(kClaims),
                         [](const auto& claim) { return std::string(claim.param.Name); });

}  // namespace
