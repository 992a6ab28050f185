#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// A cursor over a picture file that never reads past its end: every read says whether the
// bytes were there, so a decoder can name the field that the file cut short.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Position() const { return position_; }
  std::size_t Remaining() const { return bytes_.size() - position_; }

  // The next `count` bytes, or an empty span (and no move) when fewer are left.
  std::span<const std::uint8_t> Take(std::size_t count) {
    if (count > Remaining()) return {};
    const auto taken = bytes_.subspan(position_, count);
    position_ += count;
    return taken;
  }

  // Up to `count` bytes, fewer at the end of the file.
  std::span<const std::uint8_t> TakeSome(std::size_t count) {
    return Take(count < Remaining() ? count : Remaining());
  }

  // Little-endian fields; false when the file ends inside the field.
  bool ReadU16(std::uint16_t& value) { return ReadLittleEndian(value); }
  bool ReadU32(std::uint32_t& value) { return ReadLittleEndian(value); }

 private:
  template <typename T>
  bool ReadLittleEndian(T& value) {
    const auto field = Take(sizeof(T));
    if (field.empty()) return false;
    value = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) value = static_cast<T>((value << 8) | field[i]);
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};
