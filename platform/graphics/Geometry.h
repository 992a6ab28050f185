#pragma once
#include <algorithm>

// Pixel coordinates: origin at the top-left, x to the right, y downwards.
struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int Width = 0;
  int Height = 0;
  friend bool operator==(const TSize&, const TSize&) = default;
};

// A rectangle whose right and bottom edges lie just outside it: it holds the pixels
// Left <= x < Right, Top <= y < Bottom.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  constexpr bool Contains(const TRect& r) const {
    return r.IsEmpty() || (r.Left >= Left && r.Right <= Right && r.Top >= Top && r.Bottom <= Bottom);
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TRect Bounds(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

constexpr TRect Offset(const TRect& r, TPoint by) {
  return {r.Left + by.X, r.Top + by.Y, r.Right + by.X, r.Bottom + by.Y};
}

// Each pixel of `r` as a scale x scale block: the rectangle at `scale` times the resolution.
constexpr TRect Scaled(const TRect& r, int scale) {
  return {r.Left * scale, r.Top * scale, r.Right * scale, r.Bottom * scale};
}

constexpr TRect Intersect(const TRect& a, const TRect& b) {
  TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
          std::min(a.Bottom, b.Bottom)};
  return r.IsEmpty() ? TRect{} : r;
}

constexpr TRect Union(const TRect& a, const TRect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
          std::max(a.Bottom, b.Bottom)};
}

// Whether `b` lies on the same rows as `a`, at most `gap` pixels to either side of it: the two
// are then one strip (their Union) with nothing but those few columns between them.
constexpr bool OnSameRowsWithin(const TRect& a, const TRect& b, int gap) {
  return a.Top == b.Top && a.Bottom == b.Bottom && b.Left <= a.Right + gap && a.Left <= b.Right + gap;
}
