#pragma once
#include <array>

#include "platform/pictures/Picture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "animation/Stopwatch.h"

inline constexpr int kPoses = 6;

// The pictures the tick reads, resolved once when the window is made: those of Img_f, s1..s6,
// o1..o6, t1..t6, Img_metka and Img_metkaO. Each points at the picture its control holds.
struct ScenePictures {
  const Picture* Landscape = nullptr;
  std::array<const Picture*, kPoses> Runner{};  // RunnerFrame n shows Runner[n - 1]
  std::array<const Picture*, kPoses> Bird{};
  std::array<const Picture*, kPoses> Digits{};  // n completed seconds show Digits[n]
  const Picture* RunnerMarker = nullptr;
  const Picture* BirdMarker = nullptr;
};

// The two controls the tick writes. The window implements it over t0 and Image1; tests
// implement it over pictures of their own.
class SceneDisplay {
 public:
  virtual ~SceneDisplay() = default;
  // t0 takes a copy of the digit and applies its own Transparent flag; returns what it holds.
  virtual const Picture& ShowDigit(const Picture& digit) = 0;
  // Image1 takes a copy of the frame and repaints its own rectangle.
  virtual void ShowFrame(const Picture& frame) = 0;
};

// The surfaces the tick draws on: the three off-screen bitmaps and the window's own canvas.
struct TickSurfaces {
  TBitmap& FrameBitmap;
  TBitmap& RunnerBitmap;
  TBitmap& BirdBitmap;
  TCanvas& Window;
  // What the faces on Window show, where it is kept from tick to tick; without it every tick
  // draws the digit.
  StopwatchFaces* Faces = nullptr;
};
