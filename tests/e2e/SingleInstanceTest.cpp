#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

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

  std::string runtime_;
};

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
