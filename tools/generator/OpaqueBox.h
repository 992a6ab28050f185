#pragma once
#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"

// The smallest rectangle, edges inclusive, that holds every pixel differing from the key;
// Right < Left when there is none.
struct Box {
  int Left = 0;
  int Top = 0;
  int Right = -1;
  int Bottom = -1;
  friend bool operator==(const Box&, const Box&) = default;
};

// The box of the pixels whose colour passes `holds`.
template <typename Predicate>
Box BoundingBox(const TBitmap& picture, Predicate holds) {
  Box box{picture.Width(), picture.Height(), -1, -1};
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (holds(picture.Pixel(x, y))) {
        box.Left = std::min(box.Left, x);
        box.Top = std::min(box.Top, y);
        box.Right = std::max(box.Right, x);
        box.Bottom = std::max(box.Bottom, y);
      }
  return box;
}

inline Box OpaqueBox(const TBitmap& picture, TColor key) {
  return BoundingBox(picture, [key](TColor c) { return c != key; });
}
