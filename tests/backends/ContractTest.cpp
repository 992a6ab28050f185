// The contract of Native.h, one test per clause, run over every backend (Driver.h); a clause
// the backend does not list (Backend::Meets) is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/widgets/Native.h"
#include "tests/backends/Driver.h"

namespace {

using native::Clause;

native::Backend& B() { return driver::Backend(); }

bool Meets(Clause clause) {
  const std::span<const Clause> meets = B().Meets();
  return std::find(meets.begin(), meets.end(), clause) != meets.end();
}

// GTEST_SKIP returns from the function it stands in, so this belongs in the body of the test
// itself, and it comes first there, before a window or timer is made.
#define REQUIRE_CLAUSE(clause) \
  if (!Meets(clause)) GTEST_SKIP() << "the backend does not list " #clause

class Counter final : public native::TimerEvents {
 public:
  std::function<void()> Each;

 protected:
  void OnTick() override {
    if (Each) Each();
  }
};

// Differs from the codes the tests quit with (0, 3 and 7), so comparing the code tells a real Quit
// from a run that timed out.
constexpr int kGaveUp = -1;

// Runs the loop with `first` posted, until a test's Quit, or kGaveUp after `rounds` rounds of a
// 10 ms timer (the headless backend, which has no clock, ticks it once a round).
int RunLoop(const std::function<void()>& first, int rounds = 300) {
  // By default the loop gives up after 300 ticks of 10 ms, about three seconds. Callers that only
  // need the loop to turn pass a small count and ignore kGaveUp, which is their normal end. The
  // counter is declared before its timer, so the timer is destroyed first.
  Counter watch;
  int ticks = 0;
  watch.Each = [&ticks, rounds] {
    if (++ticks == rounds) B().Quit(kGaveUp);
  };
  const auto watchdog = B().MakeTimer(watch);
  EXPECT_TRUE(watchdog->Start(10));
  if (first) B().Post(first);
  const std::optional<int> code = B().Run();
  return code.value_or(kGaveUp);
}

class Recorder final : public native::WindowEvents {
 public:
  // Set by Shown after MakeWindow, which needs this recorder first; OnPaint dereferences it, so it
  // must be set before the window is shown.
  native::NativeWindow* Window = nullptr;
  TColor Colour = RGBColor(200, 30, 40);
  std::vector<TRect> Paints;
  bool InTask = false;
  bool PaintedInsideTask = false;

 protected:
  void OnPaint(const TRect& area) override {
    Paints.push_back(area);
    PaintedInsideTask = PaintedInsideTask || InTask;
    // Whole rows, as the core's surface has them, with the area some way into each and words
    // of another colour around it: a backend that reads outside the area shows them.
    const int stride = area.Right + 7;
    // An area of {20, 10, 40, 30} gives a stride of 47 and 20 rows, 940 pixels in all; columns 20
    // to 39 of each row get Colour and the rest stay black.
    std::vector<TColor> pixels(static_cast<std::size_t>(stride * area.Height()), RGBColor(0, 0, 0));
    for (int y = 0; y < area.Height(); ++y)
      std::fill_n(pixels.begin() + y * stride + area.Left, area.Width(), Colour);
    Window->Present(area, pixels.data() + area.Left, stride);
  }
  void OnCloseRequested() override {}
  void OnKey(const native::KeyEvent&) override {}
  void OnResized(TSize) override {}
  void OnContextClicked(TPoint) override {}
  void OnMenuChosen(int) override {}
  void OnSavePathChosen(std::string_view) override {}
};

struct Shown {
  // Declared before Window because MakeWindow takes it in the initializer list, and so that it is
  // destroyed after the window that reports to it.
  Recorder Events;
  std::unique_ptr<native::NativeWindow> Window;

  explicit Shown(TSize client) : Window(B().MakeWindow(Events)) {
    Events.Window = Window.get();
    Window->SetFrame({.Sizeable = false, .SystemMenu = true, .Minimize = false, .Maximize = false});
    Window->SetClientSize(client);
    Window->Move({100, 100});
    Window->Show();
    Window->Update({0, 0, client.Width, client.Height});
    RunLoop(nullptr, 20);  // the first paints come and go
  }
};

// Tests each pixel of r, with Right and Bottom excluded, against all the paints together, so a
// backend may merge requests into one large paint or split them into several. An r without pixels
// counts as covered.
bool Covers(const std::vector<TRect>& paints, const TRect& r) {
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x)
      if (std::none_of(paints.begin(), paints.end(), [&](const TRect& p) { return p.Contains(TPoint{x, y}); }))
        return false;
  return true;
}

TEST(Contract, PostRunsTheTaskFromTheLoopAfterTheRunningReportInOrder) {
  REQUIRE_CLAUSE(Clause::PostRunsAfterTheReport);
  std::vector<std::string> order;
  // The second task reads this when it runs: if Post ran tasks at once it would still be true, and
  // the order would show "second, inside the first".
  bool inFirst = false;
  const int code = RunLoop([&] {
    inFirst = true;
    B().Post([&] { order.push_back(inFirst ? "second, inside the first" : "second"); });
    B().Post([&] {
      order.push_back("third");
      B().Quit(3);
    });
    order.push_back("first");
    inFirst = false;
  });
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
  EXPECT_EQ(code, 3);
}

TEST(Contract, QuitEndsRunWithItsCode) {
  REQUIRE_CLAUSE(Clause::QuitEndsRun);
  EXPECT_EQ(RunLoop([] { B().Quit(7); }), 7);
}

