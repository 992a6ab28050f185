#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The w x w square a pen stamps around (x, y).
TRect PenSquare(int x, int y, int w) {
  return {x - w / 2, y - w / 2, x + (w - 1) / 2 + 1, y + (w - 1) / 2 + 1};
}

// Written as a select over the whole row, not a branch per pixel, so that it vectorises.
[[gnu::always_inline]] inline void KeyedRowLoop(TColor* __restrict dst, const TColor* __restrict src,
                                                int count, TColor key) {
  for (int i = 0; i < count; ++i) dst[i] = src[i] == key ? dst[i] : src[i];
}

// An AVX2 build of the row, used where the processor has it, halves the keyed copy. On x86-64
// ELF targets the loader picks the clone (an ifunc); on Windows, which has no ifuncs, the
// processor is asked once, at the first keyed copy.
#if defined(__x86_64__) && defined(__ELF__)
__attribute__((target_clones("avx2", "default")))
void KeyedRow(TColor* __restrict dst, const TColor* __restrict src, int count, TColor key) {
  KeyedRowLoop(dst, src, count, key);
}
#elif defined(__x86_64__)
__attribute__((target("avx2")))
void KeyedRowAvx2(TColor* __restrict dst, const TColor* __restrict src, int count, TColor key) {
  KeyedRowLoop(dst, src, count, key);
}

void KeyedRowPlain(TColor* __restrict dst, const TColor* __restrict src, int count, TColor key) {
  KeyedRowLoop(dst, src, count, key);
}

void KeyedRow(TColor* dst, const TColor* src, int count, TColor key) {
  static const auto row = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? KeyedRowAvx2 : KeyedRowPlain;
  }();
  row(dst, src, count, key);
}
#else
void KeyedRow(TColor* __restrict dst, const TColor* __restrict src, int count, TColor key) {
  KeyedRowLoop(dst, src, count, key);
}
#endif

}  // namespace

TCanvas::TCanvas(TBitmap& target) : target_(&target), clip_(target.BoundsRect()) {}

void TCanvas::SetClipRect(const TRect& clip) { clip_ = Intersect(clip, target_->BoundsRect()); }

void TCanvas::ResetClipRect() { clip_ = target_->BoundsRect(); }

void TCanvas::Changed(const TRect& rect) {
  if (OnChange && !rect.IsEmpty()) OnChange(rect);
}

// The bitmap may have been resized since the clip rectangle was set.
TRect TCanvas::Area() const { return Intersect(clip_, target_->BoundsRect()); }

void TCanvas::FillArea(const TRect& area, TColor color) {
  for (int y = area.Top; y < area.Bottom; ++y)
    std::fill_n(target_->MutableScanLine(y) + area.Left, area.Width(), color);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  const TPoint from = penPos_;
  penPos_ = {x, y};
  const int w = std::max(1, Pen.Width);
  const TRect area = Area();

  // A straight line's stamps merge into one rectangle: from the first point to the one before
  // the end.
  if (from.Y == y || from.X == x) {
    if (from == penPos_) return;
    const TPoint last{from.X == x ? x : x + (from.X < x ? -1 : 1),
                      from.Y == y ? y : y + (from.Y < y ? -1 : 1)};
    const TRect covered = Union(PenSquare(from.X, from.Y, w), PenSquare(last.X, last.Y, w));
    const TRect changed = Intersect(covered, area);
    FillArea(changed, Pen.Color);
    Changed(changed);
    return;
  }

  const int dx = std::abs(x - from.X);
  const int dy = -std::abs(y - from.Y);
  const int stepX = from.X < x ? 1 : -1;
  const int stepY = from.Y < y ? 1 : -1;
  long long error = static_cast<long long>(dx) + dy;
  TRect changed;
  for (TPoint p = from; p != penPos_;) {
    const TRect stamp = Intersect(PenSquare(p.X, p.Y, w), area);
    FillArea(stamp, Pen.Color);
    changed = Union(changed, stamp);
    const long long twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      p.X += stepX;
    }
    if (twice <= dx) {
      error += dx;
      p.Y += stepY;
    }
  }
  Changed(changed);
}

void TCanvas::FillRect(const TRect& rect) {
  const TRect changed = Intersect(rect, Area());
  FillArea(changed, Brush.Color);
  Changed(changed);
}

void TCanvas::Draw(int x, int y, const TBitmap& graphic) {
  const TRect area = Area();
  // Checked first so that x + width cannot overflow.
  if (x >= area.Right || y >= area.Bottom) return;
  const TRect changed = Intersect(Bounds(x, y, graphic.Width(), graphic.Height()), area);
  if (changed.IsEmpty()) return;

  // Holding the source's pixels makes drawing a bitmap onto itself read the pixels as they were.
  const TBitmap source(graphic);
  const int width = changed.Width();
  const int height = changed.Height();
  TColor* dst = target_->MutableScanLine(changed.Top) + changed.Left;
  const std::ptrdiff_t stride = target_->Width();
  const TColor* src = source.ScanLine(changed.Top - y) + (changed.Left - x);
  const std::ptrdiff_t sourceStride = source.Width();
  if (source.Transparent()) {
    const TColor key = source.TransparentColor();
    for (int row = 0; row < height; ++row, dst += stride, src += sourceStride)
      KeyedRow(dst, src, width, key);
  } else {
    for (int row = 0; row < height; ++row, dst += stride, src += sourceStride)
      std::copy_n(src, width, dst);
  }
  Changed(changed);
}
