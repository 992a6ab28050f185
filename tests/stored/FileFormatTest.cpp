// The stored files byte by byte: the JFIF form of the JPEG pictures, the GIF89a layout of the
// watch face and its colour table, the layout of the icon.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/stored/StoredPictures.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// These tests pin the exact form of the stored pictures by reading their bytes at known offsets,
// so re-encoding one with other settings fails even if it looks the same. The JPEG test splits
// each file into marker segments and compares tables and headers with values built here. The GIF
// is checked twice, first as raw bytes and then decoded through giflib, and the icon as one
// fixed-size block. The helpers return spans into the stored bytes and own nothing. Size
// assertions generally come before the reads that depend on them.
unsigned BigEndian16(Bytes b, std::size_t at) { return unsigned(b[at]) << 8 | b[at + 1]; }
unsigned LittleEndian16(Bytes b, std::size_t at) { return b[at] | unsigned(b[at + 1]) << 8; }
std::uint32_t LittleEndian32(Bytes b, std::size_t at) { return LittleEndian16(b, at) | std::uint32_t(LittleEndian16(b, at + 2)) << 16; }

struct JpegSegment {
  std::uint8_t Marker;
  Bytes Payload;  // after the length field
};

// The marker segments from SOI up to and including SOS, and the entropy-coded data after it.
struct JpegLayout {
  std::vector<JpegSegment> Segments;
  Bytes Scan;
};

JpegLayout ReadJpegLayout(Bytes file) {
  JpegLayout layout;
  EXPECT_EQ(BigEndian16(file, 0), 0xFFD8u);
  std::size_t at = 2;
  while (at + 4 <= file.size()) {
    EXPECT_EQ(file[at], 0xFF);
    const std::uint8_t marker = file[at + 1];
    const unsigned length = BigEndian16(file, at + 2);
    // The stored length counts its own two bytes but not the two marker bytes. An APP0 length of
    // 16 therefore gives a 14-byte payload and moves the position from 2 to 20.
    layout.Segments.push_back({marker, file.subspan(at + 4, length - 2)});
    at += 2 + length;
    // After the SOS header comes entropy-coded data without length fields, so walking on would
    // read picture data as segments.
    if (marker == 0xDA) break;
  }
  layout.Scan = file.subspan(at);
  return layout;
}

// Returns one entry per matching segment in file order, and an empty vector if there is none. A
// JPEG may spread its tables over several segments or pack them into one, so callers loop over
// both the segments and their contents.
std::vector<Bytes> PayloadsOf(const JpegLayout& layout, std::uint8_t marker) {
  std::vector<Bytes> found;
  for (const JpegSegment& s : layout.Segments)
    if (s.Marker == marker) found.push_back(s.Payload);
  return found;
}

// The example tables of the JPEG standard, as libjpeg keeps them, in natural order.
constexpr std::array<unsigned, 64> kLuminanceBase = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<unsigned, 64> kChrominanceBase = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};
// The natural position of each coefficient in the zigzag order that DQT stores.
constexpr std::array<unsigned, 64> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// libjpeg's jpeg_quality_scaling and jpeg_add_quant_table with force_baseline.
std::array<unsigned, 64> Scaled(const std::array<unsigned, 64>& base, int quality) {
  // Quality 65 gives a scale of 70 percent, so the first luminance entry becomes (16 * 70 + 50) /
  // 100 = 11 and a chrominance 99 becomes 69. The integer division must stay as it is, because the
  // results are compared exactly. A quality of 0 would divide by zero.
  const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
  std::array<unsigned, 64> table{};
  for (std::size_t i = 0; i < 64; ++i)
    table[i] = unsigned(std::clamp((int(base[i]) * scale + 50) / 100, 1, 255));
  return table;
}

// The bit counts per code length of the four standard Huffman tables, by class and number.
const std::map<unsigned, std::array<unsigned, 16>> kStandardHuffmanBits = {
    {0x00, {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0}},
    {0x01, {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}},
    {0x10, {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d}},
    {0x11, {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77}},
};

struct JpegFile {
  const char* Holder;
  unsigned Width;
  unsigned Height;
};
// The sizes are compared with the frame header of each file, so a picture stored at another size
// needs its row changed here.
constexpr JpegFile kJpegFiles[] = {
    {"Img_f", 940, 300}, {"t1", 38, 55}, {"t2", 38, 55}, {"t3", 38, 55},
    {"t4", 38, 55},      {"t5", 38, 55}, {"t6", 38, 55},
};

