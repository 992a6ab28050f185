#include "fuzz/FuzzInput.h"
#include "platform/pictures/Decoders.h"

// The header alone, as the program reads it before it decodes: far more inputs a second reach
// the markers before the first scan.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return DecodeOrRefuse([&] { ReadJpegSize("fuzz", {data, size}); });
}
