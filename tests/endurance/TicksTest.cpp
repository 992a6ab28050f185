#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>

#include "animation/AnimationState.h"
#include "tests/e2e/HeadlessScene.h"

namespace {

constexpr long kTicks = UM_ENDURANCE_TICKS;
constexpr long kLastFullCycle = kTicks / kCycleTicks - 1;
// Fingerprinting a frame takes twice as long as composing it, so it is done for every tick
// of every tenth cycle and of the last full one.
constexpr long kFingerprintedCycles = 10;
constexpr long kSettledAfter = 10L * kCycleTicks;
// Allocator noise; a frame buffer kept once a cycle would add 1.1 MB every 13 s of the run.
constexpr long kMemorySlack = 2L << 20;

// Ticks whose frames are kept whole from the first cycle: every pose, every digit, the first
// dashes, the bird gone, the last tick.
constexpr std::array<int, 13> kKeptTicks{0, 1, 2, 3, 4, 5, 7, 16, 50, 100, 174, 200, 222};
const std::array<TRect, 2> kDigitAreas{Bounds(55, 425, 38, 55), Bounds(835, 425, 38, 55)};

long ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// FNV-1a over the words of an area, dealt round four lanes so that the multiplications need
// not wait for each other.
class Fingerprint {
 public:
  void Add(const TBitmap& image, const TRect& area) {
    for (int y = area.Top; y < area.Bottom; ++y) {
      const TColor* word = image.ScanLine(y) + area.Left;
      const TColor* end = word + area.Width();
      std::uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], d = lanes_[3];
      for (; end - word >= 4; word += 4) {
        a = (a ^ word[0]) * kPrime;
        b = (b ^ word[1]) * kPrime;
        c = (c ^ word[2]) * kPrime;
        d = (d ^ word[3]) * kPrime;
      }
      for (; word < end; ++word) a = (a ^ *word) * kPrime;
      lanes_ = {a, b, c, d};
    }
  }
  std::uint64_t Value() const {
    std::uint64_t hash = kBasis;
    for (const std::uint64_t lane : lanes_) hash = (hash ^ lane) * kPrime;
    return hash;
  }

 private:
  static constexpr std::uint64_t kBasis = 14695981039346656037ull;
  static constexpr std::uint64_t kPrime = 1099511628211ull;
  std::array<std::uint64_t, 4> lanes_{kBasis, 1, 2, 3};
};

// What one tick leaves on screen: the frame and both digits on the window.
std::uint64_t Shown(const HeadlessScene& scene) {
  Fingerprint fingerprint;
  fingerprint.Add(scene.Shown(), scene.Shown().BoundsRect());
  for (const TRect& digit : kDigitAreas) fingerprint.Add(scene.Window(), digit);
  return fingerprint.Value();
}

bool Kept(int tick) { return std::find(kKeptTicks.begin(), kKeptTicks.end(), tick) != kKeptTicks.end(); }

TEST(Endurance, EveryCycleRepeatsTheFirstInConstantMemory) {
  HeadlessScene scene;
  std::array<std::uint64_t, kCycleTicks> firstCycle{};
  std::map<int, TBitmap> kept;
  long settledMemory = 0;

  for (long n = 0; n < kTicks; ++n) {
    const long cycle = n / kCycleTicks;
    const AnimationState& state = scene.State();
    const int tick = state.TickCount;
    ASSERT_EQ(tick, n % kCycleTicks) << "at run tick " << n;
    ASSERT_EQ(state.RunnerFrame, tick % 6 + 1) << "at run tick " << n;
    ASSERT_EQ(state.BirdFrame, state.RunnerFrame) << "at run tick " << n;
    ASSERT_EQ(state.SecondCount, tick / 50) << "at run tick " << n;

    scene.Tick();
    if (cycle % kFingerprintedCycles == 0 || cycle == kLastFullCycle) {
      const std::uint64_t shown = Shown(scene);
      if (cycle == 0) firstCycle[tick] = shown;
      ASSERT_EQ(shown, firstCycle[tick]) << "tick " << tick << " of cycle " << cycle << " shows otherwise";
    }
    if (cycle == 0 && Kept(tick)) kept.emplace(tick, scene.Shown());
    if (cycle == kLastFullCycle && Kept(tick)) {
      ASSERT_TRUE(SamePixels(scene.Shown(), kept.at(tick))) << "tick " << tick << " of the last full cycle";
    }
    if (n == kSettledAfter) settledMemory = ResidentBytes();
  }
  EXPECT_LE(ResidentBytes(), settledMemory + kMemorySlack) << "resident memory after cycle 10: " << settledMemory;
}

}  // namespace
