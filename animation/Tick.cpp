#include "animation/Tick.h"

#include <array>
#include <cstddef>

#include "animation/Stopwatch.h"
#include "platform/graphics/Rounding.h"

namespace {

constexpr int kTicksPerSecond = 50;

// A figure enters from the left at a constant speed; its trail runs at the height of its
// feet (the runner) or of its body (the bird).
struct Figure {
  int Speed;  // pixels per tick
  int StartX;
  int Y;
  int TrailY;

  int X(int tick) const { return Speed * tick + StartX; }
};
constexpr Figure kRunner{4, -35, 180, 254};
constexpr Figure kBird{6, -100, 22, 80};

constexpr int kDashSpacing = 14;
constexpr int kDashLength = 8;

// The equal-time markers of second k: the runner's every 200 pixels on the ground, the
// bird's every 300 in the sky, one pixel left of that grid so that its tip meets the scale.
struct MarkerRow {
  const Picture* ScenePictures::*Marker;
  int Spacing;
  int X;
  int Y;
};
constexpr std::array<MarkerRow, 2> kMarkers{{
    {&ScenePictures::RunnerMarker, 200, 0, 275},
    {&ScenePictures::BirdMarker, 300, -1, 3},
}};

// A number outside 1..6 throws, and the dispatcher reports it, rather than reading past the table.
const Picture& Numbered(const std::array<const Picture*, kPoses>& pictures, std::int32_t number) {
  return *pictures.at(static_cast<std::size_t>(number - 1));
}

// One dash every 14 pixels from the left edge to within 7 pixels of the figure's left edge.
void DrawTrail(TCanvas& frame, const Figure& figure, int tick) {
  const int count = Round(figure.X(tick) / double{kDashSpacing});
  for (int k = 0; k <= count; ++k) {
    frame.MoveTo(kDashSpacing * k, figure.TrailY);
    frame.LineTo(kDashSpacing * k + kDashLength, figure.TrailY);
  }
}

void DrawMarkers(const ScenePictures& pictures, TCanvas& frame, int seconds) {
  for (int k = 0; k <= seconds; ++k)
    for (const MarkerRow& marker : kMarkers)
      frame.Draw(marker.Spacing * k + marker.X, marker.Y, (pictures.*marker.Marker)->Bitmap());
}

}  // namespace

void RunTick(AnimationState& state, const ScenePictures& pictures, SceneDisplay& display, TickSurfaces& surfaces) {
  const int tick = state.TickCount;

  // 1. The runner's pose for this tick.
  surfaces.RunnerBitmap.Assign(Numbered(pictures.Runner, state.RunnerFrame).Bitmap());
  // 2. The stopwatch slot takes the digit for the seconds completed before this tick.
  const Picture& digit = display.ShowDigit(Numbered(pictures.Digits, state.SecondCount + 1));
  // 3. The bird's pose.
  surfaces.BirdBitmap.Assign(Numbered(pictures.Bird, state.BirdFrame).Bitmap());
  // 4. The clean landscape: the frame shares its pixels until the first drawing below.
  surfaces.FrameBitmap.Assign(pictures.Landscape->Bitmap());
  TCanvas& frame = surfaces.FrameBitmap.Canvas();
  // 5. The runner.
  frame.Draw(kRunner.X(tick), kRunner.Y, surfaces.RunnerBitmap);
  // 6. The bird.
  frame.Draw(kBird.X(tick), kBird.Y, surfaces.BirdBitmap);
  // 7. The digit, straight onto both watch faces.
  if (surfaces.Faces)
    surfaces.Faces->Show(surfaces.Window, digit);
  else
    DrawStopwatchDigit(surfaces.Window, digit);
  // 8. The runner's trail, with the frame's own pen.
  DrawTrail(frame, kRunner, tick);
  // 9. The bird's trail.
  DrawTrail(frame, kBird, tick);
  // 10. Advance.
  ++state.RunnerFrame;
  ++state.BirdFrame;
  ++state.TickCount;
  if (state.TickCount % kTicksPerSecond == 0) ++state.SecondCount;
  // 11. The markers, already for the second that this tick completes.
  DrawMarkers(pictures, frame, state.SecondCount);
  // 12. Wrap the poses.
  if (state.RunnerFrame == kPoses + 1) state.RunnerFrame = 1;
  if (state.BirdFrame == kPoses + 1) state.BirdFrame = 1;
  // 13. Start the cycle over.
  if (state.TickCount > kLastTick) state = AnimationState{};
  // 14. Image1 shows the frame; its picture shares the frame's pixels, which the next tick
  // lets go of when it takes the landscape again.
  display.ShowFrame(Picture::FromBitmap("Image1", surfaces.FrameBitmap));
}
