#include <X11/Xatom.h>

#include <optional>

#include "tests/e2e/ProgramTest.h"

namespace {

// The program under a real window manager, which draws a frame around the window.
class WindowManagerTest : public ProgramTest {
 protected:
  void SetUp() override {
    server_.emplace();
    Display* display = server_->Connection();
    manager_.emplace(ChildProcess::Options{.Arguments = {"openbox", "--sm-disable"},
                                           .Environment = {{"DISPLAY", server_->Name()}},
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
        << "openbox did not start";
    program_.emplace(*server_, ProgramWindow::Options{.Program = {}, .Environment = {}, .Arguments = {}});
  }
  void TearDown() override {
    ProgramTest::TearDown();
    manager_.reset();
  }

  std::optional<ChildProcess> manager_;
};

// The frame, not only the client area, stands in the middle of the 1280x1024 screen, and
// the window appears there at once.
TEST_F(WindowManagerTest, TheFrameIsCentredFromTheStart) {
  const TRect first = Program().Geometry();
  const auto extents = Program().LongProperty("_NET_FRAME_EXTENTS", "CARDINAL");
  ASSERT_EQ(extents.size(), 4u) << "the window manager drew no frame";
  const long left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
  ASSERT_GT(top, 0) << "a frame without a title bar";
  // Openbox's frame is 1, 1, 20, 1: frame at ((1280 - 942) / 2, (1024 - 590) / 2) = (169, 217).
  const long frameLeft = (1280 - (940 + left + right)) / 2, frameTop = (1024 - (569 + top + bottom)) / 2;
  std::this_thread::sleep_for(300ms);
  const TRect settled = Program().Geometry();
  EXPECT_EQ(settled.Left - left, frameLeft);
  EXPECT_EQ(settled.Top - top, frameTop);
  EXPECT_EQ(first, settled) << "the window moved after it was shown";
}

}  // namespace
