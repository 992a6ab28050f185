#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/pictures/PictureError.h"

// A decoder may refuse the input, and nothing else: any other exception, crash or sanitizer
// report is a finding. Every input goes to the decoder whatever size it claims; the decoders
// bound their own memory, and the fuzzer's memory limit (.ci/run) turns a lapse into a finding.
template <typename Decode>
int DecodeOrRefuse(Decode&& decode) {
  try {
    decode();
  } catch (const PictureError&) {
  }
  return 0;
}
