#pragma once
#include <ostream>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

inline void PrintTo(const TPoint& p, std::ostream* os) { *os << "(" << p.X << ", " << p.Y << ")"; }
inline void PrintTo(const TRect& r, std::ostream* os) {
  *os << "[" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}

// Every OnChange report of a canvas, in order: where each drawing was placed, and the part of
// that which it may have changed.
struct ChangeLog {
  explicit ChangeLog(TCanvas& canvas) {
    canvas.OnChange = [this](const TRect& placed, const TRect& changed) {
      Reports.push_back(placed);
      Changed.push_back(changed);
    };
  }
  std::vector<TRect> Reports;
  std::vector<TRect> Changed;
};

// The smallest rectangle that holds every pixel where the two bitmaps of one size differ.
inline TRect DifferenceBox(const TBitmap& a, const TBitmap& b) {
  TRect box;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) box = Union(box, Bounds(x, y, 1, 1));
  return box;
}

inline int CountPixels(const TBitmap& b, TColor c) {
  int count = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) count += b.Pixel(x, y) == c;
  return count;
}
