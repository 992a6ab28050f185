#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/e2e/ProgramTest.h"

namespace {

// Each test has a runtime directory of its own, as a desktop session gives every user one.
class SingleInstanceTest : public ProgramTest {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "uniform-motion-runtime-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    runtime_ = pattern;
  }
  void TearDown() override {
    ProgramTest::TearDown();
    std::filesystem::remove_all(runtime_);
  }
  std::map<std::string, std::string> Session() const { return {{"XDG_RUNTIME_DIR", runtime_}}; }
  std::string Base() { return runtime_ + "/uniform-motion-x11-" + Server().Name(); }
  static std::string Read(const std::string& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  std::string runtime_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_F(SingleInstanceTest, ASecondStartBringsTheRunningWindowToTheFrontAndEnds) {
  Start({}, Session());
  ASSERT_TRUE(WaitForFirstFrame());
  Display* display = Server().Connection();
  const TRect place = Program().Geometry();
  const TPoint middle{place.Left + place.Width() / 2, place.Top + place.Height() / 2};
  // Another window over the program's, as the teacher's other windows would be.
  const Window cover = XCreateSimpleWindow(display, DefaultRootWindow(display), place.Left, place.Top,
                                           static_cast<unsigned>(place.Width()), static_cast<unsigned>(place.Height()),
                                           0, 0, 0xFF0000);
  XMapRaised(display, cover);
  XSync(display, False);
  const auto covered = [&] { return CaptureScreen(display, Bounds(middle.X, middle.Y, 1, 1)).Pixel(0, 0) == 0xFFFF0000u; };
  ASSERT_TRUE(WaitUntil(covered, 3s));

  const std::string log = (std::filesystem::path(runtime_) / "second.log").string();
  ChildProcess second(LaunchOptions(Server(), {.Program = {}, .Environment = Session(), .Arguments = {}}, log));
  const auto status = second.WaitForExit(10s);
  std::ifstream printed(log);
  EXPECT_EQ(DescribeStatus(status), "exit code 0") << std::string(std::istreambuf_iterator<char>(printed), {});
  EXPECT_TRUE(WaitUntil([&] { return !covered(); }, 3s)) << "the running window stays under the other one";
  EXPECT_TRUE(Program().Running());
  XDestroyWindow(display, cover);
  XSync(display, False);
}

// Double-clicks on a copy that is stopped (SIGSTOP) or hung: every later start gives up
// within the knock's limit of 2 s with one line, more of them than a small backlog holds.
TEST_F(SingleInstanceTest, LaterStartsEndWithinTheLimitWhenTheFirstCopyIsStopped) {
  Start({}, Session());
  ASSERT_TRUE(WaitForFirstFrame());
  ASSERT_EQ(kill(Program().Pid(), SIGSTOP), 0);
  std::vector<std::unique_ptr<ChildProcess>> later;
  for (int start = 0; start < 12; ++start)
    later.push_back(std::make_unique<ChildProcess>(LaunchOptions(
        Server(), {.Program = {}, .Environment = Session(), .Arguments = {}}, runtime_ + "/later" + std::to_string(start) + ".log")));
  for (int start = 0; start < 12; ++start) {
    const auto status = later[static_cast<std::size_t>(start)]->WaitForExit(6s);
    EXPECT_TRUE(status) << "start " << start << " is still waiting";
    EXPECT_EQ(Lines(Read(runtime_ + "/later" + std::to_string(start) + ".log")),
              std::vector<std::string>{"uniform-motion: the copy already running on this display did not answer "
                                       "within 2 s (stopped or busy?)"})
        << "start " << start;
  }
  ASSERT_EQ(kill(Program().Pid(), SIGCONT), 0);
  EXPECT_TRUE(Program().Running());
}

// A termination signal ends the program as its close box would, through the loop's end and
// FormDestroy (exit code 0, where the signal's default would kill it); so does the close
// box itself. Either way the lock file and the socket go.
TEST_F(SingleInstanceTest, TheLockAndTheSocketGoWithTheProgramAtCloseAndAtEachSignal) {
  for (const int signal : {0, SIGTERM, SIGINT, SIGHUP}) {
    const std::string what = signal ? strsignal(signal) : "the close box";
    Start({}, Session());
    ASSERT_TRUE(WaitForFirstFrame()) << what;
    ASSERT_TRUE(std::filesystem::exists(Base() + ".lock")) << what;
    ASSERT_TRUE(std::filesystem::is_socket(Base() + ".socket")) << what;
    EXPECT_EQ(std::filesystem::status(Base() + ".socket").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    if (signal)
      ASSERT_EQ(kill(Program().Pid(), signal), 0);
    else
      Program().RequestClose();
    EXPECT_EQ(DescribeStatus(Program().WaitForExit(10s)), "exit code 0") << what << "\n" << Program().Log();
    EXPECT_FALSE(std::filesystem::exists(Base() + ".lock")) << what;
    EXPECT_FALSE(std::filesystem::exists(Base() + ".socket")) << what;
  }
}

// su and startx without a login manager leave XDG_RUNTIME_DIR unset: the lock goes to a
// private directory of the user's, with one line saying so and no warning of the toolkit's,
// and a second start still finds the first.
TEST_F(SingleInstanceTest, WithoutARuntimeDirectoryAPrivateOneStandsInAndOneCopyRuns) {
  const std::map<std::string, std::string> bare{{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", runtime_}};
  Start({}, bare);
  ASSERT_TRUE(WaitForFirstFrame());
  const std::string fallback = runtime_ + "/uniform-motion-" + std::to_string(getuid());
  EXPECT_EQ(std::filesystem::status(fallback).permissions(), std::filesystem::perms::owner_all);
  EXPECT_TRUE(std::filesystem::exists(fallback + "/uniform-motion-x11-" + Server().Name() + ".lock"));

  const std::string log = runtime_ + "/second.log";
  ChildProcess second(LaunchOptions(Server(), {.Program = {}, .Environment = bare, .Arguments = {}}, log));
  EXPECT_EQ(DescribeStatus(second.WaitForExit(10s)), "exit code 0");
  const std::vector<std::string> warning{"uniform-motion: XDG_RUNTIME_DIR is not set; using " + fallback};
  EXPECT_EQ(Lines(Read(log)), warning);
  Program().RequestClose();
  EXPECT_EQ(DescribeStatus(Program().WaitForExit(10s)), "exit code 0");
  EXPECT_EQ(Lines(Program().Log()), warning) << "the first copy printed more than the one line";
}

// Where not even a private directory can be had, the program runs without the lock and
// says why in one line, and the toolkit adds no warning of its own.
TEST_F(SingleInstanceTest, WhereNoPrivateDirectoryCanBeHadTheProgramRunsAndSaysWhyOnce) {
  const std::string fallback = runtime_ + "/uniform-motion-" + std::to_string(getuid());
  std::ofstream(fallback) << "not a directory";
  Start({}, {{"XDG_RUNTIME_DIR", ""}, {"TMPDIR", runtime_}});
  ASSERT_TRUE(WaitForFirstFrame());
  Program().RequestClose();
  EXPECT_EQ(DescribeStatus(Program().WaitForExit(10s)), "exit code 0");
  EXPECT_EQ(Lines(Program().Log()),
            std::vector<std::string>{"uniform-motion: XDG_RUNTIME_DIR is not set and " + fallback +
                                     " cannot stand in for it (it is not a directory); running without the "
                                     "single-instance lock"});
}

// A run that crashed leaves its lock file and its socket behind, with nobody on either.
TEST_F(SingleInstanceTest, AStaleLockDoesNotBlockAStart) {
  server_.emplace();
  const std::string base = runtime_ + "/uniform-motion-x11-" + server_->Name();
  std::ofstream(base + ".lock") << "";
  const int dead = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, (base + ".socket").c_str());
  ASSERT_EQ(bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(dead);
  EXPECT_NO_THROW(program_.emplace(*server_, ProgramWindow::Options{.Program = {}, .Environment = Session(), .Arguments = {}}));
}

}  // namespace
