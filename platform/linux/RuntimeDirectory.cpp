#include "platform/linux/RuntimeDirectory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

bool Absolute(const char* path) { return path && path[0] == '/'; }

// Empty when the directory at `path` is one this user alone may use, made if it is missing;
// else why not.
std::string Private(const std::string& path, uid_t user) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
  // Opened without following a link, so that what is looked at is what stands at the path.
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOTDIR || errno == ELOOP ? "it is not a directory" : std::strerror(errno);
  struct stat status;
  std::string problem;
  if (fstat(fd, &status) != 0)
    problem = std::strerror(errno);
  else if (status.st_uid != user)
    problem = "it belongs to another user";
  else if ((status.st_mode & 077) != 0 && fchmod(fd, 0700) != 0)
    problem = "others may use it";
  close(fd);
  return problem;
}

}  // namespace

TRuntimeDirectory FindRuntimeDirectory(const std::string& program, const char* runtime, const char* temporary,
                                       uid_t user) {
  if (Absolute(runtime)) return {runtime, {}};
  const std::string fallback =
      std::string(Absolute(temporary) ? temporary : "/tmp") + "/" + program + "-" + std::to_string(user);
  const std::string problem = Private(fallback, user);
  if (!problem.empty())
    return {{}, program + ": XDG_RUNTIME_DIR is not set and " + fallback + " cannot stand in for it (" + problem +
                    "); running without the single-instance lock"};
  return {fallback, program + ": XDG_RUNTIME_DIR is not set; using " + fallback};
}

TRuntimeDirectory ProcessRuntimeDirectory(const std::string& program) {
  return FindRuntimeDirectory(program, std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), getuid());
}
