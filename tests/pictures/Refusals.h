#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>

#include "platform/pictures/PictureError.h"
#include "tests/pictures/Fixtures.h"

// The message of the PictureError that `decode` throws; empty when it throws none.
template <typename Decode>
std::string RefusalOf(Decode&& decode) {
  try {
    decode();
  } catch (const PictureError& error) {
    return error.what();
  }
  return {};
}

// One way to spoil a good file, and what the decoder must then say.
struct Spoiling {
  const char* Name;
  std::function<void(Bytes&)> Spoil;
  const char* Fault;
};

// Every spoilt copy of `valid` is refused with a message that names the picture and the fault.
template <typename Decode>
void ExpectEachRefused(const Bytes& valid, std::span<const Spoiling> spoilings,
                       const std::string& picture, Decode&& decode) {
  EXPECT_EQ(RefusalOf([&] { decode(picture, valid); }), "");
  for (const Spoiling& spoiling : spoilings) {
    Bytes file = valid;
    spoiling.Spoil(file);
    EXPECT_THAT(RefusalOf([&] { decode(picture, file); }),
                ::testing::AllOf(::testing::StartsWith(picture + ": "),
                                 ::testing::HasSubstr(spoiling.Fault)))
        << spoiling.Name;
  }
}
