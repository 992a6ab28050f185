// The lesson's keys on the real program: stepping while stopped, slow motion, the graphs
// window and the context menu.
#include <X11/keysym.h>

#include "app/stored/StoredPictures.h"
#include "tests/e2e/HeadlessScene.h"
#include "tests/e2e/ProgramTest.h"
#include "tests/e2e/TickPace.h"

namespace {

using LessonTest = ProgramTest;

const std::vector<RenderedTick>& Cycle() {
  static const std::vector<RenderedTick> cycle = RenderCycle();
  return cycle;
}

// Stopped by Space on the focused "Стоп", Right five times runs five ticks on, Left twice takes
// two back and Home shows the cycle's first frame: each time the scene is the headless
// rendering of that tick, and the faces its digit.
TEST_F(LessonTest, StepsOnBackAndToTheStartWhileStopped) {
  ASSERT_TRUE(WaitForFirstFrame());
  Program().MovePointer(kBareWindow);
  const TBitmap running = Program().Capture(kStopButton);
  Program().PressKey(XK_space);
  ASSERT_TRUE(WaitForChange(kStopButton, running)) << "the button still says \"Стоп\"";
  const auto stopped = MatchingTick(Cycle(), Settled(kScene));
  ASSERT_TRUE(stopped) << "the scene shows no frame of the cycle";
  ASSERT_LT(*stopped + 5, kCycleTicks) << "stopped too late in the cycle to step on five ticks";

  const auto showsTick = [&](int tick) {
    return WaitUntil([&] { return SamePixels(Program().Capture(kScene), Cycle()[tick].Frame); }, 5s) &&
           SamePixels(Settled(kLeftDigit), Cycle()[tick].Digit) && SamePixels(Settled(kRightDigit), Cycle()[tick].Digit);
  };
  for (int step = 1; step <= 5; ++step) {
    Program().PressKey(XK_Right);
    EXPECT_TRUE(showsTick(*stopped + step)) << "Right number " << step << " from tick " << *stopped;
  }
  for (int step = 1; step <= 2; ++step) {
    Program().PressKey(XK_Left);
    EXPECT_TRUE(showsTick(*stopped + 5 - step)) << "Left number " << step << " from tick " << *stopped + 5;
  }
  EXPECT_EQ(ShownTickOf(Cycle(), [&] { return Program().Capture(kScene); }), *stopped + 3);
  Program().PressKey(XK_Home);
  EXPECT_TRUE(showsTick(0)) << "Home";
  // The first second's digit, the stored picture of the stopwatch's 1.
  EXPECT_TRUE(SamePixels(Settled(kLeftDigit), LoadStoredPicture("t1", true).Bitmap())) << "Home: the left face";
  EXPECT_TRUE(SamePixels(Settled(kScene), Cycle()[0].Frame)) << "Home: the scene moved on while stopped";
}

// S slows the ticks to every 240 ms from every 60: the ticks the scene runs through in the same
// time, measured at both speeds in the same run, come to about a quarter.
TEST_F(LessonTest, SlowMotionRunsAboutAQuarterOfTheTicks) {
  ASSERT_TRUE(WaitForFirstFrame());
  const auto ticksPerSecond = [&] { return TicksPerSecond(Cycle(), [&] { return Program().Capture(kScene); }); };
  const double normal = ticksPerSecond();
  Program().PressKey(XK_s);
  std::this_thread::sleep_for(300ms);  // lets the tick due at the old pace pass
  const double slow = ticksPerSecond();
  ASSERT_GT(normal, 0) << "the scene showed no frame of the cycle";
  ASSERT_GT(slow, 0) << "the scene stood still in slow motion";
  const double ratio = normal / slow;
  EXPECT_GT(ratio, 2.5) << normal << " ticks a second at normal speed, " << slow << " slowed";
  EXPECT_LT(ratio, 6.0) << normal << " ticks a second at normal speed, " << slow << " slowed";

  Program().PressKey(XK_s);
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(ticksPerSecond(), 2.5 * slow) << "S again did not restore the normal speed";
}

// G opens a second top-level window captioned "График движения" and G again closes it, the
// program running on.
TEST_F(LessonTest, GOpensAndClosesTheGraphsWindow) {
  ASSERT_TRUE(WaitForFirstFrame());
  Display* display = Server().Connection();
  EXPECT_FALSE(ShowsWindowCaptioned(display, "График движения"));
  Program().PressKey(XK_g);
  EXPECT_TRUE(WaitUntil([&] { return ShowsWindowCaptioned(display, "График движения"); }, 10s))
      << "no window captioned \"График движения\"";
  Program().Focus();
  Program().PressKey(XK_g);
  EXPECT_TRUE(WaitUntil([&] { return !ShowsWindowCaptioned(display, "График движения"); }, 10s)) << "G again left it open";
  EXPECT_TRUE(Program().Running());
}

// A right click on the scene opens a popup menu: a new override-redirect window over it.
TEST_F(LessonTest, ARightClickOpensTheMenu) {
  ASSERT_TRUE(WaitForFirstFrame());
  Display* display = Server().Connection();
  const std::vector<Window> before = ShownPopups(display);
  Program().Click(Centre(kScene), Button3);
  EXPECT_TRUE(NewPopupAppears(display, before, 10s)) << "no popup window appeared";
}

}  // namespace
