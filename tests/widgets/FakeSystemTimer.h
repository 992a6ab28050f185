#pragma once
#include <functional>

#include "platform/widgets/Timer.h"

// A system timer the test drives by hand, and which can be told to refuse to start.
struct FakeClock {
  int Starts = 0;
  int Stops = 0;
  int Interval = 0;
  bool Refuse = false;
  bool Running = false;
  std::function<void()> Tick;
};

class FakeSystemTimer : public TSystemTimer {
 public:
  explicit FakeSystemTimer(FakeClock& clock) : clock_(clock) {}

  bool Start(int intervalMs, std::function<void()> tick) override {
    ++clock_.Starts;
    clock_.Running = !clock_.Refuse;
    if (clock_.Running) {
      clock_.Interval = intervalMs;
      clock_.Tick = std::move(tick);
    }
    return clock_.Running;
  }

  void Stop() override {
    ++clock_.Stops;
    clock_.Running = false;
  }

 private:
  FakeClock& clock_;
};
