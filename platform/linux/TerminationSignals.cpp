/*
 * Carries a termination signal out of its handler as one byte in a non-blocking pipe.
 */
#include "platform/linux/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <initializer_list>

namespace {

int writeEnd = -1;

void Note(int signal) {
  // write may change errno, which the interrupted code may be about to read.
  const int saved = errno;
  const char number = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = write(writeEnd, &number, 1);
  errno = saved;
}

}  // namespace

int WatchTerminationSignals() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  // Set before a handler is installed, because Note writes to it.
  writeEnd = fds[1];
  struct sigaction action {};
  action.sa_handler = Note;
  action.sa_flags = SA_RESTART | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  return fds[0];
}

bool TakeTerminationSignals(int fd) {
  bool came = false;
  char buffer[16];
  // Empties the pipe, so several signals count as one.
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) came = true;
  return came;
}
