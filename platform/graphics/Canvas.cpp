#include "platform/graphics/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Line arithmetic is wide: the distance between two int coordinates does not fit an int.
using Wide = std::int64_t;

// The rectangle [left, right) x [top, bottom) cut to `area`.
TRect CutTo(const TRect& area, Wide left, Wide top, Wide right, Wide bottom) {
  left = std::max<Wide>(left, area.Left);
  top = std::max<Wide>(top, area.Top);
  right = std::min<Wide>(right, area.Right);
  bottom = std::min<Wide>(bottom, area.Bottom);
  if (left >= right || top >= bottom) return {};
  return {int(left), int(top), int(right), int(bottom)};
}

// The w x w square a pen stamps around each point of the box from (x0, y0) to (x1, y1),
// cut to `area`.
TRect StampsIn(const TRect& area, Wide x0, Wide y0, Wide x1, Wide y1, int w) {
  return CutTo(area, std::min(x0, x1) - w / 2, std::min(y0, y1) - w / 2,
               std::max(x0, x1) + (w - 1) / 2 + 1, std::max(y0, y1) + (w - 1) / 2 + 1);
}

// The points of a slanted line, as the walk from its start visits them: the long axis moves
// one pixel at every point, the short one whenever the true line has come half a pixel
// nearer its next pixel than its last, a tie moving on. Point i is known without walking to
// it, so the walk can start where the line enters the clip rectangle.
class LineWalk {
 public:
  LineWalk(TPoint from, TPoint to) {
    const Wide dx = Wide{to.X} - from.X;
    const Wide dy = Wide{to.Y} - from.Y;
    longIsX_ = std::abs(dx) >= std::abs(dy);
    const Wide longDelta = longIsX_ ? dx : dy;
    const Wide shortDelta = longIsX_ ? dy : dx;
    longStart_ = longIsX_ ? from.X : from.Y;
    shortStart_ = longIsX_ ? from.Y : from.X;
    longStep_ = longDelta < 0 ? -1 : 1;
    shortStep_ = shortDelta < 0 ? -1 : 1;
    steps_ = std::abs(longDelta);
    rise_ = std::abs(shortDelta);
  }

  // The points stamped: 0 to Steps() - 1, the start included, the end left out.
  Wide Steps() const { return steps_; }
  Wide X(Wide i) const { return longIsX_ ? Long(i) : Short(i); }
  Wide Y(Wide i) const { return longIsX_ ? Short(i) : Long(i); }

  // The points whose coordinates lie in [low, high] on both axes: one run, since both
  // coordinates move one way only. Empty when first > last.
  void Within(Wide lowX, Wide lowY, Wide highX, Wide highY, Wide& first, Wide& last) const {
    const Wide lowLong = longIsX_ ? lowX : lowY, highLong = longIsX_ ? highX : highY;
    const Wide lowShort = longIsX_ ? lowY : lowX, highShort = longIsX_ ? highY : highX;
    // Along the long axis point i lies at start + step * i.
    first = std::max<Wide>(0, longStep_ > 0 ? lowLong - longStart_ : longStart_ - highLong);
    last = std::min<Wide>(steps_ - 1, longStep_ > 0 ? highLong - longStart_ : longStart_ - lowLong);
    // Along the short axis the distance moved never falls, so each bound is one search.
    const Wide nearShort = shortStep_ > 0 ? lowShort - shortStart_ : shortStart_ - highShort;
    const Wide farShort = shortStep_ > 0 ? highShort - shortStart_ : shortStart_ - lowShort;
    first = std::max(first, FirstMovedAtLeast(nearShort));
    last = std::min(last, FirstMovedAtLeast(farShort + 1) - 1);
  }

 private:
  // How far the short axis has moved at point i: i * rise / steps, rounded, ties up. The
  // product needs more than 64 bits.
  Wide Moved(Wide i) const {
    __extension__ using Wider = __int128;
    return Wide((Wider{2} * i * rise_ + steps_) / (Wider{2} * steps_));
  }
  Wide Long(Wide i) const { return longStart_ + longStep_ * i; }
  Wide Short(Wide i) const { return shortStart_ + shortStep_ * Moved(i); }

  // The first point, from 0 to steps_, that has moved at least `distance`.
  Wide FirstMovedAtLeast(Wide distance) const {
    Wide low = 0, high = steps_;
    while (low < high) {
      const Wide middle = low + (high - low) / 2;
      if (Moved(middle) >= distance)
        high = middle;
      else
        low = middle + 1;
    }
    return low;
  }

