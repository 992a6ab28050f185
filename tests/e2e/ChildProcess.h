#pragma once
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A process that the harness starts and always ends. It receives SIGKILL when the harness
// dies (so a crashed or timed-out test leaves nothing running), and the destructor kills and
// reaps it if it still runs.
class ChildProcess {
 public:
  struct Options {
    std::vector<std::string> Arguments;  // [0] is the program; without a '/' it is looked up in PATH
    // Set on top of the harness's own environment; an empty value removes the variable.
    std::map<std::string, std::string> Environment;
    std::string OutputFile;  // receives stdout and stderr; empty: /dev/null
    int InheritedFd = -1;    // a descriptor the child keeps open (Xvfb's -displayfd)
  };

  explicit ChildProcess(const Options& options);  // throws std::runtime_error
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  // The status as waitpid gives it, once the process has ended within `timeout`.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  void Kill();

 private:
  void Reap(bool block);

  pid_t pid_ = -1;
  std::optional<int> status_;
};

// A "kB" field of /proc/PID/status (VmRSS, VmHWM ...); -1 when the process or field is missing.
long StatusKilobytes(pid_t pid, const std::string& field);

// "exit code 0", "killed by signal 9": for test messages.
std::string DescribeStatus(std::optional<int> status);
