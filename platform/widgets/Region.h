#pragma once
#include <cstdint>
#include <vector>

#include "platform/graphics/Geometry.h"

// A set of pixels kept as rectangles that never overlap, so that each pixel is repainted or
// presented once however many requests covered it.
class TRegion {
 public:
  bool IsEmpty() const { return rects_.empty(); }
  const std::vector<TRect>& Rects() const { return rects_; }

  void Add(const TRect& rect);
  void Subtract(const TRect& rect);
  // The parts that lie inside `rect`.
  std::vector<TRect> Within(const TRect& rect) const;
  void Clear() { rects_.clear(); }

 private:
  std::vector<TRect> rects_;
};

// Few rectangles covering `rects`: two are joined into their bounding box wherever it holds at
// most a quarter more than the two, and `slack` pixels. A figure that moved is its old and new
// place cut into bands and slivers, which become one; the rectangles given back may overlap.
// For a backend whose every put of pixels costs as much as `slack` pixels more in one.
std::vector<TRect> Joined(std::vector<TRect> rects, std::int64_t slack);
