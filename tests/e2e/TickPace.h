#pragma once
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "tests/e2e/HeadlessScene.h"
#include "tests/e2e/ProgramWindow.h"

// The tick the scene shows, once a capture shows one whole (a capture may catch a paint halfway).
inline std::optional<int> ShownTickOf(const std::vector<RenderedTick>& cycle, const std::function<TBitmap()>& scene) {
  std::optional<int> tick;
  WaitUntil([&] { return (tick = MatchingTick(cycle, scene())).has_value(); }, 5s);
  return tick;
}

// The ticks a second the scene runs through over two seconds; -1 when it showed no frame of
// the cycle.
inline double TicksPerSecond(const std::vector<RenderedTick>& cycle, const std::function<TBitmap()>& scene) {
  const auto from = ShownTickOf(cycle, scene);
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(2s);  // the span measured, not a wait for anything
  const auto to = ShownTickOf(cycle, scene);
  const std::chrono::duration<double> span = std::chrono::steady_clock::now() - start;
  if (!from || !to) return -1.0;
  return ((*to - *from + kCycleTicks) % kCycleTicks) / span.count();
}

// Whether a popup that is not among `before` appears within `timeout`.
inline bool NewPopupAppears(Display* display, const std::vector<Window>& before, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&] {
        for (const Window popup : ShownPopups(display))
          if (std::find(before.begin(), before.end(), popup) == before.end()) return true;
        return false;
      },
      timeout);
}
