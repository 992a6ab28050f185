#pragma once
#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

#include "platform/pictures/Picture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "tools/generator/OpaqueBox.h"

// Measurements of a decoded picture, as a viewer of the scene would take them. The opaque
// box is the generator's own measure (tools/generator/OpaqueBox.h).

// How a failed comparison names a box.
inline void PrintTo(const Box& b, std::ostream* out) {
  *out << "x " << b.Left << ".." << b.Right << ", y " << b.Top << ".." << b.Bottom;
}

// Key-coloured pixels that the picture's surround cannot reach through other key pixels: the
// gaps inside the figure through which the background shows.
inline int EnclosedKeyPixels(const TBitmap& picture, TColor key) {
  const int w = picture.Width();
  const int h = picture.Height();
  std::vector<char> reached(std::size_t(w) * h, 0);
  std::vector<std::pair<int, int>> pending;
  const auto visit = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    char& r = reached[std::size_t(y) * w + x];
    if (r || picture.Pixel(x, y) != key) return;
    r = 1;
    pending.emplace_back(x, y);
  };
  for (int x = 0; x < w; ++x) {
    visit(x, 0);
    visit(x, h - 1);
  }
  for (int y = 0; y < h; ++y) {
    visit(0, y);
    visit(w - 1, y);
  }
  while (!pending.empty()) {
    const auto [x, y] = pending.back();
    pending.pop_back();
    visit(x + 1, y);
    visit(x - 1, y);
    visit(x, y + 1);
    visit(x, y - 1);
  }
  int enclosed = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) enclosed += picture.Pixel(x, y) == key && !reached[std::size_t(y) * w + x];
  return enclosed;
}

inline bool Holds(const TBitmap& picture, TColor colour) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (picture.Pixel(x, y) == colour) return true;
  return false;
}

inline bool Grey(TColor c) { return RedOf(c) == GreenOf(c) && GreenOf(c) == BlueOf(c); }