TEST(StoredFiles, JpegsAreBaselineJfifAtQuality65WithTheStandardTables) {
  const auto luminance = Scaled(kLuminanceBase, 65);
  const auto chrominance = Scaled(kChrominanceBase, 65);
  for (const JpegFile& f : kJpegFiles) {
    SCOPED_TRACE(f.Holder);
    const JpegLayout layout = ReadJpegLayout(StoredFileOf(f.Holder).Bytes);
    ASSERT_FALSE(layout.Segments.empty());

    ASSERT_EQ(layout.Segments.front().Marker, 0xE0);
    const Bytes app0 = layout.Segments.front().Payload;
    ASSERT_EQ(app0.size(), 14u);
    EXPECT_TRUE(std::equal(app0.begin(), app0.begin() + 5, "JFIF"));  // with its terminating zero
    EXPECT_EQ(app0[5], 1);                 // version 1.01
    EXPECT_EQ(app0[6], 1);
    EXPECT_EQ(app0[7], 0);                 // no density unit: an aspect ratio
    EXPECT_EQ(BigEndian16(app0, 8), 1u);   // 1:1
    EXPECT_EQ(BigEndian16(app0, 10), 1u);
    EXPECT_EQ(app0[12], 0);                // no thumbnail
    EXPECT_EQ(app0[13], 0);

    std::map<unsigned, std::array<unsigned, 64>> tables;
    for (Bytes dqt : PayloadsOf(layout, 0xDB))
      for (std::size_t at = 0; at + 65 <= dqt.size(); at += 65) {
        EXPECT_EQ(dqt[at] >> 4, 0) << "8-bit table entries";
        // The low four bits of the leading byte number the table, and 64 one-byte entries follow,
        // which makes the step of 65.
        auto& table = tables[dqt[at] & 15u];
        // Stored entries are in zigzag order while the expected tables are in natural order. The
        // third stored entry (k = 2) belongs at position 8, the start of the second row.
        for (std::size_t k = 0; k < 64; ++k) table[kZigzag[k]] = dqt[at + 1 + k];
      }
    // This count comes before the lookups below because operator[] would quietly add an all-zero
    // table for a missing number.
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0], luminance);
    EXPECT_EQ(tables[1], chrominance);

    const auto frames = PayloadsOf(layout, 0xC0);
    ASSERT_EQ(frames.size(), 1u) << "one baseline frame";
    const Bytes sof = frames.front();
    // Six fixed bytes and three bytes for each of the three components make 15. Height is stored
    // before width.
    ASSERT_EQ(sof.size(), 15u);
    EXPECT_EQ(sof[0], 8);
    EXPECT_EQ(BigEndian16(sof, 1), f.Height);
    EXPECT_EQ(BigEndian16(sof, 3), f.Width);
    EXPECT_EQ(sof[5], 3);
    // Each row is component id, sampling factors and quantisation table number. 0x22 against 0x11
    // means the two colour components have half the resolution of the first in both directions.
    const std::array<std::array<unsigned, 3>, 3> components = {{{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}}};
    for (std::size_t c = 0; c < 3; ++c)
      for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(sof[6 + 3 * c + i], components[c][i]) << "component " << c;
    // These markers announce other coding processes, such as progressive, lossless or arithmetic
    // coding, and 0xDD sets a restart interval.
    for (const unsigned other : {0xC1u, 0xC2u, 0xC3u, 0xC9u, 0xCAu, 0xDDu})
      EXPECT_TRUE(PayloadsOf(layout, std::uint8_t(other)).empty()) << "marker " << other;

    std::map<unsigned, std::array<unsigned, 16>> huffman;
    for (Bytes dht : PayloadsOf(layout, 0xC4))
      for (std::size_t at = 0; at + 17 <= dht.size();) {
        auto& bits = huffman[dht[at]];
        unsigned values = 0;
        // Stores each count and sums them in one step, since the sum tells how many symbol bytes
        // follow. Table 0x00 has 12 symbols, so the next table starts 17 + 12 = 29 bytes on. The
        // symbols themselves are skipped, not compared.
        for (std::size_t i = 0; i < 16; ++i) values += bits[i] = dht[at + 1 + i];
        at += 17 + values;
      }
    EXPECT_EQ(huffman, kStandardHuffmanBits);

    const Bytes scan = PayloadsOf(layout, 0xDA).front();
    ASSERT_EQ(scan.size(), 10u);
    EXPECT_EQ(scan[0], 3);
    EXPECT_EQ(scan[7], 0);   // spectral selection 0..63: the one sequential scan
    EXPECT_EQ(scan[8], 63);
    EXPECT_EQ(scan[9], 0);
    // The entropy-coded data holds no restart markers and ends the file.
    for (std::size_t i = 0; i + 1 < layout.Scan.size() - 2; ++i)
      if (layout.Scan[i] == 0xFF) {
        // A 0xFF data byte is stored with a zero after it, so any other follower would be a
        // marker. The loop stops short of the closing EOI marker, which is checked separately.
        EXPECT_EQ(layout.Scan[i + 1], 0x00) << "marker inside the scan at " << i;
      }
    EXPECT_EQ(BigEndian16(layout.Scan, layout.Scan.size() - 2), 0xFFD9u);
  }
}

