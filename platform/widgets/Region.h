#pragma once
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
