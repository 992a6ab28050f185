#pragma once
#include <optional>
#include <vector>

#include "animation/AnimationState.h"
#include "animation/Scene.h"
#include "platform/graphics/Bitmap.h"
#include "tests/animation/MapHolders.h"

// The program's animation without its window: the stored pictures under their controls'
// names, the three off-screen bitmaps as the window's creation handler sets them up, and a
// bitmap standing in for the window's surface. Starts from the initial state.
class HeadlessScene {
 public:
  HeadlessScene();
  void Tick();
  const TBitmap& Shown() const { return holders_.PictureOf("Image1").Bitmap(); }  // Image1's frame
  const TBitmap& Digit() const { return holders_.PictureOf("t0").Bitmap(); }      // what the faces show
  const TBitmap& Window() const { return window_; }
  const AnimationState& State() const { return state_; }

 private:
  AnimationState state_;
  MapHolders holders_ = StoredSceneHolders();
  ScenePictures pictures_ = holders_.Pictures();
  TBitmap frame_{940, 300};
  TBitmap runner_{100, 100};
  TBitmap bird_{141, 113};
  TBitmap window_{940, 569};
  TickSurfaces surfaces_{frame_, runner_, bird_, window_.Canvas()};
};

inline constexpr int kCycleTicks = 223;

// What the program shows after each tick of one cycle, indexed by TickCount at its start.
struct RenderedTick {
  TBitmap Frame;  // 940 x 300, shown at window (0, 64)
  TBitmap Digit;  // 38 x 55, shown at (55, 425) and (835, 425)
};
std::vector<RenderedTick> RenderCycle();

// The tick whose frame `scene` shows exactly, if any.
std::optional<int> MatchingTick(const std::vector<RenderedTick>& cycle, const TBitmap& scene);

bool SamePixels(const TBitmap& a, const TBitmap& b);
TBitmap Crop(const TBitmap& image, const TRect& area);
