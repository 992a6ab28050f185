#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "platform/widgets/Application.h"
#include "platform/widgets/ChosenBackend.h"
#include "platform/widgets/Timer.h"

namespace {

constexpr int kInterval = 60;
constexpr int kTicks = 300;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The animation's clock as the window runs it: the real TTimer at 60 ms over an otherwise idle
// message loop. Its floor is the interval itself, so the mean also reads as a ratio to it. Drift
// is how far the 300th tick is behind 300 whole intervals from the start.
void BM_TimerIntervals(benchmark::State& state) {
  // Qt's backend needs no display for its timer (putenv, not setenv: Windows has no setenv).
  if (!std::getenv("QT_QPA_PLATFORM")) putenv(const_cast<char*>("QT_QPA_PLATFORM=offscreen"));
  Application->Initialize(chosen::MakeBackend("uniform-motion-bench"));
  std::vector<double> intervals;
  double drift = 0;
  for (auto _ : state) {
    intervals.clear();
    TTimer timer(nullptr);
    timer.SetInterval(kInterval);
    Clock::time_point last = Clock::now();
    const Clock::time_point start = last;
    timer.SetOnTimer([&](TObject*) {
      const Clock::time_point now = Clock::now();
      intervals.push_back(Milliseconds(now - last));
      last = now;
      if (intervals.size() == kTicks) {
        timer.SetEnabled(false);
        Application->Native().Quit(0);
      }
    });
    Application->Native().Run();
    drift = Milliseconds(last - start) - kTicks * kInterval;
    state.SetIterationTime(std::chrono::duration<double>(last - start).count() / kTicks);
  }
  const double mean = std::accumulate(intervals.begin(), intervals.end(), 0.0) / kTicks;
  std::sort(intervals.begin(), intervals.end());
  state.counters["mean_ms"] = mean;
  state.counters["p99_ms"] = intervals[kTicks * 99 / 100 - 1];
  state.counters["max_ms"] = intervals.back();
  state.counters["drift_ms"] = drift;
  state.counters["mean_to_interval"] = mean / kInterval;
}
BENCHMARK(BM_TimerIntervals)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
