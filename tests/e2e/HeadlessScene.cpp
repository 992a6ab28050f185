/*
 * Replays the animation off screen and compares bitmaps exactly, so that a capture of the real
 * window can be traced to the tick it shows. RenderCycle runs a fresh scene through one cycle, and
 * MatchingTick searches the result with SamePixels.
 */
#include "tests/e2e/HeadlessScene.h"

#include <algorithm>
#include <cstring>

#include "animation/Tick.h"

HeadlessScene::HeadlessScene() {
  frame_.Canvas().Pen = TPen{clWhite, 3};
  runner_.SetTransparent(true);
  bird_.SetTransparent(true);
}

void HeadlessScene::Tick() { RunTick(state_, pictures_, holders_, surfaces_); }

std::vector<RenderedTick> RenderCycle() {
  HeadlessScene scene;
  std::vector<RenderedTick> cycle;
  for (int tick = 0; tick < kCycleTicks; ++tick) {
    scene.Tick();
    // Taken after the tick has run, so entry 0 is the picture after one tick, not the initial
    // state.
    cycle.push_back({scene.Shown(), scene.Digit()});
  }
  return cycle;
}

std::optional<int> MatchingTick(const std::vector<RenderedTick>& cycle, const TBitmap& scene) {
  // The first match wins: were two ticks to draw equal frames, the earlier index would be
  // returned.
  const auto found = std::find_if(cycle.begin(), cycle.end(),
                                  [&](const RenderedTick& tick) { return SamePixels(tick.Frame, scene); });
  if (found == cycle.end()) return std::nullopt;
  return static_cast<int>(found - cycle.begin());
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  // Must come first: the row comparison below uses a's size for both bitmaps.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.ScanLine(y), b.ScanLine(y), sizeof(TColor) * static_cast<std::size_t>(a.Width())) != 0)
      return false;
  return true;
}

TBitmap Crop(const TBitmap& image, const TRect& area) {
  TBitmap part(area.Width(), area.Height());
  // Nothing is clipped, so the area must lie inside the image; with Top 64, row 0 of the part
  // comes from row 64.
  for (int y = 0; y < area.Height(); ++y)
    std::memcpy(part.MutableScanLine(y), image.ScanLine(area.Top + y) + area.Left,
                sizeof(TColor) * static_cast<std::size_t>(area.Width()));
  return part;
}
