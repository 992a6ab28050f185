/*
 * Builds JPEG and GIF files in memory and patches header fields for the decoder tests. JPEGs go
 * through EncodeJpeg, whose callback adjusts libjpeg's settings; other helpers then find markers
 * in the finished bytes to pad, patch or cut them. A GIF is assembled from a GifLayout: the rows
 * are put in file order, packed as LZW codes and split into sub-blocks between hand-written
 * headers. Layout values are written as given, without validation, so that a test can describe a
 * file a decoder must refuse.
 */
#include "tests/pictures/Fixtures.h"

#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string_view>

// Both bytes must already lie inside the file, as the indexing is unchecked. 1078 (0x0436) is
// stored as 0x36, 0x04.
void PutU16(Bytes& file, std::size_t at, std::uint16_t value) {
  file[at] = std::uint8_t(value);
  file[at + 1] = std::uint8_t(value >> 8);
}

void PutU32(Bytes& file, std::size_t at, std::uint32_t value) {
  PutU16(file, at, std::uint16_t(value));
  PutU16(file, at + 2, std::uint16_t(value >> 16));
}

void PutBigEndian16(Bytes& file, std::size_t at, int value) {
  file[at] = std::uint8_t(value >> 8);
  file[at + 1] = std::uint8_t(value);
}


Bytes WriteJpeg(const TBitmap& image, int quality, bool progressive) {
  return EncodeJpeg(image, quality, [&](jpeg_compress_struct& info) {
    if (progressive) jpeg_simple_progression(&info);
  });
}

// The full script has 1 + 3 * 63 * 6 = 1135 scans: one for DC, then six for each of 63 AC
// coefficients in three components. A count outside 1 to 1135 aborts.
Bytes WriteJpegOfScans(const TBitmap& image, int count) {
  constexpr int kRefinementBits = 5;
  std::vector<jpeg_scan_info> scans;
  // Progressive JPEG lets a DC scan carry all components together, but an AC scan only one, hence
  // the loop over components below.
  scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
  for (int component = 0; component < 3; ++component)
    for (int k = 1; k < 64; ++k) {
      // The first pass leaves out the low five bits; each later one adds a single bit, going from
      // 5 to 4, then 4 to 3, down to 0. Each pass must start at the precision the one before it
      // reached.
      scans.push_back({1, {component}, k, k, 0, kRefinementBits});
      for (int bit = kRefinementBits - 1; bit >= 0; --bit)
        scans.push_back({1, {component}, k, k, bit + 1, bit});
    }
  if (count < 1 || std::size_t(count) > scans.size()) std::abort();
  scans.resize(std::size_t(count));
  return EncodeJpeg(image, 90, [&](jpeg_compress_struct& info) {
    // libjpeg keeps this pointer and reads the script while compressing, so the vector must stay
    // alive and unresized until EncodeJpeg returns.
    info.scan_info = scans.data();
    info.num_scans = count;
  });
}

