/*
 * Measures drawing into a 940x300 frame: a plain memcpy as the baseline, a draw with a transparent
 * key and an opaque draw. Bitmaps are built before the timed loops, so only the copying or drawing
 * counts. Each benchmark reports bytes per second through CountBytes, which makes the three
 * comparable.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/graphics/Canvas.h"

namespace {

constexpr int kFrameWidth = 940;
constexpr int kFrameHeight = 300;
constexpr TColor kMagenta = RGBColor(255, 0, 255);

void CountBytes(benchmark::State& state, int width, int height) {
  // The iteration count is widened first, so the whole product is computed in 64 bits.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * width * height *
                          static_cast<std::int64_t>(sizeof(TColor)));
}

// The floor: one copy of a frame's pixels, as the landscape is copied into the frame each tick.
void BM_FrameCopy(benchmark::State& state) {
  const std::vector<TColor> landscape(std::size_t(kFrameWidth) * kFrameHeight, RGBColor(40, 90, 200));
  std::vector<TColor> frame(landscape.size());
  for (auto _ : state) {
    std::memcpy(frame.data(), landscape.data(), frame.size() * sizeof(TColor));
    benchmark::DoNotOptimize(frame.data());
    // Makes the compiler assume that the frame is read, so it cannot drop the repeated copies.
    benchmark::ClobberMemory();
  }
  CountBytes(state, kFrameWidth, kFrameHeight);
}
BENCHMARK(BM_FrameCopy);

// A bird pose: the key around it and in irregular gaps between its feathers.
TBitmap BirdLike() {
  TBitmap bird(141, 113, kMagenta);
  for (int y = 10; y < 100; ++y)
    for (int x = 16; x < 125; ++x)
      if ((x * 7 + y * 3) % 11 != 0) bird.SetPixel(x, y, RGBColor(std::uint8_t(x), std::uint8_t(y), 60));
  bird.SetTransparent(true);
  return bird;
}

void BM_KeyedDraw141x113(benchmark::State& state) {
  const TBitmap bird = BirdLike();
  TBitmap frame(kFrameWidth, kFrameHeight, RGBColor(40, 90, 200));
  TCanvas& canvas = frame.Canvas();
  for (auto _ : state) {
    canvas.Draw(300, 22, bird);
    benchmark::ClobberMemory();
  }
  // Counts the full 141 * 113 = 15933 pixels, including the transparent ones that leave the frame
  // unchanged.
  CountBytes(state, bird.Width(), bird.Height());
}
BENCHMARK(BM_KeyedDraw141x113);

void BM_OpaqueDraw940x300(benchmark::State& state) {
  const TBitmap landscape(kFrameWidth, kFrameHeight, RGBColor(40, 90, 200));
  TBitmap frame(kFrameWidth, kFrameHeight);
  TCanvas& canvas = frame.Canvas();
  for (auto _ : state) {
    canvas.Draw(0, 0, landscape);
    benchmark::ClobberMemory();
  }
  CountBytes(state, kFrameWidth, kFrameHeight);
}
BENCHMARK(BM_OpaqueDraw940x300);

}  // namespace
