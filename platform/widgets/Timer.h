#pragma once
#include <functional>
#include <memory>
#include <stdexcept>

#include "platform/widgets/Component.h"

// The system's timer under a TTimer.
class TSystemTimer {
 public:
  virtual ~TSystemTimer() = default;
  // Starts anew, first call of `tick` one full interval from now; false when the system has no
  // timer to give.
  virtual bool Start(int intervalMs, std::function<void()> tick) = 0;
  // Stops at once; no call of `tick` follows.
  virtual void Stop() = 0;
};

// The toolkit's precise timer.
std::unique_ptr<TSystemTimer> MakeSystemTimer();

class TimerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Calls OnTimer every Interval milliseconds while it is enabled, it has a handler and the
// application has not been told to end. Ticks come only from the message loop; ticks missed
// while the loop was busy or the timer was off are not made up.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);

  std::string_view ClassName() const override { return "TTimer"; }

  bool Enabled() const { return enabled_; }
  // Setting the value it already has does nothing. Enabling starts a fresh timer with the full
  // interval; when the system gives none the timer stays disabled and TimerError is thrown.
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);

  // Whether the system timer runs now.
  bool Running() const { return running_; }
  // Puts another system timer under this one (the tests give it one that fails).
  void SetSystemTimer(std::unique_ptr<TSystemTimer> system);

 private:
  void UpdateTimer();
  void Tick();

  std::unique_ptr<TSystemTimer> system_;
  bool enabled_ = true;
  bool running_ = false;
  int interval_ = 1000;
  TNotifyEvent onTimer_;
};
