/*
 * Starts a private Xvfb as a child process and connects to it as an X client. The constructor
 * gives the child the write end of a pipe, blocks until the display number comes back through it,
 * and builds from it the name that Xlib connects by. A failure on the way throws, so a finished
 * object holds an open connection.
 */
#include "tests/e2e/XServer.h"

#include <X11/Xatom.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);

// Xvfb writes the display number it took, then a newline, once it accepts connections.
std::string ReadDisplayNumber(int fd, const ChildProcess& server) {
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  std::string number;
  // A read may bring only part of the line: "10" and then "2\n" make 102.
  while (number.empty() || number.back() != '\n') {
    // Worked out anew each round, so partial reads and interrupted polls share one 20-second
    // limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) throw std::runtime_error("Xvfb (pid " + std::to_string(server.Pid()) + ") did not start");
    pollfd wait{fd, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    char buffer[16];
    const ssize_t got = ready > 0 ? read(fd, buffer, sizeof buffer) : 0;
    if (got <= 0) throw std::runtime_error("Xvfb ended before it took a display");
    number.append(buffer, static_cast<std::size_t>(got));
  }
  number.pop_back();
  return number;
}

// Xlib's default handler ends the process on any protocol error. The harness asks about
// windows that may vanish under it (the program exiting), so it takes errors as answers.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XServer::XServer(ScreenSize size) : size_(size) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string screen = std::to_string(size.Width) + "x" + std::to_string(size.Height) + "x" + std::to_string(size.Depth);
  try {
    process_ = std::make_unique<ChildProcess>(ChildProcess::Options{
        .Arguments = {"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen, "-dpi", "96",
                      "-nolisten", "tcp", "-noreset"},
        .Environment = {},
        .OutputFile = {},
        .InheritedFd = pipeFds[1]});
    // With a write end still open here, the read would never see end of file if Xvfb died. The -1
    // keeps the catch block from closing it twice.
    close(pipeFds[1]);
    pipeFds[1] = -1;
    name_ = ":" + ReadDisplayNumber(pipeFds[0], *process_);
  } catch (...) {
    for (const int fd : pipeFds)
      if (fd >= 0) close(fd);
    throw;
  }
  close(pipeFds[0]);

  XSetErrorHandler(IgnoreError);
  display_ = XOpenDisplay(name_.c_str());
  if (!display_) throw std::runtime_error("cannot connect to Xvfb on " + name_);
}

XServer::~XServer() {
  // The connection closes before the server ends, since Xlib by default exits the process when a
  // connection in use breaks.
  if (display_) XCloseDisplay(display_);
  process_.reset();
}

void XServer::SetXftDpi(int dpi) {
  const std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  // Waits until the server has handled the change, so a program started next finds it.
  XSync(display_, False);
}