TEST(Contract, AStartedTimerTicksFromTheLoop) {
  REQUIRE_CLAUSE(Clause::TimerTicks);
  Counter events;
  int ticks = 0;
  events.Each = [&ticks] {
    // If the third tick never comes, RunLoop's own timer ends the run with kGaveUp and the
    // expectation on 0 fails.
    if (++ticks == 3) B().Quit(0);
  };
  const auto timer = B().MakeTimer(events);
  ASSERT_TRUE(timer->Start(10));
  EXPECT_EQ(ticks, 0) << "a tick came from inside Start";
  EXPECT_EQ(RunLoop(nullptr), 0) << "the timer did not tick three times";
}

TEST(Contract, NoTickAfterStopNotEvenOneAlreadyDue) {
  REQUIRE_CLAUSE(Clause::StopDropsQueuedTicks);
  Counter events;
  bool stopped = false;
  int ticksAfterStop = 0;
  events.Each = [&] { ticksAfterStop += stopped ? 1 : 0; };
  const auto timer = B().MakeTimer(events);
  ASSERT_TRUE(timer->Start(5));
  RunLoop([&] {
    // A busy report: intervals go by and a tick falls due before Stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // With a 5 ms interval, about eight ticks' time has passed in the 40 ms sleep. One that was
    // queued and not dropped would arrive after this task returns, when stopped is already true,
    // and the remaining rounds give it time to do so.
    timer->Stop();
    stopped = true;
  }, 10);
  EXPECT_EQ(ticksAfterStop, 0);
}

TEST(Contract, UpdatesMadeInAReportArePaintedFromTheLoopAfterIt) {
  REQUIRE_CLAUSE(Clause::UpdateIsOnePaint);
  Shown shown({60, 40});
  Recorder& events = shown.Events;
  events.Paints.clear();
  const TRect first{2, 3, 12, 13};
  const TRect second{30, 20, 50, 35};
  RunLoop([&] {
    events.InTask = true;
    shown.Window->Update(first);
    shown.Window->Update(second);
    events.InTask = false;
  }, 20);
  EXPECT_FALSE(events.PaintedInsideTask) << "Update painted at once";
  EXPECT_TRUE(Covers(events.Paints, first));
  EXPECT_TRUE(Covers(events.Paints, second));
}

// A request that holds an earlier one, one held by an earlier one, and one that only
// overlaps: every pixel of each is painted.
TEST(Contract, UpdatesThatHoldOrOverlapOneAnotherAreAllPainted) {
  REQUIRE_CLAUSE(Clause::UpdateIsOnePaint);
  Shown shown({60, 40});
  Recorder& events = shown.Events;
  events.Paints.clear();
  // The second holds the first, the third lies inside both the second and the first, the fourth
  // shares only columns 25 to 29 and rows 20 to 29 with the second, and the last is a single pixel
  // apart from the rest.
  const TRect asked[] = {{2, 3, 12, 13}, {0, 0, 30, 30}, {5, 5, 8, 8}, {25, 20, 50, 35}, {40, 2, 41, 3}};
  RunLoop([&] {
    events.InTask = true;
    for (const TRect& r : asked) shown.Window->Update(r);
    events.InTask = false;
  }, 20);
  EXPECT_FALSE(events.PaintedInsideTask) << "Update painted at once";
  for (const TRect& r : asked) EXPECT_TRUE(Covers(events.Paints, r)) << r.Left << "," << r.Top;
}

TEST(Contract, WhatIsPresentedInsideAPaintIsShown) {
  REQUIRE_CLAUSE(Clause::PresentShows);
  Shown shown({60, 40});
  EXPECT_EQ(driver::ShownAt(*shown.Window, 30, 20), RGBColor(200, 30, 40));
  shown.Events.Colour = RGBColor(10, 160, 90);
  RunLoop([&] { shown.Window->Update({20, 10, 40, 30}); }, 20);
  // The middle of the updated area, its first pixel and its last one: {20, 10, 40, 30} ends at
  // column 39 and row 29, so a paint cut short at either corner shows the old colour.
  for (const TPoint at : {TPoint{30, 20}, TPoint{20, 10}, TPoint{39, 29}})
    EXPECT_EQ(driver::ShownAt(*shown.Window, at.X, at.Y), RGBColor(10, 160, 90)) << at.X << "," << at.Y;
}

TEST(Contract, TheScreenHasRoomAndItsFreeAreaLiesInsideIt) {
  REQUIRE_CLAUSE(Clause::ScreenAreas);
  const TRect screen = B().ScreenArea();
  const TRect available = B().AvailableArea();
  EXPECT_GE(screen.Width(), 640);
  EXPECT_GE(screen.Height(), 480);
  EXPECT_FALSE(available.IsEmpty());
  EXPECT_TRUE(screen.Contains(available));
}

class ButtonRecorder final : public native::ButtonEvents {
 public:
  int Clicks = 0;
  std::vector<native::KeyEvent> Keys;

 protected:
  void OnClicked() override { ++Clicks; }
  void OnKey(const native::KeyEvent& key) override { Keys.push_back(key); }
  void OnFocusGained() override {}
};

TEST(Contract, AButtonReportsSpaceAndDoesNotClickOnItsOwn) {
  REQUIRE_CLAUSE(Clause::ButtonsReport);
  Shown shown({120, 60});
  ButtonRecorder events;
  const auto button = shown.Window->MakeButton(events);
  button->Place({10, 10, 85, 35});
  button->SetCaption("Пуск");
  button->SetVisible(true);
  button->SetFocus();
  RunLoop(nullptr, 10);
  driver::PressSpace(*button);
  RunLoop(nullptr, 10);
  ASSERT_EQ(events.Keys.size(), 2u);
  EXPECT_EQ(events.Keys[0].Which, native::Key::Space);
  EXPECT_TRUE(events.Keys[0].Down);
  EXPECT_FALSE(events.Keys[1].Down);
  EXPECT_EQ(events.Clicks, 0) << "the button clicked itself on Space";
}

}  // namespace
