/*
 * Decodes one form of BMP, uncompressed 24-bit with a 54-byte header, into a TBitmap and refuses
 * other files with a message that names the fault. DecodeBmp checks the signature, the header
 * fields, the sides and pixel count and the data length, in that order, and creates the bitmap
 * only after them. One ByteReader serves header and pixels, so the rows begin where ReadHeader
 * stopped.
 */
#include <array>
#include <string>

#include "platform/pictures/ByteReader.h"
#include "platform/pictures/Decoders.h"
#include "platform/pictures/PictureError.h"
#include "platform/pictures/PixelLimit.h"

namespace {

// The 14-byte file header and the 40-byte information header, field by field in file order.
enum Field {
  Signature,
  FileSize,
  Reserved1,
  Reserved2,
  PixelOffset,
  InfoSize,
  Width,
  Height,
  Planes,
  BitCount,
  Compression,
  ImageSize,
  XResolution,
  YResolution,
  ColoursUsed,
  ColoursImportant,
  kFieldCount
};

struct FieldLayout {
  const char* Name;
  std::size_t Bytes;
};

// Indexed by Field, so the order must match the enum; the sizes add up to kHeaderBytes.
constexpr std::array<FieldLayout, kFieldCount> kLayout = {{
    {"signature", 2},
    {"file size", 4},
    {"reserved word", 2},
    {"reserved word", 2},
    {"pixel data offset", 4},
    {"info header size", 4},
    {"width", 4},
    {"height", 4},
    {"plane count", 2},
    {"bits per pixel", 2},
    {"compression", 4},
    {"image size", 4},
    {"horizontal resolution", 4},
    {"vertical resolution", 4},
    {"colours used", 4},
    {"important colours", 4},
}};

// The fields that pin the file to the one form the program stores.
struct Requirement {
  Field Of;
  std::uint32_t Value;
};
// The row code relies on these: pixels follow the header directly, with three bytes each and no
// palette.
constexpr std::array<Requirement, 6> kRequired = {{
    {PixelOffset, 54},
    {InfoSize, 40},
    {Planes, 1},
    {BitCount, 24},
    {Compression, 0},
    {ColoursUsed, 0},
}};

constexpr std::uint32_t kBmSignature = 'B' | ('M' << 8);
constexpr std::size_t kHeaderBytes = 54;

[[noreturn]] void Refuse(std::string_view picture, const std::string& fault) {
  throw PictureError(std::string(picture), fault);
}

std::array<std::uint32_t, kFieldCount> ReadHeader(std::string_view picture, ByteReader& reader) {
  std::array<std::uint32_t, kFieldCount> values{};
  for (std::size_t i = 0; i < kFieldCount; ++i) {
    bool read = false;
    if (kLayout[i].Bytes == 2) {
      std::uint16_t value = 0;
      read = reader.ReadU16(value);
      values[i] = value;
    } else {
      read = reader.ReadU32(values[i]);
    }
    // A failed read does not move the reader, so the position is the start of the cut field: a
    // 20-byte file ends in the width at byte 18.
    if (!read)
      Refuse(picture, "truncated header: the file ends in the " + std::string(kLayout[i].Name) +
                          " at byte " + std::to_string(reader.Position()));
  }
  return values;
}

// Width and height are signed in the file; a negative height would mean top-down rows.
int CheckSide(std::string_view picture, const char* name, std::uint32_t field) {
  // Read as signed, so 0xFFFFFFFF is reported as -1.
  const auto side = static_cast<std::int32_t>(field);
  if (side <= 0 || side > kMaxPictureSide)
    Refuse(picture, std::string(name) + " " + std::to_string(side) + " outside 1.." +
                        std::to_string(kMaxPictureSide));
  return side;
}

}  // namespace

TBitmap DecodeBmp(std::string_view picture, std::span<const std::uint8_t> file) {
  ByteReader reader(file);
  // Tested before the header, so that a short file of another kind is not called truncated; under
  // two bytes, ReadHeader reports the signature as cut.
  if (file.size() >= 2 && (std::uint32_t{file[0]} | std::uint32_t{file[1]} << 8) != kBmSignature)
    Refuse(picture, "not a BMP file: it does not start with \"BM\"");
  const auto header = ReadHeader(picture, reader);
  for (const auto& required : kRequired)
    if (header[required.Of] != required.Value)
      Refuse(picture, "unsupported " + std::string(kLayout[required.Of].Name) + " " +
                          std::to_string(header[required.Of]) + " (only " +
                          std::to_string(required.Value) + " is read)");
  const int width = CheckSide(picture, "width", header[Width]);
  const int height = CheckSide(picture, "height", header[Height]);
  CheckPixelCount(picture, width, height);

  // Rows are padded to a multiple of four bytes: width 5 needs 15 and takes 16.
  const std::size_t rowBytes = (std::size_t(width) * 3 + 3) & ~std::size_t{3};
  // The subtraction cannot wrap, since ReadHeader has already taken 54 bytes. For 2 by 2 pixels a
  // row takes 8 bytes, so 12 bytes of data hold one whole row and row 2 is reported.
  const std::size_t wholeRows = (file.size() - kHeaderBytes) / rowBytes;
  if (wholeRows < std::size_t(height))
    Refuse(picture, "truncated pixel data: row " + std::to_string(wholeRows + 1) + " of " +
                        std::to_string(height));

  TBitmap bitmap(width, height);
  // Rows are stored bottom-up, each pixel as blue, green, red.
  for (int y = height - 1; y >= 0; --y) {
    // Never empty, because the length check above covers every row.
    const auto row = reader.Take(rowBytes);
    TColor* out = bitmap.MutableScanLine(y);
    for (int x = 0; x < width; ++x) {
      const auto* bgr = row.data() + std::size_t(x) * 3;
      out[x] = RGBColor(bgr[2], bgr[1], bgr[0]);
    }
  }
  return bitmap;
}
