#include <X11/Xatom.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "tests/e2e/HeadlessScene.h"
#include "tests/e2e/ProgramTest.h"

namespace {

struct Manager {
  const char* Name;
  std::vector<std::string> Command;
};
// xfwm4 reads its settings from xfconfd, which it reaches on a session bus of its own, and
// which keeps them in the test's own configuration directory.
const Manager kManagers[] = {
    {"Openbox", {"openbox", "--sm-disable"}},
    {"Xfwm4", {"dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"}},
};
void PrintTo(const Manager& manager, std::ostream* out) { *out << manager.Name; }

// The program under a real window manager, which draws a frame around the window.
class WindowManagerTest : public ProgramTest, public ::testing::WithParamInterface<Manager> {
 protected:
  void SetUp() override { StartOn({}); }
  void StartOn(ScreenSize screen) {
    program_.reset();
    StopManager();
    server_.emplace(screen);
    Display* display = server_->Connection();
    if (configuration_.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "uniform-motion-wm-XXXXXX").string();
      ASSERT_TRUE(mkdtemp(pattern.data()));
      configuration_ = pattern;
    }
    manager_.emplace(ChildProcess::Options{.Arguments = GetParam().Command,
                                           .Environment = {{"DISPLAY", server_->Name()}, {"XDG_CONFIG_HOME", configuration_}},
                                           .OutputFile = {},
                                           .InheritedFd = -1});
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    ASSERT_TRUE(WaitUntil(
        [&] {
          Atom type = None;
          int format = 0;
          unsigned long items = 0, after = 0;
          unsigned char* data = nullptr;
          XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                             &items, &after, &data);
          if (data) XFree(data);
          return items == 1;
        },
        10s))
        << GetParam().Name << " did not start";
    program_.emplace(*server_, ProgramWindow::Options{.Program = {}, .Environment = {}, .Arguments = {}});
  }
  // The manager ends with its display, and the bus xfwm4 runs on goes with it.
  void TearDown() override {
    ProgramTest::TearDown();
    StopManager();
    RemoveConfiguration();
  }
  // xfconfd, which the bus started for xfwm4, may still be saving its settings there for a
  // moment after the bus has gone.
  void RemoveConfiguration() {
    if (configuration_.empty()) return;
    std::error_code error;
    for (int attempt = 0; attempt < 50; ++attempt) {
      std::filesystem::remove_all(configuration_, error);
      if (!error) return;
      std::this_thread::sleep_for(100ms);
    }
    ADD_FAILURE() << "cannot remove " << configuration_ << ": " << error.message();
  }
  void StopManager() {
    server_.reset();
    if (manager_) manager_->WaitForExit(5s);
    manager_.reset();
  }

  std::optional<ChildProcess> manager_;
  std::string configuration_;
};

// The frame, not only the client area, stands in the middle of the 1280x1024 screen, and
// the window appears there at once.
TEST_P(WindowManagerTest, TheFrameIsCentredFromTheStart) {
  const TRect first = Program().Geometry();
  const auto extents = Program().LongProperty("_NET_FRAME_EXTENTS", "CARDINAL");
  ASSERT_EQ(extents.size(), 4u) << "the window manager drew no frame";
  const long left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
  ASSERT_GT(top, 0) << "a frame without a title bar";
  // Openbox's frame is 1, 1, 20, 1: frame at ((1280 - 942) / 2, (1024 - 590) / 2) = (169, 217).
  if (std::string(GetParam().Name) == "Openbox") {
    EXPECT_EQ(first.Left, 169 + 1);
    EXPECT_EQ(first.Top, 217 + 20);
  }
  const long frameLeft = (1280 - (940 + left + right)) / 2, frameTop = (1024 - (569 + top + bottom)) / 2;
  std::this_thread::sleep_for(300ms);
  const TRect settled = Program().Geometry();
  EXPECT_EQ(settled.Left - left, frameLeft);
  EXPECT_EQ(settled.Top - top, frameTop);
  EXPECT_EQ(first, settled) << "the window moved after it was shown";
}

// A fullscreen request from outside (a pager, wmctrl) that the window manager honours even
// for a window of fixed size (xfwm4 does): the window leaves the state and takes its own
// size again, and keeps it when the request is taken back.
TEST_P(WindowManagerTest, AFixedWindowKeepsItsSizeThroughFullscreen) {
  ASSERT_TRUE(WaitForFirstFrame());
  const auto ownSize = [&] {
    const TRect now = Program().Geometry();
    return now.Width() == 940 && now.Height() == 569;
  };
  ASSERT_TRUE(ownSize());
  Program().AskWindowManagerForState("_NET_WM_STATE_FULLSCREEN", true);
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(WaitUntil(ownSize, 3s)) << "fullscreen: " << Program().Geometry().Width() << "x"
                                      << Program().Geometry().Height();
  Program().AskWindowManagerForState("_NET_WM_STATE_FULLSCREEN", false);
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(WaitUntil(ownSize, 3s)) << "after fullscreen: " << Program().Geometry().Width() << "x"
                                      << Program().Geometry().Height();
  const TRect place = Program().Geometry();
  EXPECT_GE(place.Left, 0);
  EXPECT_GE(place.Top, 0);
  EXPECT_LE(place.Right, 1280);
  EXPECT_LE(place.Bottom, 1024);
  const TBitmap before = Program().Capture(kScene);
  EXPECT_TRUE(WaitForChange(kScene, before)) << "the scene stands still";
}

// On a projector's 800x600 the window is shrunk so that the frame too stands inside the screen.
TEST_P(WindowManagerTest, OnASmallScreenTheFrameStandsInsideIt) {
  ASSERT_NO_FATAL_FAILURE(StartOn({800, 600}));
  std::this_thread::sleep_for(300ms);
  const TRect client = Program().Geometry();
  const auto extents = Program().LongProperty("_NET_FRAME_EXTENTS", "CARDINAL");
  ASSERT_EQ(extents.size(), 4u) << "the window manager drew no frame";
  EXPECT_GE(client.Left - extents[0], 0);
  EXPECT_GE(client.Top - extents[2], 0);
  EXPECT_LE(client.Right + extents[1], 800);
  EXPECT_LE(client.Bottom + extents[3], 600);
  EXPECT_LT(client.Width(), 940);
}

INSTANTIATE_TEST_SUITE_P(Managers, WindowManagerTest, ::testing::ValuesIn(kManagers),
                         [](const auto& manager) { return std::string(manager.param.Name); });

}  // namespace
