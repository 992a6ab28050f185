#pragma once
#include <optional>

#include "animation/AnimationState.h"
#include "animation/Scene.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "tests/animation/MapHolders.h"

// Pictures whose every pixel tells what it is and where in its picture it lies, so that a
// pixel of the composed frame names the picture, the pose and the column it came from.
namespace synthetic {

inline constexpr int kFrameWidth = 940;
inline constexpr int kFrameHeight = 300;
inline constexpr TColor kWindowColour = RGBColor(240, 240, 240);

// The landscape: a colour of its own for every position (red 0..4).
constexpr TColor Landscape(int x, int y) { return 0xFF000000u | TColor(y) << 10 | TColor(x); }
// Poses 1..6; the bottom row of a pose is its key colour (white, magenta).
constexpr TColor Runner(int pose, int column, int row) {
  return RGBColor(std::uint8_t(0x80 + pose), std::uint8_t(column), std::uint8_t(row));
}
constexpr TColor Bird(int pose, int column, int row) {
  return RGBColor(std::uint8_t(0x40 + pose), std::uint8_t(column), std::uint8_t(row));
}
// The markers: only their bottom-left pixel holds the key (magenta, pure blue).
constexpr TColor RunnerMarker(int column, int row) { return RGBColor(0xC0, std::uint8_t(column), std::uint8_t(row)); }
constexpr TColor BirdMarker(int column, int row) { return RGBColor(0xD0, std::uint8_t(column), std::uint8_t(row)); }
// Digit n (t<n+1>) is one flat colour, so a keyed draw of it would leave nothing.
constexpr TColor Digit(int shown) { return RGBColor(0xE0, std::uint8_t(shown), 0); }

enum class Source { Landscape, Runner, Bird, RunnerMarker, BirdMarker, Pen };

// A frame pixel traced back to its picture: the pose (0 for the markers) and the position of
// the picture's top-left corner on the frame.
struct Origin {
  Source From;
  int Pose = 0;
  int Left = 0;
  int Top = 0;
  friend bool operator==(const Origin&, const Origin&) = default;
};
std::optional<Origin> Trace(TColor pixel, int x, int y);

// The scene of one window: its picture controls over the synthetic pictures, the three
// off-screen bitmaps as the window creates them, and a 940x569 window surface.
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  void Tick();
  void RunUntil(int tickCount);  // ticks until TickCount holds this value
  const TBitmap& Shown() const { return holders.PictureOf("Image1").Bitmap(); }

  AnimationState State;
  MapHolders holders;
  TBitmap FrameBitmap{kFrameWidth, kFrameHeight};
  TBitmap RunnerBitmap{100, 100};
  TBitmap BirdBitmap{141, 113};
  TBitmap Window{kFrameWidth, 569, kWindowColour};
  TickSurfaces Surfaces{FrameBitmap, RunnerBitmap, BirdBitmap, Window.Canvas()};
};

}  // namespace synthetic
