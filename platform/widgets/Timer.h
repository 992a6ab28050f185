#pragma once
#include <memory>
#include <stdexcept>

#include "platform/widgets/Component.h"
#include "platform/widgets/Native.h"

class TimerError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Calls OnTimer every Interval milliseconds while it is enabled, it has a handler and the
// application has not been told to end (no report reaches the core after that). Ticks come only from the message loop; ticks missed
// while the loop was busy or the timer was off are not made up.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;

  std::string_view ClassName() const override { return "TTimer"; }

  bool Enabled() const { return enabled_; }
  // Setting the value it already has does nothing. Enabling starts a fresh system timer with
  // the full interval; when the system gives none the timer stays disabled and TimerError is
  // thrown.
  void SetEnabled(bool enabled);
  int Interval() const { return interval_; }
  void SetInterval(int milliseconds);
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetOnTimer(TNotifyEvent handler);

  // Whether the system timer runs now.
  bool Running() const { return running_; }

 private:
  friend struct TNativeAccess;
  class Events;

  // The system timer, once the timer has first started.
  native::NativeTimer* Native() const { return system_.get(); }

  void UpdateTimer();
  void Tick();

  std::unique_ptr<Events> events_;
  std::unique_ptr<native::NativeTimer> system_;  // made on the first start
  bool enabled_ = true;
  bool running_ = false;
  int interval_ = 1000;
  TNotifyEvent onTimer_;
};
