#pragma once
#include <cstdint>
#include <span>
#include <string_view>

// A file compiled into the program (see cmake/Embed.cmake).
struct EmbeddedFile {
  std::string_view Name;
  std::span<const std::uint8_t> Bytes;
};
