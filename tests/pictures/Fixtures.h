#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "tools/generator/Encoders.h"

// Picture files written independently of the decoders, so that each decoder is checked against
// a file whose every byte the test chose. BMP and JPEG files come from the picture generator's
// writers (EncodeBmp, EncodeJpeg); the GIF writer here can also write what giflib would refuse.

// Little-endian field patches for corrupting a header, and the big-endian one of JPEG's.
void PutU16(Bytes& file, std::size_t at, std::uint16_t value);
void PutU32(Bytes& file, std::size_t at, std::uint32_t value);
void PutBigEndian16(Bytes& file, std::size_t at, int value);

// A JFIF file through libjpeg's encoder: luminance sampled 2x2, chrominance 1x1.
Bytes WriteJpeg(const TBitmap& image, int quality, bool progressive = false);
// A progressive file of `count` scans, 1 to 1135: one DC scan, then every AC coefficient of
// every component alone, first at reduced precision, then bit by bit, as far as the count goes.
Bytes WriteJpegOfScans(const TBitmap& image, int count);
// A sequential file that sends its three components in three scans, one after the other.
Bytes WriteJpegOfComponentScans(const TBitmap& image);
// The file with `fill` 0xFF fill bytes before every marker of the code, as the format allows.
Bytes WithFillBytes(const Bytes& file, std::uint8_t code, int fill);
// The file's frame header claiming another size, and the file cut 100 bytes into its first
// scan's data.
Bytes JpegCutShortOf(Bytes file, int width, int height);

// Where the segment of the first marker (0xFF, code) begins, the byte after the code; 0 when
// there is none. The entropy-coded data starts right after the start-of-scan segment.
std::size_t JpegSegmentOf(const Bytes& file, std::uint8_t code);
std::size_t JpegEntropyDataOf(const Bytes& file);
inline constexpr std::uint8_t kJpegBaselineFrame = 0xC0;
inline constexpr std::uint8_t kJpegProgressiveFrame = 0xC2;
inline constexpr std::uint8_t kJpegStartOfScan = 0xDA;

// The file decoded through libjpeg directly, in RGB, with its integer inverse DCT or its
// floating-point one and with its smooth chroma upsampling or the plain one: 0xFFRRGGBB words
// row by row. The decoder's tests use it only to show that a choice changes the pixels.
struct LibjpegChoice {
  bool FloatIdct;
  bool SmoothUpsampling;
};
std::vector<TColor> LibjpegPixels(const Bytes& file, LibjpegChoice choice);

// A GIF89a file with one image. Pixel indices are given row by row in display order; an
// interlaced image is written in interlaced order. The LZW data is written with a clear code
// often enough that every code stays literal, so any index the code size allows can be stored.
struct GifControl {
  bool TransparentFlag = true;
  int TransparentIndex = 0;
};
struct GifLayout {
  int ScreenWidth = 0;
  int ScreenHeight = 0;
  std::vector<TColor> GlobalTable;  // a power of two entries, 2..256; empty: none
  std::vector<TColor> LocalTable;
  std::optional<GifControl> Control;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool Interlaced = false;
  int MinCodeSize = 8;
  std::vector<std::uint8_t> Indices;
  bool CommentAfterImage = true;
};
Bytes WriteGif(const GifLayout& layout);
// A GIF whose one image is a single pixel of kGifDot at (left, top), on a screen of any size.
inline constexpr TColor kGifDot = RGBColor(200, 40, 90);
Bytes GifDotOnScreen(int screenWidth, int screenHeight, int left, int top);

// A sky-and-field picture like the landscape's: a blue gradient, a few clouds, a rolling
// green field below a horizon near row 238.
TBitmap SkyAndField(int width, int height);
