#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

// The four decoders. Each takes the complete file, names the picture in every error
// (PictureError), never reads outside the file, never ends the process, and refuses a file
// whose claims go past the limits of PixelLimit.h before they cost anything. The bitmaps they
// return are opaque; the drawing rule is the Picture's business.

// The stored BMP form only: 14-byte file header ("BM", offset 54), 40-byte info header,
// positive height (bottom-up), one plane, 24 bits, no compression, no colour table, rows
// padded to 4 bytes. Anything else is refused.
TBitmap DecodeBmp(std::string_view picture, std::span<const std::uint8_t> file);

// Baseline or progressive JFIF through libjpeg: full scale, RGB, the floating-point inverse
// DCT, fancy upsampling and block smoothing. Both read the whole file's markers first, and
// refuse a file of more than kMaxJpegScans scans, or of several scans whose coefficients and
// pixels together pass kMaxPictureBytes, before libjpeg decodes any scan.
TSize ReadJpegSize(std::string_view picture, std::span<const std::uint8_t> file);
TBitmap DecodeJpeg(std::string_view picture, std::span<const std::uint8_t> file);

// The first image of a GIF through giflib, mapped through its local colour table if it has
// one, else the global one. The picture is the part of the logical screen that the image
// covers (the image must lie inside the screen): nothing is painted elsewhere, and a screen of
// any size over a small image costs only the image. The graphic control extension before the
// image gives the key: with the transparency flag set and the index inside the table, the
// table entry's colour.
struct DecodedGif {
  TBitmap Image;
  bool HasKey = false;
  TColor Key = clBlack;
};
DecodedGif DecodeGif(std::string_view picture, std::span<const std::uint8_t> file);

// The first image of a .ico file in the stored form: a 40-byte info header, 24 bits, no
// compression, the colour rows and then the 1-bit mask rows, both bottom-up. A set mask bit
// makes its pixel transparent.
struct DecodedIcon {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;  // 0xAARRGGBB, row by row from the top; alpha 0 or 255
};
DecodedIcon DecodeIco(std::string_view picture, std::span<const std::uint8_t> file);
