#pragma once
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

// A file that could not be written: its path and why.
class WriteError : public std::runtime_error {
 public:
  WriteError(std::string path, std::string reason)
      : std::runtime_error(path + ": " + reason), Path(std::move(path)), Reason(std::move(reason)) {}
  std::string Path;
  std::string Reason;
};

// Writes `bytes` to the file at `path` (UTF-8) completely or not at all: into a temporary file
// beside it, which takes the file's name only once it is whole; on any failure the temporary
// file goes and a file already at `path` stays as it was. "-" is the standard output.
void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);
