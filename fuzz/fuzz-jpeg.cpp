#include "fuzz/FuzzInput.h"
#include "platform/pictures/Decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  return DecodeOrRefuse([&] {
    ReadJpegSize("fuzz", file);
    DecodeJpeg("fuzz", file);
  });
}
