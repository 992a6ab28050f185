#include "fuzz/FuzzInput.h"
#include "pictures/Decoders.h"

// The logical screen, whose size the picture takes, follows the six-byte signature.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= 10 && !Small(data[6] | data[7] << 8, data[8] | data[9] << 8)) return 0;
  return DecodeOrRefuse([&] { DecodeGif("fuzz", {data, size}); });
}
