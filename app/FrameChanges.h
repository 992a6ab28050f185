#pragma once
#include <cstddef>
#include <vector>

#include "platform/graphics/Geometry.h"

// Where one tick's frame can differ from the last one's. Every tick starts its frame from the
// same clean landscape and draws on it in the same order, so a pixel can change only under a
// drawing that one tick made and the other did not, and only in the part of it that the
// drawing may change. A drawing placed in the very same rectangle in both ticks draws the same
// pixels there: the markers and the dashes stand still from tick to tick, and the figures move
// on every tick, so their boxes never repeat. What is left are the figures where they stood
// and where they stand (each box without the key colour around the figure), the newest
// dashes and markers, and at the start of a cycle the trails and markers that went.
class FrameChanges {
 public:
  // Something was placed on the frame in this tick and may have changed `changed`, a part of
  // `placed`; a drawing is known by where it was placed.
  void Drawn(const TRect& placed, const TRect& changed) { current_.push_back({placed, changed}); }
  void Drawn(const TRect& rect) { Drawn(rect, rect); }
  // The parts this tick may have changed, few: rectangles on the same rows that lie close
  // together become one. The tick after starts counting anew.
  std::vector<TRect> EndOfTick();

 private:
  struct Drawing {
    TRect Placed;
    TRect Changed;
  };

  // Puts the drawings in order of their places (by rows, then columns).
  void Order(std::vector<Drawing>& drawings);

  std::vector<Drawing> previous_;  // in order
  std::vector<Drawing> current_;
  // Kept from tick to tick, so that a tick allocates nothing but what it returns.
  std::vector<Drawing> parts_;
  std::vector<Drawing> scratch_;
  std::vector<std::size_t> runs_;
};
