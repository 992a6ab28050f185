#include <benchmark/benchmark.h>

#include "animation/AnimationState.h"
#include "animation/Tick.h"
#include "tests/animation/MapHolders.h"

namespace {

constexpr int kCycle = 223;

// The whole tick as the window runs it, on the stored pictures and a window-sized surface.
// The ticks of a cycle differ in what they draw, so the time per tick is taken over whole
// cycles; it reads directly against BM_FrameCopy.
void BM_Tick(benchmark::State& state) {
  MapHolders holders = StoredSceneHolders();
  TBitmap frame(940, 300);
  frame.Canvas().Pen = TPen{clWhite, 3};
  TBitmap runner(100, 100);
  TBitmap bird(141, 113);
  TBitmap window(940, 569, RGBColor(240, 240, 240));
  TickSurfaces surfaces{frame, runner, bird, window.Canvas()};
  AnimationState animation;
  const ScenePictures pictures = holders.Pictures();
  // The landscape and the digits are decompressed on first use, once in the program's life.
  for (int tick = 0; tick < kCycle; ++tick) RunTick(animation, pictures, holders, surfaces);

  // Whole cycles only: one iteration is one tick, taken 223 at a time.
  while (state.KeepRunningBatch(kCycle))
    for (int tick = 0; tick < kCycle; ++tick) RunTick(animation, pictures, holders, surfaces);
  benchmark::DoNotOptimize(holders.PictureOf("Image1").Bitmap().ScanLine(0));
}
BENCHMARK(BM_Tick);

}  // namespace
