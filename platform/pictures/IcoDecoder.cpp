/*
 * Turns the first directory entry of an icon file into top-down 32-bit pixels. One reader walks
 * the directory to find the image offset, and a second, starting at that offset, walks the info
 * header, the colour rows and the mask rows. Each read moves its reader on, so the reads must stay
 * in the order of the stored fields. Every mismatch or shortfall leaves by a PictureError, and the
 * pixel vector is allocated only once the size and the data have been checked.
 */
#include <string>

#include "platform/pictures/ByteReader.h"
#include "platform/pictures/Decoders.h"
#include "platform/pictures/PictureError.h"
#include "platform/pictures/PixelLimit.h"

namespace {

constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::uint32_t kInfoBytes = 40;

[[noreturn]] void Refuse(std::string_view picture, const std::string& fault) {
  throw PictureError(std::string(picture), fault);
}

std::uint32_t Read32(std::string_view picture, ByteReader& reader, const char* field) {
  std::uint32_t value = 0;
  if (!reader.ReadU32(value)) Refuse(picture, std::string("truncated: the file ends in the ") + field);
  return value;
}

std::uint16_t Read16(std::string_view picture, ByteReader& reader, const char* field) {
  std::uint16_t value = 0;
  if (!reader.ReadU16(value)) Refuse(picture, std::string("truncated: the file ends in the ") + field);
  return value;
}

void Require(std::string_view picture, const char* field, std::uint32_t value, std::uint32_t wanted) {
  if (value != wanted)
    Refuse(picture, "unsupported " + std::string(field) + " " + std::to_string(value) + " (only " +
                        std::to_string(wanted) + " is read)");
}

}  // namespace

DecodedIcon DecodeIco(std::string_view picture, std::span<const std::uint8_t> file) {
  ByteReader reader(file);
  Require(picture, "reserved word", Read16(picture, reader, "directory"), 0);
  Require(picture, "resource type", Read16(picture, reader, "directory"), 1);
  if (Read16(picture, reader, "directory") == 0) Refuse(picture, "the directory lists no image");
  const auto entry = reader.Take(kEntryBytes);
  if (entry.empty()) Refuse(picture, "truncated: the file ends in the first directory entry");
  // Little-endian, counted from the start of the file. The last byte is widened first because
  // shifting a value of 0x80 or more by 24 would not fit a signed int.
  const std::uint32_t offset = entry[12] | entry[13] << 8 | entry[14] << 16 | std::uint32_t{entry[15]} << 24;
  // Keeps the image clear of the directory and its first entry (22 bytes), and keeps the subspan
  // below within the file.
  if (offset < kDirectoryBytes + kEntryBytes || offset >= file.size())
    Refuse(picture, "the image offset " + std::to_string(offset) + " lies outside the file");

  ByteReader image(file.subspan(offset));
  Require(picture, "info header size", Read32(picture, image, "info header"), kInfoBytes);
  // Read as signed, so a top-down (negative) height or a huge width fails the range check below.
  const auto width = static_cast<std::int32_t>(Read32(picture, image, "info header"));
  const auto doubleHeight = static_cast<std::int32_t>(Read32(picture, image, "info header"));
  Require(picture, "plane count", Read16(picture, image, "info header"), 1);
  Require(picture, "bits per pixel", Read16(picture, image, "info header"), 24);
  Require(picture, "compression", Read32(picture, image, "info header"), 0);
  // The six fields read so far take 20 bytes; the other 20 are skipped unread.
  if (image.Take(kInfoBytes - 20).empty()) Refuse(picture, "truncated: the file ends in the info header");
  // The height counts the colour rows and the mask rows.
  if (width <= 0 || width > kMaxPictureSide || doubleHeight <= 0 || doubleHeight % 2 != 0 ||
      doubleHeight / 2 > kMaxPictureSide)
    Refuse(picture, "size " + std::to_string(width) + "x" + std::to_string(doubleHeight) + "/2 outside 1.." +
                        std::to_string(kMaxPictureSide));
  const int height = doubleHeight / 2;
  CheckPixelCount(picture, width, height);

  // Rows are padded to 4 bytes: width 5 gives 15 colour bytes, stored as 16.
  const std::size_t colourRow = (std::size_t(width) * 3 + 3) & ~std::size_t{3};
  // One bit a pixel, padded to 32 bits: width 33 takes 8 bytes.
  const std::size_t maskRow = ((std::size_t(width) + 31) / 32) * 4;
  const auto colours = image.Take(colourRow * std::size_t(height));
  const auto mask = image.Take(maskRow * std::size_t(height));
  if (colours.empty() || mask.empty()) Refuse(picture, "truncated pixel data or mask");

  DecodedIcon icon{width, height, std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height))};
  // Both parts are stored bottom-up; a set mask bit leaves its pixel out.
  for (int y = 0; y < height; ++y) {
    const std::size_t row = std::size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const auto* bgr = colours.data() + row * colourRow + std::size_t(x) * 3;
      // The leftmost pixel is the highest bit: x = 10 tests 0x20 in byte 1.
      const bool out = mask[row * maskRow + std::size_t(x) / 8] & (0x80u >> (x % 8));
      icon.Pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
          out ? 0u : 0xFF000000u | std::uint32_t{bgr[2]} << 16 | std::uint32_t{bgr[1]} << 8 | bgr[0];
    }
  }
  return icon;
}
