#pragma once
#include <cstddef>
#include <vector>

#include "platform/graphics/Geometry.h"

// Where one tick's frame can differ from the last one's. Every tick starts its frame from the
// same clean landscape and draws on it in the same order, so a pixel can change only under a
// drawing that one tick made and the other did not. A drawing of the very same rectangle in
// both ticks draws the same pixels there: the markers and the dashes stand still from tick to
// tick, and the figures move on every tick, so their boxes never repeat. What is left are the
// figures' old and new boxes, the newest dashes and markers, and at the start of a cycle the
// trails and markers that went.
class FrameChanges {
 public:
  // Something was drawn on the frame in this tick.
  void Drawn(const TRect& rect) { current_.push_back(rect); }
  // The parts this tick may have changed, few: rectangles on the same rows that lie close
  // together become one. The tick after starts counting anew.
  std::vector<TRect> EndOfTick();

 private:
  // Puts the rectangles in order (by rows, then columns).
  void Order(std::vector<TRect>& rects);

  std::vector<TRect> previous_;  // in order
  std::vector<TRect> current_;
  // Kept from tick to tick, so that a tick allocates nothing but what it returns.
  std::vector<TRect> parts_;
  std::vector<TRect> scratch_;
  std::vector<std::size_t> runs_;
};
