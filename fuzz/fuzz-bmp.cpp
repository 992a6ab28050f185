#include "fuzz/FuzzInput.h"
#include "pictures/Decoders.h"

// A BMP is refused unless every row it declares is in the input, so no size limit is needed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return DecodeOrRefuse([&] { DecodeBmp("fuzz", {data, size}); });
}
