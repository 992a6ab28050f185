/*
 * Turns polygons, ellipses, capsules and rectangles into runs of one flat colour, written straight
 * into the bitmap. The curved and polygonal shapes convert their fractional extent into clipped
 * rows with CentresWithin, then work row by row. FillRow clips columns but not the row, so its
 * callers must pass a y inside the bitmap; the capsule tests and writes its pixels itself. Nothing
 * is kept between calls, so a later shape paints over an earlier one.
 */
#include "tools/generator/Raster.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole-pixel bounds from fractional ones, safe for coordinates far outside the bitmap and
// for NaN (which selects nothing).
int ClampToInt(double v, int lo, int hi) {
  // Negated so that NaN returns here too; with `v < lo` it would reach the cast, which is
  // undefined for NaN.
  if (!(v >= lo)) return lo;
  if (!(v <= hi)) return hi;
  return static_cast<int>(v);
}

// The rows and columns whose pixel centres can lie within [minV, maxV].
struct Span {
  int First = 0;
  int Last = -1;
};

// For 1.2 to 3.5 this gives pixels 1 to 3 (centres 1.5 to 3.5). First may reach `size` and Last
// may reach -1, so an extent wholly outside yields an empty span.
Span CentresWithin(double minV, double maxV, int size) {
  return {ClampToInt(std::ceil(minV - 0.5), 0, size), ClampToInt(std::floor(maxV - 0.5), -1, size - 1)};
}

void FillRow(TBitmap& bitmap, int y, int first, int last, TColor colour) {
  first = std::max(first, 0);
  last = std::min(last, bitmap.Width() - 1);
  if (first > last) return;
  TColor* row = bitmap.MutableScanLine(y);
  std::fill(row + first, row + last + 1, colour);
}

struct Crossing {
  double X = 0;
  int Winding = 0;
};

}  // namespace

void FillPolygon(TBitmap& bitmap, const std::vector<PointF>& points, TColor colour) {
  if (points.size() < 3) return;
  double minY = points[0].Y;
  double maxY = points[0].Y;
  for (const PointF& p : points) {
    minY = std::min(minY, p.Y);
    maxY = std::max(maxY, p.Y);
  }
  const Span rows = CentresWithin(minY, maxY, bitmap.Height());
  std::vector<Crossing> crossings;
  for (int y = rows.First; y <= rows.Last; ++y) {
    const double yc = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      const PointF& a = points[i];
      const PointF& b = points[(i + 1) % points.size()];
      // Half-open in y, so a vertex shared by two edges is counted once.
      const bool down = a.Y <= yc && yc < b.Y;
      const bool up = b.Y <= yc && yc < a.Y;
      if (!down && !up) continue;
      // The division cannot be by zero: a horizontal edge is neither down nor up and was skipped.
      const double x = a.X + (yc - a.Y) * (b.X - a.X) / (b.Y - a.Y);
      crossings.push_back({x, down ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& l, const Crossing& r) { return l.X < r.X; });
    // Nonzero winding: overlapping parts of one outline stay filled.
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
      winding += crossings[i].Winding;
      if (winding == 0) continue;
      // Half-open in x as well: crossings at 2.5 and 4.5 fill pixels 2 and 3, leaving centre 4.5
      // to a shape that starts there. The clamp only keeps the cast in range; FillRow does the
      // clipping.
      const int first = ClampToInt(std::ceil(crossings[i].X - 0.5), -1, bitmap.Width());
      const int last = ClampToInt(std::ceil(crossings[i + 1].X - 0.5) - 1, -1, bitmap.Width());
      FillRow(bitmap, y, first, last, colour);
    }
  }
}

void FillEllipse(TBitmap& bitmap, PointF centre, double radiusX, double radiusY, TColor colour) {
  if (!(radiusX > 0) || !(radiusY > 0)) return;
  const Span rows = CentresWithin(centre.Y - radiusY, centre.Y + radiusY, bitmap.Height());
  for (int y = rows.First; y <= rows.Last; ++y) {
    const double dy = (y + 0.5 - centre.Y) / radiusY;
    const double left = 1.0 - dy * dy;
    // Rounding can put an edge row just outside the ellipse, where the square root would be NaN.
    if (left < 0) continue;
    const double half = radiusX * std::sqrt(left);
    const Span columns = CentresWithin(centre.X - half, centre.X + half, bitmap.Width());
    FillRow(bitmap, y, columns.First, columns.Last, colour);
  }
}

void FillCapsule(TBitmap& bitmap, PointF a, PointF b, double width, TColor colour) {
  const double radius = width / 2;
  if (!(radius > 0)) return;
  const Span rows = CentresWithin(std::min(a.Y, b.Y) - radius, std::max(a.Y, b.Y) + radius, bitmap.Height());
  const Span columns =
      CentresWithin(std::min(a.X, b.X) - radius, std::max(a.X, b.X) + radius, bitmap.Width());
  const double dx = b.X - a.X;
  const double dy = b.Y - a.Y;
  const double lengthSquared = dx * dx + dy * dy;
  for (int y = rows.First; y <= rows.Last; ++y) {
    TColor* row = nullptr;
    for (int x = columns.First; x <= columns.Last; ++x) {
      const double px = x + 0.5 - a.X;
      const double py = y + 0.5 - a.Y;
      // The nearest point of the segment to the pixel centre, as a fraction from a to b. Clamping
      // rounds the ends, and when a equals b the 0 makes the shape a disc.
      const double t = lengthSquared > 0 ? std::clamp((px * dx + py * dy) / lengthSquared, 0.0, 1.0) : 0.0;
      const double ex = px - t * dx;
      const double ey = py - t * dy;
      if (ex * ex + ey * ey > radius * radius) continue;
      if (!row) row = bitmap.MutableScanLine(y);
      row[x] = colour;
    }
  }
}

// Reversed bounds paint nothing.
void FillRectangle(TBitmap& bitmap, int left, int top, int right, int bottom, TColor colour) {
  top = std::max(top, 0);
  bottom = std::min(bottom, bitmap.Height() - 1);
  for (int y = top; y <= bottom; ++y) FillRow(bitmap, y, left, right, colour);
}