Bytes WriteJpegOfComponentScans(const TBitmap& image) {
  // Each scan spans coefficients 0 to 63 at full precision; a narrower band would make libjpeg
  // treat the script as progressive.
  static const jpeg_scan_info kScans[] = {
      {1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
  return EncodeJpeg(image, 65, [&](jpeg_compress_struct& info) {
    info.scan_info = kScans;
    info.num_scans = 3;
  });
}

Bytes WithFillBytes(const Bytes& file, std::uint8_t code, int fill) {
  Bytes out(file.begin(), file.begin() + 2);
  for (std::size_t i = 2; i < file.size(); ++i) {
    // The fill goes in front of the marker's own 0xFF: with a fill of 2, FF DA becomes FF FF FF
    // DA. The search starts at byte 2, after the start-of-image marker.
    if (file[i] == 0xFF && i + 1 < file.size() && file[i + 1] == code) out.insert(out.end(), std::size_t(fill), 0xFF);
    out.push_back(file[i]);
  }
  return out;
}

Bytes JpegCutShortOf(Bytes file, int width, int height) {
  std::size_t frame = JpegSegmentOf(file, kJpegBaselineFrame);
  if (frame == 0) frame = JpegSegmentOf(file, kJpegProgressiveFrame);
  // The segment opens with a two-byte length and a one-byte precision, so height is at 3 and
  // width, which follows it, at 5.
  PutBigEndian16(file, frame + 3, height);
  PutBigEndian16(file, frame + 5, width);
  file.resize(JpegEntropyDataOf(file) + 100);
  return file;
}

std::size_t JpegSegmentOf(const Bytes& file, std::uint8_t code) {
  // A match gives at least 2, which leaves 0 free to mean that there is none.
  for (std::size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == 0xFF && file[i + 1] == code) return i + 2;
  return 0;
}

std::size_t JpegEntropyDataOf(const Bytes& file) {
  const std::size_t scan = JpegSegmentOf(file, kJpegStartOfScan);
  // The big-endian length counts its own two bytes, so adding it to the segment's start lands just
  // past it. A scan header for three components has length 12.
  return scan + (std::size_t{file[scan]} << 8 | file[scan + 1]);
}

std::vector<TColor> LibjpegPixels(const Bytes& file, LibjpegChoice choice) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  // libjpeg's standard error handler ends the process on a fatal error, so this function is for
  // well-formed files.
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  // These choices must come after jpeg_read_header, which sets the defaults, and before
  // jpeg_start_decompress, which acts on them.
  info.out_color_space = JCS_RGB;
  info.dct_method = choice.FloatIdct ? JDCT_FLOAT : JDCT_ISLOW;
  info.do_fancy_upsampling = choice.SmoothUpsampling ? TRUE : FALSE;
  jpeg_start_decompress(&info);
  const std::size_t width = info.output_width;
  std::vector<TColor> pixels;
  std::vector<JSAMPLE> row(width * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&info, rows, 1);
    for (std::size_t x = 0; x < width; ++x)
      pixels.push_back(RGBColor(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return pixels;
}

namespace {

class GifWriter {
 public:
  void Byte(int value) { file_.push_back(std::uint8_t(value)); }
  void Word(int value) {
    Byte(value & 0xFF);
    Byte((value >> 8) & 0xFF);
  }
  void Text(std::string_view text) {
    for (char c : text) Byte(c);
  }
  void Table(const std::vector<TColor>& table) {
    for (TColor c : table) {
      Byte(RedOf(c));
      Byte(GreenOf(c));
      Byte(BlueOf(c));
    }
  }
  void SubBlocks(const Bytes& data) {
    // Each sub-block has a length byte, so it holds at most 255 bytes: 600 go out as 255, 255 and
    // 90. The zero after the loop ends the chain, and is all that empty data gives.
    for (std::size_t at = 0; at < data.size(); at += 255) {
      const std::size_t length = std::min<std::size_t>(255, data.size() - at);
      Byte(int(length));
      file_.insert(file_.end(), data.begin() + long(at), data.begin() + long(at + length));
    }
    Byte(0);
  }
  Bytes Take() { return std::move(file_); }

 private:
  Bytes file_;
};

// The table's size field: entries = 2^(field + 1).
int SizeField(const std::vector<TColor>& table) {
  int field = 0;
  while ((2u << field) < table.size()) ++field;
  return field;
}

// Literal codes only: a clear code before the decoder's table would need a wider code.
Bytes LiteralLzw(const std::vector<std::uint8_t>& indices, int minCodeSize) {
  const int clear = 1 << minCodeSize;
  const int width = minCodeSize + 1;
  Bytes out;
  std::uint32_t bits = 0;
  int count = 0;
  auto emit = [&](int code) {
    // Codes are packed from the low bit up. At code size 2, the single index 1 gives codes 4, 1
    // and 5 of three bits each, packed as 0x4C, 0x01. Fewer than 8 bits wait between calls, so 32
    // are ample.
    bits |= std::uint32_t(code) << count;
    count += width;
    while (count >= 8) {
      out.push_back(std::uint8_t(bits));
      bits >>= 8;
      count -= 8;
    }
  };
  emit(clear);
  int sinceClear = 0;
  for (std::uint8_t index : indices) {
    // The decoder adds a table entry for each literal after the first. At code size 4, 14 literals
    // fill entries 18 to 30; a fifteenth would fill 31 and widen the next code to six bits.
    if (sinceClear == clear - 2) {
      emit(clear);
      sinceClear = 0;
    }
    emit(index);
    ++sinceClear;
  }
  emit(clear + 1);
  if (count > 0) out.push_back(std::uint8_t(bits));
  return out;
}

std::vector<std::uint8_t> InFileOrder(const GifLayout& layout) {
  if (!layout.Interlaced) return layout.Indices;
  // First row and step of each pass: ten rows are sent as 0 8, 4, 2 6, 1 3 5 7 9.
  constexpr std::array<std::array<int, 2>, 4> kPasses = {{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
  std::vector<std::uint8_t> ordered;
  for (const auto& [start, step] : kPasses)
    for (int y = start; y < layout.Height; y += step)
      ordered.insert(ordered.end(), layout.Indices.begin() + long(y) * layout.Width,
                     layout.Indices.begin() + long(y + 1) * layout.Width);
  return ordered;
}

}  // namespace

Bytes WriteGif(const GifLayout& layout) {
  GifWriter gif;
  gif.Text("GIF89a");
  gif.Word(layout.ScreenWidth);
  gif.Word(layout.ScreenHeight);
  // 0x80 announces a global table and the low three bits give its size, so 256 entries make 0xF7.
  gif.Byte(layout.GlobalTable.empty() ? 0x70 : 0xF0 | SizeField(layout.GlobalTable));
  gif.Byte(0);  // background index
  gif.Byte(0);  // aspect ratio
  gif.Table(layout.GlobalTable);
  if (layout.Control) {
    gif.Byte(0x21);
    gif.Byte(0xF9);
    gif.Byte(4);
    gif.Byte((1 << 2) | (layout.Control->TransparentFlag ? 1 : 0));  // disposal: leave in place
    gif.Word(10);
    gif.Byte(layout.Control->TransparentIndex);
    gif.Byte(0);
  }
  gif.Byte(0x2C);
  gif.Word(layout.Left);
  gif.Word(layout.Top);
  gif.Word(layout.Width);
  gif.Word(layout.Height);
  gif.Byte((layout.LocalTable.empty() ? 0 : 0x80 | SizeField(layout.LocalTable)) |
           (layout.Interlaced ? 0x40 : 0));
  gif.Table(layout.LocalTable);
  gif.Byte(layout.MinCodeSize);
  // Without indices this still writes a clear code and an end code, so an image can claim a size
  // while holding no pixels.
  gif.SubBlocks(LiteralLzw(InFileOrder(layout), layout.MinCodeSize));
  if (layout.CommentAfterImage) {
    gif.Byte(0x21);
    gif.Byte(0xFE);
    gif.SubBlocks(Bytes{'o', 'u', 'r', 's'});
  }
  gif.Byte(0x3B);
  return gif.Take();
}

TBitmap SkyAndField(int width, int height) {
  TBitmap image(width, height);
  for (int y = 0; y < height; ++y) {
    TColor* row = image.MutableScanLine(y);
    for (int x = 0; x < width; ++x) {
      // The horizon swings between rows 231 and 245, so a low picture such as 64x48 is all sky.
      const int horizon = 238 + int(std::lround(7 * std::sin(x / 90.0)));
      if (y > horizon) {
        const int shade = int(std::lround(20 * std::sin(x / 37.0 + y / 11.0)));
        row[x] = RGBColor(std::uint8_t(40 + shade), std::uint8_t(190 + shade), 30);
        continue;
      }
      // Distance from a cloud's centre, scaled to an ellipse 70 wide and 22 high from the centre;
      // below 1 is inside. Clouds repeat every 310 columns, and x % 53 shifts their centre down to
      // give ragged edges.
      const double cloud = std::hypot((x % 310 - 150) / 70.0, (y - 60 - x % 53) / 22.0);
      row[x] = cloud < 1.0 ? clWhite
                           : RGBColor(std::uint8_t(20 + y / 4), std::uint8_t(60 + y / 2),
                                      std::uint8_t(150 + y / 3));
    }
  }
  return image;
}

Bytes GifDotOnScreen(int screenWidth, int screenHeight, int left, int top) {
  GifLayout layout;
  layout.ScreenWidth = screenWidth;
  layout.ScreenHeight = screenHeight;
  layout.GlobalTable = {clBlack, kGifDot};
  layout.Left = left;
  layout.Top = top;
  layout.Width = layout.Height = 1;
  // GIF's smallest code size is 2, even for a two-entry table.
  layout.MinCodeSize = 2;
  layout.Indices = {1};
  layout.CommentAfterImage = false;
  return WriteGif(layout);
}
