#include <gtest/gtest.h>

#include <QApplication>
#include <QtTest/QTest>
#include <memory>

#include "platform/widgets/Application.h"
#include "platform/widgets/Timer.h"
#include "tests/widgets/FakeSystemTimer.h"

namespace {

class Timer : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    timer_.SetSystemTimer(std::make_unique<FakeSystemTimer>(clock_));
    timer_.SetInterval(60);
  }

  FakeClock clock_;
  TTimer timer_{nullptr};
  int ticks_ = 0;
  TNotifyEvent count_ = [this](TObject*) { ++ticks_; };
};

TEST_F(Timer, StartsWhenItsHandlerIsBoundWithItsInterval) {
  EXPECT_TRUE(timer_.Enabled());
  EXPECT_EQ(clock_.Starts, 0);  // nothing to call yet
  timer_.SetOnTimer(count_);
  EXPECT_EQ(clock_.Starts, 1);
  EXPECT_EQ(clock_.Interval, 60);
  EXPECT_TRUE(timer_.Running());
  clock_.Tick();
  EXPECT_EQ(ticks_, 1);
}

TEST_F(Timer, SettingEnabledToItsValueDoesNothing) {
  timer_.SetOnTimer(count_);
  const FakeClock before = clock_;
  timer_.SetEnabled(true);
  EXPECT_EQ(clock_.Starts, before.Starts);
  EXPECT_EQ(clock_.Stops, before.Stops);

  timer_.SetEnabled(false);
  const int stops = clock_.Stops;
  timer_.SetEnabled(false);
  EXPECT_EQ(clock_.Stops, stops);
}

TEST_F(Timer, DisablingStopsAtOnceAndEnablingStartsAFreshTimer) {
  timer_.SetOnTimer(count_);
  const auto staleTick = clock_.Tick;
  timer_.SetEnabled(false);
  EXPECT_FALSE(clock_.Running);
  staleTick();  // a tick the system had under way when the timer stopped
  EXPECT_EQ(ticks_, 0);

  timer_.SetEnabled(true);
  EXPECT_EQ(clock_.Starts, 2);
  EXPECT_TRUE(clock_.Running);
}

TEST_F(Timer, ATimerTheSystemRefusesStaysDisabledAndSaysSo) {
  timer_.SetOnTimer(count_);
  timer_.SetEnabled(false);
  clock_.Refuse = true;
  EXPECT_THROW(timer_.SetEnabled(true), TimerError);
  EXPECT_FALSE(timer_.Enabled());
  EXPECT_FALSE(timer_.Running());

  // The next attempt really tries again.
  clock_.Refuse = false;
  timer_.SetEnabled(true);
  EXPECT_TRUE(timer_.Running());
}

TEST(QtTimer, TicksComeFromTheMessageLoopOnlyAndStopWhenDisabled) {
  Application->Initialize();
  TTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(5);
  timer.SetOnTimer([&ticks](TObject*) { ++ticks; });
  ASSERT_TRUE(timer.Running());
  EXPECT_EQ(ticks, 0);
  QTest::qWait(60);
  EXPECT_GT(ticks, 0);

  timer.SetEnabled(false);
  const int stopped = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, stopped);
}

}  // namespace
