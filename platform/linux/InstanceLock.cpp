#include "platform/linux/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// The copy that holds the lock binds its socket just after taking the lock: a start that
// comes in between waits for it this long.
constexpr auto kBindWait = std::chrono::seconds(2);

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
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool Knock(const std::string& path) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return false;
  const auto deadline = std::chrono::steady_clock::now() + kBindWait;
  do {
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    if (answered) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return false;
}

}  // namespace

TInstanceLock::TInstanceLock(const std::string& directory, std::string_view name) {
  if (directory.empty() || name.empty()) return;
  const std::string base = directory + "/" + std::string(name);
  lock_ = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (lock_ < 0) return;
  if (flock(lock_, LOCK_EX | LOCK_NB) == 0) {
    outcome_ = TOutcome::First;
    socket_ = Listen(base + ".socket");
    return;
  }
  const bool held = errno == EWOULDBLOCK;
  close(lock_);
  lock_ = -1;
  // The copy that holds the lock runs, whether or not it answers the knock.
  if (held) {
    Knock(base + ".socket");
    outcome_ = TOutcome::Knocked;
  }
}

TInstanceLock::~TInstanceLock() {
  if (socket_ >= 0) close(socket_);
  if (lock_ >= 0) close(lock_);
}

bool TInstanceLock::TakeKnocks() {
  bool knocked = false;
  for (int fd; socket_ >= 0 && (fd = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
    close(fd);
    knocked = true;
  }
  return knocked;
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
