/*
 * Drives a TTimer by hand through the headless backend, so no test waits for real time: Fire
 * stands for an interval that passes, and ticks_ counts the calls that reach the handler. Binding
 * count_ to the enabled timer is what brings the system timer into being, so a test calls
 * SetOnTimer before System(), which throws until then. The backend is shared by the whole test
 * process, which is why TearDown lifts the refusal of timers.
 */
#include <gtest/gtest.h>

#include "platform/widgets/Application.h"
#include "platform/widgets/Timer.h"
#include "tests/widgets/Natives.h"

namespace {

class Timer : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Start();
    timer_.SetInterval(60);
  }
  void TearDown() override { headless::Headless().RefuseTimers = false; }
  headless::HeadlessTimer& System() const { return headless::TimerOf(timer_); }

  TTimer timer_{nullptr};
  int ticks_ = 0;
  TNotifyEvent count_ = [this](TObject*) { ++ticks_; };
};

TEST_F(Timer, StartsWhenItsHandlerIsBoundWithItsInterval) {
  EXPECT_TRUE(timer_.Enabled());
  EXPECT_EQ(TNativeAccess::Timer(timer_), nullptr);  // nothing to call yet
  timer_.SetOnTimer(count_);
  EXPECT_EQ(System().Starts, 1);
  EXPECT_EQ(System().Interval, 60);
  EXPECT_TRUE(timer_.Running());
  System().Fire();
  EXPECT_EQ(ticks_, 1);
}

TEST_F(Timer, SettingEnabledToItsValueDoesNothing) {
  timer_.SetOnTimer(count_);
  const int starts = System().Starts, stops = System().Stops;
  timer_.SetEnabled(true);
  EXPECT_EQ(System().Starts, starts);
  EXPECT_EQ(System().Stops, stops);

  timer_.SetEnabled(false);
  const int stopped = System().Stops;
  timer_.SetEnabled(false);
  EXPECT_EQ(System().Stops, stopped);
}

TEST_F(Timer, DisablingStopsAtOnceAndEnablingStartsAFreshTimer) {
  timer_.SetOnTimer(count_);
  timer_.SetEnabled(false);
  EXPECT_FALSE(System().Running);
  System().Fire();  // an interval passes while stopped
  EXPECT_EQ(ticks_, 0);

  timer_.SetEnabled(true);
  EXPECT_EQ(System().Starts, 2);
  EXPECT_TRUE(System().Running);
  System().Fire();
  EXPECT_EQ(ticks_, 1);
}

TEST_F(Timer, ATimerTheSystemRefusesStaysDisabledAndSaysSo) {
  timer_.SetOnTimer(count_);
  timer_.SetEnabled(false);
  headless::Headless().RefuseTimers = true;
  EXPECT_THROW(timer_.SetEnabled(true), TimerError);
  EXPECT_FALSE(timer_.Enabled());
  EXPECT_FALSE(timer_.Running());

  // The next attempt really tries again.
  headless::Headless().RefuseTimers = false;
  // This works only because the failed attempt left Enabled false. Had it stayed true, the call
  // would set the value already held and do nothing.
  timer_.SetEnabled(true);
  EXPECT_TRUE(timer_.Running());
}

// Once the application is told to end, a tick already due is not delivered.
TEST_F(Timer, NoTickAfterTheApplicationIsToldToEnd) {
  timer_.SetOnTimer(count_);
  // Posted work runs inside Run, so the tick fires after Terminate but while the loop is still
  // busy with this call.
  headless::Headless().Post([this] {
    Application->Terminate();
    System().Fire();
  });
  EXPECT_EQ(Application->Run(), 0);
  EXPECT_EQ(ticks_, 0);
}

}  // namespace
