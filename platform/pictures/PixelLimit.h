#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/pictures/Decoders.h"
#include "platform/pictures/PictureError.h"

// Each decoder calls this with the size its header declares, before it allocates anything for
// the picture, so that a few bytes of header can never cost more than one bitmap of the limit.
inline void CheckPixelCount(std::string_view picture, int width, int height) {
  const std::int64_t pixels = std::int64_t{width} * height;
  if (pixels > kMaxPicturePixels)
    throw PictureError(std::string(picture),
                       std::to_string(width) + "x" + std::to_string(height) + " is " +
                           std::to_string(pixels) + " pixels, more than the " +
                           std::to_string(kMaxPicturePixels) + " a picture may have");
}
