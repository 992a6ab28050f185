#pragma once
// Ticks as the running program meets them: 60 ms apart, the other programs of the desktop have
// long since taken the caches. Before each timed step a buffer far larger than the private
// caches is written through, and only the step itself is counted (manual time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cold {

// 32 MiB: every core's L1 and L2 many times over and a good part of a shared L3.
inline void EvictCaches() {
  static std::vector<std::uint64_t> junk(std::size_t{32} << 17);
  static std::uint64_t round = 0;
  ++round;
  for (std::uint64_t& word : junk) word += round;
  benchmark::DoNotOptimize(junk.data());
  benchmark::ClobberMemory();
}

// Runs `step` once per iteration on evicted caches, timing the step alone.
template <class Step>
void Run(benchmark::State& state, Step&& step) {
  for (auto _ : state) {
    EvictCaches();
    const auto start = std::chrono::steady_clock::now();
    step();
    benchmark::ClobberMemory();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

// Whole cycles of 223 ticks, twice over: the ticks of a cycle differ in what they draw.
inline constexpr int kColdIterations = 2 * 223;

}  // namespace cold
