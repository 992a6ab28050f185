/*
 * Builds pictures whose colours encode pose, column and row, puts them in the controls a tick
 * reads, and decodes a frame pixel back to its origin. Trace reverses the colour functions that
 * the Scene constructor paints with, so the two must change together. Scene::RunUntil repeats Tick
 * and leaves the wanted count still to be drawn.
 */
#include "tests/animation/SyntheticScene.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

#include "animation/AnimationState.h"
#include "animation/Tick.h"

namespace synthetic {
namespace {

TBitmap Painted(int width, int height, const std::function<TColor(int, int)>& colour) {
  TBitmap bitmap(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, colour(x, y));
  return bitmap;
}

Picture Made(const std::string& holder, const TBitmap& bitmap) { return Picture::FromBitmap(holder, bitmap); }

}  // namespace

std::optional<Origin> Trace(TColor pixel, int x, int y) {
  const int column = GreenOf(pixel);
  const int row = BlueOf(pixel);
  const int red = RedOf(pixel);
  if (pixel == clWhite) return Origin{Source::Pen, 0, 0, 0};
  // The landscape's red stays at 4 or below, since its largest value, 299 << 10 | 939, is under 5
  // << 16. Comparing with Landscape(x, y) rejects a landscape pixel that came from another place.
  if (red <= 4) {
    if (pixel != Landscape(x, y)) return std::nullopt;
    return Origin{Source::Landscape, 0, 0, 0};
  }
  struct Kind {
    int FirstRed;
    int Poses;
    Source From;
  };
  constexpr std::array<Kind, 4> kKinds{{
      {0x81, 6, Source::Runner},
      {0x41, 6, Source::Bird},
      {0xC0, 1, Source::RunnerMarker},
      {0xD0, 1, Source::BirdMarker},
  }};
  // Red 0x84 and green 4 at x 5 give runner pose 0x84 - 0x81 + 1 = 4 and left edge 5 - 4 = 1.
  for (const Kind& kind : kKinds)
    if (red >= kind.FirstRed && red < kind.FirstRed + kind.Poses)
      return Origin{kind.From, kind.Poses == 1 ? 0 : red - kind.FirstRed + 1, x - column, y - row};
  return std::nullopt;
}

Scene::Scene() {
  holders.Hold("Img_f", Made("Img_f", Painted(kFrameWidth, kFrameHeight, Landscape)), false);
  for (int pose = 1; pose <= 6; ++pose) {
    const std::string number = std::to_string(pose);
    holders.Hold("s" + number, Made("s" + number, Painted(100, 100, [pose](int x, int y) {
                                 // The white key row falls on frame row 180 + 99 = 279; drawn
                                 // unkeyed, it would trace as Pen outside the trail rows.
                                 return y == 99 ? clWhite : Runner(pose, x, y);
                               })),
                 true);
    holders.Hold("o" + number, Made("o" + number, Painted(141, 113, [pose](int x, int y) {
                                 return y == 112 ? clFuchsia : Bird(pose, x, y);
                               })),
                 true);
    holders.Hold("t" + number, Made("t" + number, TBitmap(38, 55, Digit(pose - 1))), true);
  }
  // t1 must be held by now, as PictureOf throws for an unknown name.
  holders.Hold("t0", holders.PictureOf("t1"), true);
  holders.Hold("Img_metka", Made("Img_metka", Painted(18, 24, [](int x, int y) {
                                   return x == 0 && y == 23 ? clFuchsia : RunnerMarker(x, y);
                                 })),
               true);
  holders.Hold("Img_metkaO", Made("Img_metkaO", Painted(20, 24, [](int x, int y) {
                                    return x == 0 && y == 23 ? clBlue : BirdMarker(x, y);
                                  })),
               true);
  holders.Hold("Image1", Picture(), false);

  FrameBitmap.Canvas().Pen = TPen{clWhite, 3};
  RunnerBitmap.SetTransparent(true);
  BirdBitmap.SetTransparent(true);
}

// The picture pointers are resolved anew for each tick, so a picture held anew between ticks is
// picked up.
void Scene::Tick() { RunTick(State, holders.Pictures(), holders, Surfaces); }

void Scene::RunUntil(int tickCount) {
  // A state that leaves its cycle would never get there.
  for (int tick = 0; tick < 223 && State.TickCount != tickCount; ++tick) Tick();
  if (State.TickCount != tickCount) throw std::logic_error("TickCount never reached " + std::to_string(tickCount));
}

}  // namespace synthetic
