#pragma once
// A PNG file read back with libpng's own reader, as 0xFFRRGGBB pixels; empty when it cannot.
#include <png.h>

#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"

inline TBitmap ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
  TBitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const png_byte* p = &rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
      bitmap.SetPixel(x, y, RGBColor(p[0], p[1], p[2]));
    }
  return bitmap;
}
