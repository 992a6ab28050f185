#include "platform/widgets/Timer.h"

#include <QTimer>

#include "platform/widgets/Application.h"

namespace {

class QtSystemTimer final : public TSystemTimer {
 public:
  QtSystemTimer() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick_(); });
  }

  bool Start(int intervalMs, std::function<void()> tick) override {
    timer_.stop();
    tick_ = std::move(tick);
    timer_.start(intervalMs);
    return timer_.isActive();
  }

  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
  std::function<void()> tick_;
};

}  // namespace

std::unique_ptr<TSystemTimer> MakeSystemTimer() { return std::make_unique<QtSystemTimer>(); }

TTimer::TTimer(TComponent* owner) : TComponent(owner), system_(MakeSystemTimer()) {}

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

void TTimer::SetSystemTimer(std::unique_ptr<TSystemTimer> system) {
  system_->Stop();
  running_ = false;
  system_ = std::move(system);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  system_->Stop();
  running_ = false;
  if (!enabled_ || interval_ <= 0 || !onTimer_) return;
  running_ = system_->Start(interval_, [this] { Tick(); });
  if (running_) return;
  enabled_ = false;
  throw TimerError("Не удалось запустить таймер: система не дала таймер");
}

void TTimer::Tick() {
  if (running_ && !Application->Terminated()) Dispatch(onTimer_, this);
}
