/*
 * Turns a bitmap into PNG bytes in memory, one row at a time. libpng passes its output to Append,
 * which grows the vector set as the io pointer. An error goes to Failed, which keeps the text and
 * jumps back to the setjmp in EncodePng, where the structs are freed and the error becomes a C++
 * exception.
 */
#include "platform/pictures/PngEncoder.h"

#include <png.h>

#include <csetjmp>
#include <stdexcept>
#include <string>

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto& bytes = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes.insert(bytes.end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng's errors end in its longjmp, never in an exception through its frames.
void Failed(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void Warned(png_structp, png_const_charp) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TBitmap& image) {
  std::vector<std::uint8_t> bytes;
  std::string error;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, Failed, Warned);
  if (!png) throw std::runtime_error("libpng: out of memory");
  png_infop info = png_create_info_struct(png);
  // Made before setjmp, like the other vectors and strings: a longjmp skips destructors, so none
  // may be needed between the two.
  std::vector<png_byte> row(static_cast<std::size_t>(image.Width()) * 3);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG: " + (error.empty() ? std::string("out of memory") : error));
  }
  png_set_write_fn(png, &bytes, Append, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.Height(); ++y) {
    const TColor* pixels = image.ScanLine(y);
    for (int x = 0; x < image.Width(); ++x) {
      // The cast keeps the low eight bits: 0x102030 gives 0x10, 0x20 and 0x30.
      row[3 * x] = static_cast<png_byte>(pixels[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(pixels[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(pixels[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}
