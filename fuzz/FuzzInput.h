#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "pictures/PictureError.h"

// A decoder may refuse the input, and nothing else: any other exception, crash or sanitizer
// report is a finding.
template <typename Decode>
int DecodeOrRefuse(Decode&& decode) {
  try {
    decode();
  } catch (const PictureError&) {
  }
  return 0;
}

// A picture that declares more pixels than this is skipped before it is decoded: the
// decoders accept up to 16384 a side, and allocating gigabytes for a few bytes of fuzz input
// would only slow the search down.
inline constexpr std::uint64_t kMaxFuzzPixels = std::uint64_t{1} << 22;

inline bool Small(std::uint64_t width, std::uint64_t height) {
  return width * height <= kMaxFuzzPixels;
}
