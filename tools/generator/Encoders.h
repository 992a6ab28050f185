#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"

// The writers of the stored file forms. Each gives the same bytes for the same picture.

using Bytes = std::vector<std::uint8_t>;

// 24-bit bottom-up BMP with the 40-byte info header, rows padded with zeros to 4 bytes.
Bytes EncodeBmp(const TBitmap& picture);

struct jpeg_compress_struct;

// Baseline JFIF 1.01 through libjpeg: YCbCr with 2x2 luminance and 1x1 chrominance sampling,
// the IJG tables at the quality given (65 for the stored pictures), the standard Huffman
// tables, no restart markers. `adjust` may change the settings last (the tests' progressive
// and many-scan files).
Bytes EncodeJpeg(const TBitmap& picture, int quality = 65,
                 const std::function<void(jpeg_compress_struct&)>& adjust = {});

// One 256-colour image as a GIF89a file: a graphic control extension that makes
// TransparentIndex transparent, the image at 0,0 with the global table only, then a comment.
// The fuzz corpus's pictures change the last four (tools/generator/FuzzCorpus.cpp).
struct IndexedPicture {
  int Width = 0;
  int Height = 0;
  std::array<TColor, 256> Palette{};
  std::vector<std::uint8_t> Indices;  // Width * Height, row by row from the top
  int TransparentIndex = 0;
  int BackgroundIndex = 0;
  std::string Comment;
  int TableBits = 8;        // the table holds the palette's first 2^TableBits colours
  bool LocalTable = false;  // the table in the image descriptor instead of the screen's
  bool Interlaced = false;  // the rows stored in the four interlaced passes
  bool HasControl = true;   // a graphic control extension before the image
};
Bytes EncodeGif(const IndexedPicture& picture);

// A one-image .ico: the picture at 24 bits with its AND mask, in which every pixel of the key
// colour is transparent (and black in the colour rows, as the desktop expects).
Bytes EncodeIco(const TBitmap& picture, TColor key);
// An .ico of several images, each as the one-image form has it, in the order given.
Bytes EncodeIco(const std::vector<TBitmap>& pictures, TColor key);
