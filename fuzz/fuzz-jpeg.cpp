#include "fuzz/FuzzInput.h"
#include "platform/pictures/Decoders.h"

// The program reads a JPEG's size from its header first and decodes it later: a file that
// decodes must have a header that reads, of the size decoded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  TSize decoded;
  try {
    const TBitmap bitmap = DecodeJpeg("fuzz", file);
    decoded = {bitmap.Width(), bitmap.Height()};
  } catch (const PictureError&) {
    return 0;
  }
  // Outside the handler: a refusal here is a finding too.
  if (ReadJpegSize("fuzz", file) != decoded) __builtin_trap();
  return 0;
}
