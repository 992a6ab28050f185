/*
 * Starts a program with fork and execve and follows it until its exit status is collected. The
 * constructor prepares the path, arguments, environment and output file before forking. After
 * that, Running, WaitForExit and Kill all go through Reap, which stores the result of waitpid in
 * status_; once that is set, the process is neither waited for nor signalled again.
 */
#include "tests/e2e/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// execve does not search PATH, so the lookup is done here, before the fork. An empty PATH entry
// leaves the bare name, which means the current directory.
std::string FindInPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  const char* path = std::getenv("PATH");
  std::istringstream directories(path ? path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');) {
    const auto candidate = std::filesystem::path(directory) / program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  throw std::runtime_error(program + " is not in PATH");
}

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals != std::string_view::npos) merged[std::string(text.substr(0, equals))] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : changes) {
    if (value.empty())
      merged.erase(name);
    else
      merged[name] = value;
  }
  std::vector<std::string> result;
  for (const auto& [name, value] : merged) result.push_back(name + "=" + value);
  return result;
}

// The pointers refer into the strings, so the vector passed in must outlive the result and stay
// unchanged. The closing null is what execve requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (auto& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const Options& options) {
  // Everything the child needs is prepared here: between fork and exec only
  // async-signal-safe calls are allowed.
  const std::string file = FindInPath(options.Arguments.at(0));
  std::vector<std::string> arguments = options.Arguments;
  std::vector<std::string> environment = MergedEnvironment(options.Environment);
  const std::vector<char*> argv = Pointers(arguments);
  const std::vector<char*> envp = Pointers(environment);
  const std::string output = options.OutputFile.empty() ? "/dev/null" : options.OutputFile;
  const int outputFd = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (outputFd < 0) throw std::runtime_error("cannot open " + output + ": " + std::strerror(errno));
  const pid_t harness = getpid();

  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after prctl; a changed parent means the
    // harness died before it.
    if (getppid() != harness) _exit(127);
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(outputFd, STDOUT_FILENO);
    dup2(outputFd, STDERR_FILENO);
    // Clears close-on-exec, so the descriptor survives execve. The dup2 copies above need no such
    // step, as dup2 does not carry the flag over.
    if (options.InheritedFd >= 0) fcntl(options.InheritedFd, F_SETFD, 0);
    execve(file.c_str(), argv.data(), envp.data());
    // Reached only if execve failed; _exit skips the exit handlers and stream buffers inherited
    // from the harness.
    _exit(127);
  }
  // Saved first, because close may overwrite errno.
  const int forkError = errno;
  close(outputFd);
  if (pid_ < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(forkError));
}

ChildProcess::~ChildProcess() { Kill(); }

void ChildProcess::Reap(bool block) {
  // A collected pid may be reused by the system, so it must not be waited for again.
  if (status_ || pid_ <= 0) return;
  int status = 0;
  pid_t reaped;
  do {
    reaped = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  if (reaped == pid_) status_ = status;
}

bool ChildProcess::Running() {
  Reap(false);
  return !status_;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Running comes first, so even a zero timeout checks the process once.
  while (Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return status_;
}

void ChildProcess::Kill() {
  // Collects a process that has already ended, so that the signal goes only to a pid still held by
  // the child.
  if (!Running()) return;
  kill(pid_, SIGKILL);
  Reap(true);
}

long StatusKilobytes(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  // For "VmRSS:   1234 kB" the text after the colon is parsed; stol skips the blanks and stops
  // before the unit, giving 1234.
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  return -1;
}

std::string DescribeStatus(std::optional<int> status) {
  if (!status) return "still running";
  if (WIFEXITED(*status)) return "exit code " + std::to_string(WEXITSTATUS(*status));
  if (WIFSIGNALED(*status)) return "killed by signal " + std::to_string(WTERMSIG(*status));
  return "status " + std::to_string(*status);
}
