/*
 * Writes a byte buffer either straight to standard output or, for a named file, into a ".part"
 * sibling that is then renamed onto the target. Failed writes and renames leave as WriteError,
 * which carries the path and a readable reason.
 */
#include "app/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

std::string Reason(int error) { return error ? std::strerror(error) : "the file could not be written"; }

}  // namespace

void WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path == "-") {
    // A full count from fwrite only means that stdio took the bytes; the flush shows whether they
    // went out.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
      throw WriteError("the standard output", Reason(errno));
    return;
  }
  if (path.empty()) throw WriteError(path, "no file name");
  const std::filesystem::path target = PathOf(path);
  std::filesystem::path temporary = target;
  temporary += ".part";
  // Cleared so that an old error is not reported; if it stays 0, Reason gives its general text.
  errno = 0;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw WriteError(path, Reason(errno));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing pushes out the last buffered bytes, so a full disk may show only here, and the
    // stream is tested afterwards.
    out.close();
    if (!out) {
      // Saved first, because the removal below may overwrite errno.
      const int error = errno;
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      throw WriteError(path, Reason(error));
    }
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, target, renamed);
  if (renamed) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw WriteError(path, renamed.message());
  }
}
