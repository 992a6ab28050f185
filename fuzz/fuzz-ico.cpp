/*
 * Hands each fuzzer input, even an empty one, straight to DecodeIco and drops any result.
 */
#include "fuzz/FuzzInput.h"
#include "platform/pictures/Decoders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return DecodeOrRefuse([&] { DecodeIco("fuzz", {data, size}); });
}
