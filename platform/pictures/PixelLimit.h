#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graphics/Color.h"
#include "platform/pictures/PictureError.h"

// What one picture may cost, in one place. A header alone can claim any size and any number of
// scans; each decoder checks the claim against these limits before it allocates or decodes
// anything for it, and then holds only what the file really delivers: its pixels, at most
// one bitmap of the limit (64 MiB), and besides them a row or two; a JPEG of several scans
// also holds its coefficients, which count toward the same 64 MiB. A picture the size of a
// window needs a small part of that.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{16} << 20;
inline constexpr std::int64_t kMaxPictureBytes = kMaxPicturePixels * std::int64_t{sizeof(TColor)};
// libjpeg's own progressive script for a colour picture has 10 scans, and one that sends every
// coefficient of every component apart, bit by bit, would still need far more than a sensible
// encoder writes; 100 leaves room for any of them. A file of more is refused before its scans
// are decoded, each of which walks the whole picture again.
inline constexpr int kMaxJpegScans = 100;

// Each decoder calls this with the size its header declares, before it allocates anything for
// the picture.
inline void CheckPixelCount(std::string_view picture, int width, int height) {
  const std::int64_t pixels = std::int64_t{width} * height;
  if (pixels > kMaxPicturePixels)
    throw PictureError(std::string(picture),
                       std::to_string(width) + "x" + std::to_string(height) + " is " +
                           std::to_string(pixels) + " pixels, more than the " +
                           std::to_string(kMaxPicturePixels) + " a picture may have");
}
