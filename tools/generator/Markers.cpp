#include <span>
#include <vector>

#include "tools/generator/Pictures.h"
#include "tools/generator/Raster.h"

namespace {

struct Layer {
  std::vector<PointF> Outline;
  TColor Colour;
};

struct MarkerDrawing {
  int Width;
  int Height;
  TColor Key;
  std::vector<Layer> Layers;  // painted in order, each over the last
};

constexpr TColor kRim = RGBColor(255, 255, 205);

// The runner's marker points down at the field. Its tip is two pixels wide at x 9..10 while
// the 18-pixel base centres on 8.5, so the outline leans a little to the right. The top row
// is a light green band, the lit upper face of the triangle.
MarkerDrawing RunnerMarkerDrawing() {
  constexpr TColor kGreen = RGBColor(23, 178, 2);
  constexpr TColor kLitGreen = RGBColor(158, 228, 85);
  return {18, 24, RGBColor(255, 0, 255),
          {
              {{{0, 0}, {18, 0}, {11, 24}, {9, 24}}, kRim},
              {{{1.7, 0}, {16.4, 0}, {10.3, 22.0}, {9.9, 22.0}}, kGreen},
              {{{1.7, 1}, {3.9, 1}, {10.2, 18.0}, {9.2, 20.0}}, kLitGreen},
              {{{0, 0}, {18, 0}, {18, 1}, {0, 1}}, kLitGreen},
          }};
}

// The bird's marker points up at the sky. Its outermost pixels are a near-blue fringe that
// softens the rim against the blue of the scene's top edge; being no exact key colour, the
// fringe is drawn.
MarkerDrawing BirdMarkerDrawing() {
  constexpr TColor kFringe = RGBColor(8, 8, 253);
  constexpr TColor kLightBlue = RGBColor(89, 89, 255);
  return {20, 24, RGBColor(0, 0, 255),
          {
              {{{10, 0}, {12, 0}, {20, 22}, {20, 24}, {1, 24}, {1, 22}}, kFringe},
              {{{10.6, 0.6}, {11.4, 0.6}, {19, 22.2}, {19, 23}, {2, 23}, {2, 22.2}}, kRim},
              {{{10.9, 4.0}, {17.1, 21.5}, {3.9, 21.5}}, kLightBlue},
          }};
}

TBitmap Paint(const MarkerDrawing& drawing) {
  TBitmap marker(drawing.Width, drawing.Height, drawing.Key);
  for (const Layer& layer : drawing.Layers) FillPolygon(marker, layer.Outline, layer.Colour);
  return marker;
}

}  // namespace

TBitmap RunnerMarker() { return Paint(RunnerMarkerDrawing()); }
TBitmap BirdMarker() { return Paint(BirdMarkerDrawing()); }
