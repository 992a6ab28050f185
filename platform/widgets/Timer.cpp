/*
 * Keeps a system timer in step with the enabled flag, the interval and the handler: a setter that
 * goes ahead ends in UpdateTimer, which stops the timer and restarts it if all three allow. Ticks
 * return through Events to Tick.
 */
#include "platform/widgets/Timer.h"

#include "platform/widgets/Application.h"

class TTimer::Events final : public native::TimerEvents {
 public:
  explicit Events(TTimer& timer) : timer_(timer) {}

 protected:
  void OnTick() override { timer_.Tick(); }

 private:
  TTimer& timer_;
};

TTimer::TTimer(TComponent* owner) : TComponent(owner), events_(std::make_unique<Events>(*this)) {}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TTimer::SetInterval(int milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (system_) system_->Stop();
  running_ = false;
  if (!enabled_ || interval_ <= 0 || !onTimer_) return;
  if (!system_) system_ = Application->Native().MakeTimer(*events_);
  running_ = system_->Start(interval_);
  if (running_) return;
  // Cleared before the throw, so that a later SetEnabled(true) counts as a change and tries the
  // system again.
  enabled_ = false;
  throw TimerError("Не удалось запустить таймер: система не дала таймер");
}

void TTimer::Tick() {
  if (running_) Dispatch(onTimer_, this);
}
