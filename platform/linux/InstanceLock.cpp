#include "platform/linux/InstanceLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

bool SocketAddress(const std::string& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

int Listen(const std::string& path) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return -1;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  // Whatever stands at the path was left by a copy that no longer runs: this one holds the lock.
  unlink(path.c_str());
  // The file that bind makes takes the socket's own mode, less the umask: only the user knocks.
  // The backlog holds every start that comes while the loop is busy, or the copy is stopped.
  if (fchmod(fd, 0600) != 0 ||
      bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, SOMAXCONN) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// True when the copy that holds the lock answered before the deadline. The copy binds its
// socket just after taking the lock, so a start that comes in between tries again; a full
// backlog is tried again too. Nothing here blocks past the deadline.
bool Knock(const std::string& path, Clock::time_point deadline) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return false;
  for (;;) {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      pollfd answer{fd, POLLIN, 0};
      int ready;
      while ((ready = poll(&answer, 1, MillisecondsUntil(deadline))) < 0 && errno == EINTR) {
      }
      close(fd);
      return ready > 0;
    }
    close(fd);
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::min(std::chrono::milliseconds(20), std::chrono::milliseconds(MillisecondsUntil(deadline))));
  }
}

}  // namespace

TInstanceLock::TInstanceLock(const std::string& directory, std::string_view name, std::chrono::milliseconds knockLimit) {
  if (directory.empty() || name.empty()) return;
  base_ = directory + "/" + std::string(name);
  const auto deadline = Clock::now() + knockLimit;
  if (TakeLock(base_ + ".lock")) {
    outcome_ = TOutcome::First;
    socket_ = Listen(base_ + ".socket");
    return;
  }
  // The copy that holds the lock runs, whether or not it answers the knock.
  if (outcome_ == TOutcome::Knocked)
    outcome_ = Knock(base_ + ".socket", deadline) ? TOutcome::Knocked : TOutcome::Unanswered;
}

// A copy that ends removes the lock file while it still holds the lock; a start that opened
// the file just before then takes a lock on a file that is no longer there, and so looks
// again whether the lock it holds is the one at the path.
bool TInstanceLock::TakeLock(const std::string& path) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK) outcome_ = TOutcome::Knocked;
      close(fd);
      return false;
    }
    struct stat held, named;
    if (fstat(fd, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      lock_ = fd;
      return true;
    }
    close(fd);
  }
  return false;
}

TInstanceLock::~TInstanceLock() {
  if (socket_ >= 0) {
    unlink((base_ + ".socket").c_str());
    close(socket_);
  }
  if (lock_ >= 0) {
    unlink((base_ + ".lock").c_str());
    close(lock_);
  }
}

bool TInstanceLock::TakeKnocks() {
  bool knocked = false;
  for (int fd; socket_ >= 0 && (fd = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
    // The answer fits any socket buffer; a start that has given up already is not waited for.
    const char answer = '\n';
    [[maybe_unused]] const ssize_t sent = send(fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    close(fd);
    knocked = true;
  }
  return knocked;
}

TInstanceLock& HoldInstanceLockUntilExit(const std::string& directory, std::string_view name) {
  // A static of this function is destroyed by the exit that ends the process, std::exit
  // included, after everything made later is gone.
  static TInstanceLock held(directory, name);
  return held;
}

std::string InstanceName(std::string_view program, std::string_view platform, std::string_view display) {
  std::string kind;
  if (platform == "xcb") {
    kind = "x11";
    // ":0.0" is screen 0 of display :0, the same display as ":0".
    if (const auto colon = display.rfind(':'); colon != std::string_view::npos)
      if (const auto dot = display.find('.', colon); dot != std::string_view::npos) display = display.substr(0, dot);
  } else if (platform.starts_with("wayland")) {
    kind = "wayland";
    if (display.empty()) display = "wayland-0";
  } else {
    return {};
  }
  std::string name = std::string(program) + "-" + kind + "-" + std::string(display);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '_') c = '_';
  return name;
}
