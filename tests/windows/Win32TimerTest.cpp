// The Win32 backend's timer: its ticks come through the message loop only, one waiting at
// most, and none after Stop or after the timer has gone, even one already posted.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/widgets/win32/Win32Native.h"

namespace {

using namespace std::chrono_literals;

class CountingEvents final : public native::TimerEvents {
 public:
  int Ticks = 0;

 protected:
  void OnTick() override { ++Ticks; }
};

// What the backend's timers share, with the message sink they post to, on this thread; no
// display is needed for it.
win32::Shared& Shared() {
  static win32::Shared shared;
  if (!shared.Sink) win32::MakeSink(shared, L"win32-backend-tests messages");
  return shared;
}

// What the loop would dispatch now.
void DispatchPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

TEST(Win32Timer, TicksOnlyThroughTheLoopAndDropsWhatItMissed) {
  CountingEvents events;
  const auto timer = win32::MakeTimer(Shared(), events);
  ASSERT_TRUE(timer->Start(5));
  std::this_thread::sleep_for(60ms);  // a busy loop: a dozen intervals go by
  EXPECT_EQ(events.Ticks, 0) << "a tick came from outside the loop";
  DispatchPending();
  EXPECT_EQ(events.Ticks, 1) << "the intervals missed while the loop was busy were queued";
  EXPECT_TRUE([&] {
    for (int i = 0; i < 200 && events.Ticks < 3; ++i) {
      std::this_thread::sleep_for(1ms);
      DispatchPending();
    }
    return events.Ticks >= 3;
  }()) << "the timer stopped ticking";
}

TEST(Win32Timer, NoTickAfterStopNorAfterTheTimerHasGone) {
  CountingEvents events;
  auto timer = win32::MakeTimer(Shared(), events);
  ASSERT_TRUE(timer->Start(5));
  std::this_thread::sleep_for(30ms);  // a tick is posted by now
  timer->Stop();
  DispatchPending();
  EXPECT_EQ(events.Ticks, 0) << "a tick posted before Stop came after it";

  ASSERT_TRUE(timer->Start(5));
  std::this_thread::sleep_for(30ms);
  timer.reset();
  DispatchPending();
  EXPECT_EQ(events.Ticks, 0) << "a tick of a timer that has gone came";
}

TEST(Win32Timer, RefusesAnIntervalOfNothing) {
  CountingEvents events;
  EXPECT_FALSE(win32::MakeTimer(Shared(), events)->Start(0));
}

}  // namespace