  bool longIsX_ = true;
  Wide longStart_ = 0, shortStart_ = 0;
  int longStep_ = 1, shortStep_ = 1;
  Wide steps_ = 0, rise_ = 0;
};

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
#elif defined(__wasm_simd128__)
// In wasm the compiler leaves the row's select a branch per pixel: here it takes four pixels
// at a time, in the compiler's own vectors (wasm's v128), the key's lanes from the target; two
// such steps a turn of the loop, as AVX2 takes eight pixels natively.
void KeyedRow(TColor* __restrict dst, const TColor* __restrict src, int count, TColor key) {
  using Lanes = TColor __attribute__((vector_size(16)));
  const auto four = [key](TColor* __restrict to, const TColor* __restrict from) {
    Lanes s, d;
    std::memcpy(&s, from, sizeof s);
    std::memcpy(&d, to, sizeof d);
    const Lanes isKey = reinterpret_cast<Lanes>(s == key);
    const Lanes row = (d & isKey) | (s & ~isKey);
    std::memcpy(to, &row, sizeof row);
  };
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    four(dst + i, src + i);
    four(dst + i + 4, src + i + 4);
  }
  if (i + 4 <= count) {
    four(dst + i, src + i);
    i += 4;
  }
  KeyedRowLoop(dst + i, src + i, count - i, key);
}
#else
void KeyedRow(TColor* __restrict dst, const TColor* __restrict src, int count, TColor key) {
  KeyedRowLoop(dst, src, count, key);
}
#endif

// Whether `area` of the target already holds the source's pixels from `from` on: an opaque
// picture drawn again where it stands (the stopwatch digit, every tick) then writes nothing,
// so nothing is shown again for it and a bitmap that shares its pixels keeps sharing them.
bool AlreadyThere(const TBitmap& target, const TRect& area, const TBitmap& source, TPoint from) {
  for (int row = 0; row < area.Height(); ++row) {
    const TColor* there = target.ScanLine(area.Top + row) + area.Left;
    if (!std::equal(there, there + area.Width(), source.ScanLine(from.Y + row) + from.X)) return false;
  }
  return true;
}

}  // namespace

TCanvas::TCanvas(TBitmap& target) : target_(&target), clip_(target.BoundsRect()) {}

void TCanvas::SetClipRect(const TRect& clip) { clip_ = Intersect(clip, target_->BoundsRect()); }

void TCanvas::ResetClipRect() { clip_ = target_->BoundsRect(); }

void TCanvas::Changed(const TRect& placed, const TRect& changed) {
  if (OnChange && !placed.IsEmpty()) OnChange(placed, changed);
}

// The bitmap may have been resized since the clip rectangle was set.
TRect TCanvas::Area() const { return Intersect(clip_, target_->BoundsRect()); }

void TCanvas::FillArea(const TRect& area, TColor color) {
  if (area.IsEmpty()) return;
  TColor* row = target_->MutableArea(area);
  for (int y = area.Top; y < area.Bottom; ++y, row += target_->Width()) std::fill_n(row, area.Width(), color);
}

void TCanvas::MoveTo(int x, int y) { penPos_ = {x, y}; }

void TCanvas::LineTo(int x, int y) {
  const TPoint from = penPos_;
  penPos_ = {x, y};
  const int w = std::clamp(Pen.Width, 1, kMaxPenWidth);
  const TRect area = Area();
  if (from == penPos_ || area.IsEmpty()) return;

  // A straight line's stamps merge into one rectangle: from the first point to the one before
  // the end.
  if (from.Y == y || from.X == x) {
    const Wide lastX = from.X == x ? x : Wide{x} + (from.X < x ? -1 : 1);
    const Wide lastY = from.Y == y ? y : Wide{y} + (from.Y < y ? -1 : 1);
    const TRect changed = StampsIn(area, from.X, from.Y, lastX, lastY, w);
    FillArea(changed, Pen.Color);
    Changed(changed);
    return;
  }

  // Only the points within half a pen of the clip rectangle can reach it; the walk visits
  // those alone, however far away the ends lie.
  const LineWalk walk(from, penPos_);
  Wide first = 0, last = 0;
  walk.Within(Wide{area.Left} - (w - 1) / 2, Wide{area.Top} - (w - 1) / 2,
              Wide{area.Right} - 1 + w / 2, Wide{area.Bottom} - 1 + w / 2, first, last);
  TRect changed;
  for (Wide i = first; i <= last; ++i) {
    const TRect stamp = StampsIn(area, walk.X(i), walk.Y(i), walk.X(i), walk.Y(i), w);
    FillArea(stamp, Pen.Color);
    changed = Union(changed, stamp);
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
  const TRect placed = Intersect(Bounds(x, y, graphic.Width(), graphic.Height()), area);
  if (placed.IsEmpty()) return;

  // Holding the source's pixels makes drawing a bitmap onto itself read the pixels as they were.
  const TBitmap source(graphic);
  if (source.Transparent()) {
    // Around a figure its picture is mostly key: only the part that is not is read and written.
    const TRect written = Intersect(placed, Offset(source.UnkeyedBounds(), {x, y}));
    if (!written.IsEmpty()) {
      TColor* dst = target_->MutableArea(written);
      const TColor* src = source.ScanLine(written.Top - y) + (written.Left - x);
      const TColor key = source.TransparentColor();
      for (int row = 0; row < written.Height(); ++row, dst += target_->Width(), src += source.Width())
        KeyedRow(dst, src, written.Width(), key);
    }
    Changed(placed, written);
    return;
  }
  if (AlreadyThere(*target_, placed, source, {placed.Left - x, placed.Top - y})) return;
  TColor* dst = target_->MutableArea(placed);
  const TColor* src = source.ScanLine(placed.Top - y) + (placed.Left - x);
  for (int row = 0; row < placed.Height(); ++row, dst += target_->Width(), src += source.Width())
    std::copy_n(src, placed.Width(), dst);
  Changed(placed);
}
