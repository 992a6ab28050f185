#pragma once
#include <vector>

#include "platform/graphics/Geometry.h"

// Where one tick's frame can differ from the last one's. Every tick starts its frame from the
// same clean landscape and draws on it, so two frames differ only where either tick drew: the
// figures' old and new boxes, the trails, the markers. Drawing a dash or a marker again where
// it stood gives the same pixels, but telling that apart would cost more than showing it.
class FrameChanges {
 public:
  // Something was drawn on the frame in this tick.
  void Drawn(const TRect& rect) { current_.push_back(rect); }
  // The parts this tick may have changed, few and without near-duplicates: rectangles on the
  // same rows that lie close together become one. The tick after starts counting anew.
  std::vector<TRect> EndOfTick();

 private:
  std::vector<TRect> previous_;
  std::vector<TRect> current_;
};
