#include <benchmark/benchmark.h>

#include "app/Unit1.h"
#include "bench/ColdCache.h"
#include "platform/widgets/Application.h"
#include "tests/widgets/Natives.h"

namespace {

constexpr int kCycle = 223;

// The program's window on the headless backend, shown at `scale` and animating: a step is what
// the loop does for one timer interval, the tick and the paint it asks for, presented into the
// backend's surface.
class RunningWindow {
 public:
  explicit RunningWindow(int scale = 1) {
    headless::Start();
    // Room on the screen for the window at any scale.
    headless::Headless().Screen = headless::Headless().Available = {0, 0, 4096, 4096};
    Application->SetScale({.Factor = scale, .Window = {}});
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
    Application->SetScale({});
  }

  void Step() {
    headless::TimerOf(*Form1->Timer1).Fire();
    headless::Headless().DeliverUpdates();
  }
  const TBitmap& Presented() const { return headless::WindowOf(*Form1).Presented; }
};

// The tick, the repaint of what it changed and Present, back to back.
void RepaintAt(benchmark::State& state, int scale) {
  RunningWindow window(scale);
  while (state.KeepRunningBatch(kCycle))
    for (int tick = 0; tick < kCycle; ++tick) window.Step();
  benchmark::DoNotOptimize(window.Presented().ScanLine(0));
}
void BM_Repaint(benchmark::State& state) { RepaintAt(state, 1); }
BENCHMARK(BM_Repaint);

// The same with the window shown at twice the size (--scale 2): four device pixels for every
// pixel that changed. It reads against BM_Repaint.
void BM_RepaintScale2(benchmark::State& state) { RepaintAt(state, 2); }
BENCHMARK(BM_RepaintScale2);

// The same on caches that other work has taken, as the program meets each tick.
void BM_RepaintColdCache(benchmark::State& state) {
  RunningWindow window;
  cold::Run(state, [&] { window.Step(); });
  benchmark::DoNotOptimize(window.Presented().ScanLine(0));
}
BENCHMARK(BM_RepaintColdCache)->UseManualTime()->Iterations(cold::kColdIterations);

}  // namespace
