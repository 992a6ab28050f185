#include "fuzz/FuzzInput.h"
#include "pictures/Decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  return DecodeOrRefuse([&] {
    const TSize declared = ReadJpegSize("fuzz", file);
    if (Small(std::uint64_t(declared.Width), std::uint64_t(declared.Height)))
      DecodeJpeg("fuzz", file);
  });
}
