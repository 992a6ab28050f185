#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "animation/AnimationState.h"
#include "animation/Tick.h"
#include "app/FrameChanges.h"
#include "bench/ColdCache.h"
#include "tests/animation/MapHolders.h"

namespace {

constexpr int kCycle = 223;

// The tick's surfaces as the window's creation handler sets them up, over the stored pictures.
struct TickBench {
  MapHolders holders = StoredSceneHolders();
  TBitmap frame{940, 300};
  TBitmap runner{100, 100};
  TBitmap bird{141, 113};
  TBitmap window{940, 569, RGBColor(240, 240, 240)};
  StopwatchFaces faces;  // kept from tick to tick, as the window keeps them
  TickSurfaces surfaces{frame, runner, bird, window.Canvas(), &faces};
  AnimationState animation;
  ScenePictures pictures = holders.Pictures();

  TickBench() {
    frame.Canvas().Pen = TPen{clWhite, 3};
    runner.SetTransparent(true);
    bird.SetTransparent(true);
    // The landscape and the digits are decompressed on first use, once in the program's life.
    for (int tick = 0; tick < kCycle; ++tick) Tick();
  }
  void Tick() { RunTick(animation, pictures, holders, surfaces); }
};

// The whole tick as the window runs it, on the stored pictures and a window-sized surface.
// The ticks of a cycle differ in what they draw, so the time per tick is taken over whole
// cycles; it reads directly against BM_FrameCopy.
void BM_Tick(benchmark::State& state) {
  TickBench bench;
  // Whole cycles only: one iteration is one tick, taken 223 at a time.
  while (state.KeepRunningBatch(kCycle))
    for (int tick = 0; tick < kCycle; ++tick) bench.Tick();
  benchmark::DoNotOptimize(bench.holders.PictureOf("Image1").Bitmap().ScanLine(0));
}
BENCHMARK(BM_Tick);

// The same tick on caches that other work has taken, as it runs 60 ms after the last one.
void BM_TickColdCache(benchmark::State& state) {
  TickBench bench;
  cold::Run(state, [&] { bench.Tick(); });
}
BENCHMARK(BM_TickColdCache)->UseManualTime()->Iterations(cold::kColdIterations);

// The floor of the cold tick: a plain copy, on caches as cold, of the rectangles of the frame
// that a tick changes, taken tick by tick over a whole cycle from the tick's own record of
// what it drew.
void BM_ChangedRectsCopyColdCache(benchmark::State& state) {
  std::vector<std::vector<TRect>> changed;
  {
    TickBench bench;
    FrameChanges changes;
    bench.frame.Canvas().OnChange = [&changes](const TRect& placed, const TRect& drawn) { changes.Drawn(placed, drawn); };
    for (int tick = 0; tick < 2 * kCycle; ++tick) {
      bench.Tick();
      if (tick >= kCycle) changed.push_back(changes.EndOfTick());
      else changes.EndOfTick();
    }
  }
  constexpr int kWidth = 940;
  const std::vector<TColor> landscape(std::size_t(kWidth) * 300, RGBColor(40, 90, 200));
  std::vector<TColor> frame(landscape.size());
  std::size_t tick = 0;
  std::int64_t bytes = 0;
  cold::Run(state, [&] {
    for (const TRect& part : changed[tick]) {
      const TRect r = Intersect(part, Bounds(0, 0, kWidth, 300));
      for (int y = r.Top; y < r.Bottom; ++y) {
        const std::size_t at = std::size_t(y) * kWidth + r.Left;
        std::memcpy(frame.data() + at, landscape.data() + at, sizeof(TColor) * std::size_t(r.Width()));
      }
      bytes += std::int64_t(sizeof(TColor)) * r.Width() * r.Height();
    }
    benchmark::DoNotOptimize(frame.data());
    tick = (tick + 1) % changed.size();
  });
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_ChangedRectsCopyColdCache)->UseManualTime()->Iterations(cold::kColdIterations);

}  // namespace