// The signature takes 6 bytes and the logical screen descriptor 7. With 256 three-byte colours,
// the first block after the table starts at 781.
constexpr std::size_t kGifTable = 13;
constexpr std::size_t kGifAfterTable = kGifTable + 3 * 256;

// Past a run of data sub-blocks, up to and including the zero terminator.
std::size_t SkipSubBlocks(Bytes file, std::size_t at) {
  while (at < file.size() && file[at] != 0) at += 1 + file[at];
  // The position stands on the zero terminator here, so one more byte passes it. If the data runs
  // out first, the result lies beyond the file and the callers' assertions on position catch it.
  return at + 1;
}

TEST(StoredFiles, WatchGifLayout) {
  const Bytes file = StoredFileOf("Image2").Bytes;
  ASSERT_GT(file.size(), kGifAfterTable + 30);
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + 6, reinterpret_cast<const std::uint8_t*>("GIF89a")));
  EXPECT_EQ(LittleEndian16(file, 6), 112u);
  EXPECT_EQ(LittleEndian16(file, 8), 150u);
  // The mask picks the global table flag and the three size bits, where 7 means 2^(7+1) = 256
  // entries. The remaining bits are left unchecked.
  EXPECT_EQ(file[10] & 0x87, 0x87) << "a global table of 256 entries";
  for (const std::size_t entry : {254u, 255u})
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(file[kGifTable + 3 * entry + c], 0) << "entry " << entry;

  // The flags byte 0x05 is disposal 1 shifted left by two, plus the transparency bit. The delay
  // counts hundredths of a second, so 10 is a tenth of a second.
  const std::vector<std::uint8_t> control = {0x21, 0xF9, 4, 0x05, 10, 0, 254, 0};
  EXPECT_TRUE(std::equal(control.begin(), control.end(), file.begin() + kGifAfterTable))
      << "disposal 1, no user input, transparent, delay 10, index 254";

  const std::size_t image = kGifAfterTable + control.size();
  const std::vector<std::uint8_t> descriptor = {0x2C, 0, 0, 0, 0, 112, 0, 150, 0, 0x00, 8};
  EXPECT_TRUE(std::equal(descriptor.begin(), descriptor.end(), file.begin() + image))
      << "at 0,0, 112x150, no local table, not interlaced, LZW minimum code size 8";

  // The descriptor above already includes the code size byte, so skipping starts on the length
  // byte of the first data sub-block.
  const std::size_t comment = SkipSubBlocks(file, image + descriptor.size());
  ASSERT_LT(comment + 3, file.size());
  EXPECT_EQ(file[comment], 0x21);
  EXPECT_EQ(file[comment + 1], 0xFE);
  const std::size_t trailer = SkipSubBlocks(file, comment + 2);
  ASSERT_EQ(trailer + 1, file.size());
  EXPECT_EQ(file[trailer], 0x3B);
}

// Serves giflib from memory. UserData points to the caller's span, which shrinks from the front
// with each read and so must outlive the open file. Near the end it returns fewer bytes than
// asked, and 0 once nothing is left.
int ReadMemory(GifFileType* gif, GifByteType* buffer, int length) {
  auto* rest = static_cast<Bytes*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(std::size_t(length), rest->size());
  std::copy_n(rest->begin(), n, buffer);
  *rest = rest->subspan(n);
  return int(n);
}

