#include <benchmark/benchmark.h>

#include "app/Unit1.h"
#include "bench/ColdCache.h"
#include "platform/widgets/Application.h"
#include "tests/widgets/Natives.h"

namespace {

constexpr int kCycle = 223;

// The program's window on the headless backend, shown and animating: a step is what the loop
// does for one timer interval, the tick and the paint it asks for, presented into the
// backend's surface.
class RunningWindow {
 public:
  RunningWindow() {
    headless::Start();
    Animation = {};
    Application->CreateForm(Form1);
    Form1->Show();
    headless::Headless().DeliverUpdates();
    Form1->Timer1->SetEnabled(true);
    // The pictures are decompressed on first use, once in the program's life.
    for (int tick = 0; tick < kCycle; ++tick) Step();
  }
  RunningWindow(const RunningWindow&) = delete;
  RunningWindow& operator=(const RunningWindow&) = delete;
  ~RunningWindow() {
    Form1->Close();
    Application->Run();
  }

  void Step() {
    headless::TimerOf(*Form1->Timer1).Fire();
    headless::Headless().DeliverUpdates();
  }
  const TBitmap& Presented() const { return headless::WindowOf(*Form1).Presented; }
};

// The tick, the repaint of what it changed and Present, back to back.
void BM_Repaint(benchmark::State& state) {
  RunningWindow window;
  while (state.KeepRunningBatch(kCycle))
    for (int tick = 0; tick < kCycle; ++tick) window.Step();
  benchmark::DoNotOptimize(window.Presented().ScanLine(0));
}
BENCHMARK(BM_Repaint);

// The same on caches that other work has taken, as the program meets each tick.
void BM_RepaintColdCache(benchmark::State& state) {
  RunningWindow window;
  cold::Run(state, [&] { window.Step(); });
  benchmark::DoNotOptimize(window.Presented().ScanLine(0));
}
BENCHMARK(BM_RepaintColdCache)->UseManualTime()->Iterations(cold::kColdIterations);

}  // namespace
