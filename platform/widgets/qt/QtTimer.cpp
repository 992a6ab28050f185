/*
 * Turns a QTimer into the core's timer: each timeout calls Tick on the events object given at
 * creation, held by reference, so it must outlive the timer.
 */
#include <QTimer>

#include "platform/widgets/qt/QtNative.h"

namespace {

class QtTimer final : public native::NativeTimer {
 public:
  explicit QtTimer(native::TimerEvents& events) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [&events] { events.Tick(); });
  }

  bool Start(int intervalMs) override {
    // On a timer already running, this starts the interval afresh.
    timer_.start(intervalMs);
    return timer_.isActive();
  }

  void Stop() override { timer_.stop(); }

 private:
  QTimer timer_;
};

}  // namespace

std::unique_ptr<native::NativeTimer> MakeQtTimer(native::TimerEvents& events) {
  return std::make_unique<QtTimer>(events);
}