TEST(StoredFiles, WatchUsesEntry255ForTheSurroundAndNoOtherBlack) {
  Bytes rest = StoredFileOf("Image2").Bytes;
  int error = 0;
  const auto close = [](GifFileType* g) { DGifCloseFile(g, nullptr); };
  // The deleter closes the file also when an assertion leaves the test early.
  std::unique_ptr<GifFileType, decltype(close)> gif(DGifOpen(&rest, ReadMemory, &error), close);
  ASSERT_TRUE(gif);
  ASSERT_EQ(DGifSlurp(gif.get()), GIF_OK);
  ASSERT_EQ(gif->ImageCount, 1);
  const SavedImage& image = gif->SavedImages[0];
  const GifColorType* table = gif->SColorMap->Colors;
  std::array<bool, 256> used{};
  for (int i = 0; i < 112 * 150; ++i) used[image.RasterBits[i]] = true;
  EXPECT_FALSE(used[254]) << "the transparent index itself";
  EXPECT_TRUE(used[255]);
  // Entries 254 and 255 are left out because both are black by design; only colours the picture
  // really uses are tested.
  for (std::size_t i = 0; i < 254; ++i)
    if (used[i]) {
      EXPECT_FALSE(table[i].Red == 0 && table[i].Green == 0 && table[i].Blue == 0) << "entry " << i;
    }
  // The left and right columns are all surround.
  for (int y = 0; y < 150; ++y) {
    EXPECT_EQ(image.RasterBits[y * 112], 255);
    EXPECT_EQ(image.RasterBits[y * 112 + 111], 255);
  }
}

TEST(StoredFiles, IconIsOne48PixelImageWithItsMask) {
  const Bytes icon = StoredIcon();
  constexpr std::size_t kColourRows = 48 * 48 * 3;
  constexpr std::size_t kMaskRowSize = 8;  // 48 bits padded to 4 bytes
  // The 6-byte icon header and one 16-byte directory entry come before the image.
  constexpr std::size_t kImage = 22;
  // The sum is 22 + 40 + 6912 + 384 = 7358 bytes. Colour rows need no padding, as 48 * 3 = 144 is
  // already a multiple of 4.
  ASSERT_EQ(icon.size(), kImage + 40 + kColourRows + 48 * kMaskRowSize);
  const std::vector<unsigned> directory = {0, 1, 1};
  for (std::size_t i = 0; i < directory.size(); ++i) EXPECT_EQ(LittleEndian16(icon, 2 * i), directory[i]);
  EXPECT_EQ(icon[6], 48);
  EXPECT_EQ(icon[7], 48);
  EXPECT_EQ(icon[8], 0);  // no colour table
  EXPECT_EQ(LittleEndian16(icon, 10), 1u);
  EXPECT_EQ(LittleEndian16(icon, 12), 24u);
  EXPECT_EQ(LittleEndian32(icon, 14), icon.size() - kImage);
  EXPECT_EQ(LittleEndian32(icon, 18), kImage);

  EXPECT_EQ(LittleEndian32(icon, kImage), 40u);
  EXPECT_EQ(LittleEndian32(icon, kImage + 4), 48u);
  EXPECT_EQ(LittleEndian32(icon, kImage + 8), 96u) << "colour rows and mask rows";
  EXPECT_EQ(LittleEndian16(icon, kImage + 12), 1u);
  EXPECT_EQ(LittleEndian16(icon, kImage + 14), 24u);
  EXPECT_EQ(LittleEndian32(icon, kImage + 16), 0u);

  // Both rows bottom-up. Masked pixels are black in the colour rows; some of either kind.
  const std::size_t colours = kImage + 40;
  const std::size_t mask = colours + kColourRows;
  int transparent = 0;
  for (std::size_t row = 0; row < 48; ++row)
    for (std::size_t x = 0; x < 48; ++x) {
      // The highest bit is the leftmost pixel: x = 10 reads byte 1 of the row with the bit 0x20.
      const bool masked = icon[mask + row * kMaskRowSize + x / 8] & (0x80u >> (x % 8));
      const std::size_t pixel = colours + (row * 48 + x) * 3;
      if (masked) {
        EXPECT_EQ(icon[pixel] | icon[pixel + 1] | icon[pixel + 2], 0);
      }
      transparent += masked;
    }
  // Between 576 and 2073 of the 2304 pixels must be transparent, which catches an empty, full or
  // inverted mask without fixing the exact shape.
  EXPECT_GT(transparent, 48 * 48 / 4);
  EXPECT_LT(transparent, 48 * 48 * 9 / 10);
  for (std::size_t row = 0; row < 48; ++row)
    for (std::size_t pad = 6; pad < kMaskRowSize; ++pad) EXPECT_EQ(icon[mask + row * kMaskRowSize + pad], 0);
}

}  // namespace
