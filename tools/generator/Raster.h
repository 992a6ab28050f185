#pragma once
#include <initializer_list>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"

// Flat shapes for the generator: no anti-aliasing, so a keyed picture holds only the
// colours it is painted with. Coordinates are in pixels; a pixel is filled when its centre
// (x + 0.5, y + 0.5) lies inside the shape. Everything is clipped to the bitmap.
struct PointF {
  double X = 0;
  double Y = 0;
};

void FillPolygon(TBitmap& bitmap, const std::vector<PointF>& points, TColor colour);
void FillEllipse(TBitmap& bitmap, PointF centre, double radiusX, double radiusY, TColor colour);
// A stroke of the given width with round ends (a capsule) from a to b.
void FillCapsule(TBitmap& bitmap, PointF a, PointF b, double width, TColor colour);
void FillRectangle(TBitmap& bitmap, int left, int top, int right, int bottom, TColor colour);  // inclusive
