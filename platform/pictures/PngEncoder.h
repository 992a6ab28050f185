#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/Bitmap.h"

// The bitmap as a PNG file (8-bit RGB, no alpha), made by libpng.
std::vector<std::uint8_t> EncodePng(const TBitmap& image);
