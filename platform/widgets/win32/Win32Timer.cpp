// TTimer's clock: a waitable timer, periodic and so without drift. While the program's loop
// waits it waits on the timer too and delivers the tick itself; inside a modal loop, and
// outside the program's loop, a thread of the timer's own waits on it and posts each expiry
// to the message sink, so that the tick is still delivered by whatever loop runs, one at a
// time (Shared::ThreadsPost). A plain SetTimer would tick on the system's 15.6 ms clock
// (62.5 ms for 60). The high-resolution kind exists from Windows 10 1803; elsewhere the
// system's timer resolution is raised to 1 ms for the program's lifetime.
#include <atomic>
#include <thread>
#include <vector>

#include "platform/widgets/win32/Win32Native.h"

#include <mmsystem.h>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace win32 {

namespace {

HANDLE MakeWaitableTimer() {
  if (HANDLE precise = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                              TIMER_ALL_ACCESS))
    return precise;
  static const bool raised = timeBeginPeriod(1) == TIMERR_NOERROR;
  (void)raised;
  return CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
}

}  // namespace

class Win32Timer final : public native::NativeTimer {
 public:
  Win32Timer(Shared& shared, native::TimerEvents& events)
      : shared_(shared), events_(events), number_(++shared.LastTimer), sink_(shared.Sink),
        timer_(MakeWaitableTimer()), stop_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    shared_.Timers[number_] = this;
    if (timer_ && stop_) waiter_ = std::thread([this] { Wait(); });
  }

  ~Win32Timer() override {
    shared_.Timers.erase(number_);
    if (waiter_.joinable()) {
      SetEvent(stop_);
      waiter_.join();
    }
    if (timer_) CloseHandle(timer_);
    if (stop_) CloseHandle(stop_);
  }

  bool Start(int intervalMs) override {
    Stop();
    if (!waiter_.joinable() || intervalMs <= 0) return false;
    // Relative, in 100 ns units: the first expiry one interval from now, then every interval
    // counted from the first, so late deliveries never add up.
    const LARGE_INTEGER due{.QuadPart = -10'000LL * intervalMs};
    running_ = SetWaitableTimer(timer_, &due, intervalMs, nullptr, nullptr, FALSE) != 0;
    return running_;
  }

  // A tick already posted carries the generation it was posted in and is dropped. An expiry
  // not yet waited for is taken away, so that a Start after this one waits its interval.
  void Stop() override {
    if (running_) {
      CancelWaitableTimer(timer_);
      WaitForSingleObject(timer_, 0);
    }
    running_ = false;
    generation_.fetch_add(1);
  }

  void Deliver(WPARAM generation) {
    pending_.store(false);
    if (running_ && generation == generation_.load()) events_.Tick();
  }

  // An expiry that the program's loop waited for.
  void Expired() {
    if (running_) events_.Tick();
  }

  HANDLE Waitable() const { return running_ ? timer_ : nullptr; }

 private:
  // Posts only while Shared::ThreadsPost is set. One tick waits in the queue at most: an
  // expiry while the loop is busy is dropped.
  void Wait() {
    const HANDLE idle[] = {stop_, shared_.ThreadsPost};
    const HANDLE posting[] = {stop_, timer_};
    while (WaitForMultipleObjects(2, idle, FALSE, INFINITE) == WAIT_OBJECT_0 + 1 &&
           WaitForMultipleObjects(2, posting, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
      if (!pending_.exchange(true))
        PostMessageW(sink_, kTickMessage, generation_.load(), number_);
  }

  Shared& shared_;
  native::TimerEvents& events_;
  const LPARAM number_;
  const HWND sink_;  // made on the loop's thread, whose loop dispatches what is posted to it
  HANDLE timer_;
  HANDLE stop_;
  bool running_ = false;
  std::atomic<WPARAM> generation_{0};
  std::atomic<bool> pending_{false};
  std::thread waiter_;
};

void DeliverTick(Shared& shared, WPARAM wParam, LPARAM lParam) {
  if (const auto found = shared.Timers.find(lParam); found != shared.Timers.end()) found->second->Deliver(wParam);
}

void RunningTimers(const Shared& shared, std::vector<HANDLE>& handles, std::vector<LPARAM>& numbers) {
  handles.clear();
  numbers.clear();
  for (const auto& [number, timer] : shared.Timers)
    if (const HANDLE waitable = timer->Waitable(); waitable && handles.size() < MAXIMUM_WAIT_OBJECTS - 1) {
      handles.push_back(waitable);
      numbers.push_back(number);
    }
}

void TimerExpired(Shared& shared, LPARAM number) {
  if (const auto found = shared.Timers.find(number); found != shared.Timers.end()) found->second->Expired();
}

std::unique_ptr<native::NativeTimer> MakeTimer(Shared& shared, native::TimerEvents& events) {
  return std::make_unique<Win32Timer>(shared, events);
}

}  // namespace win32
