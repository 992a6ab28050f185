#include "animation/Tick.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "animation/AnimationState.h"
#include "animation/Stopwatch.h"
#include "platform/graphics/Rounding.h"

namespace {

constexpr int kTicksPerSecond = 50;
constexpr int kLastTick = 222;
constexpr int kPoses = 6;

constexpr std::array<std::string_view, kPoses> kRunnerPoses{"s1", "s2", "s3", "s4", "s5", "s6"};
constexpr std::array<std::string_view, kPoses> kBirdPoses{"o1", "o2", "o3", "o4", "o5", "o6"};
// The digit for n completed seconds is held by t<n+1>.
constexpr std::array<std::string_view, kPoses> kDigits{"t1", "t2", "t3", "t4", "t5", "t6"};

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
  std::string_view Holder;
  int Spacing;
  int X;
  int Y;
};
constexpr std::array<MarkerRow, 2> kMarkers{{
    {"Img_metka", 200, 0, 275},
    {"Img_metkaO", 300, -1, 3},
}};

// A number outside 1..6 throws, and the dispatcher reports it, rather than reading past the table.
std::string_view Numbered(const std::array<std::string_view, kPoses>& names, std::int32_t number) {
  return names.at(static_cast<std::size_t>(number - 1));
}

// One dash every 14 pixels from the left edge to within 7 pixels of the figure's left edge.
void DrawTrail(TCanvas& frame, const Figure& figure, int tick) {
  const int count = Round(figure.X(tick) / double{kDashSpacing});
  for (int k = 0; k <= count; ++k) {
    frame.MoveTo(kDashSpacing * k, figure.TrailY);
    frame.LineTo(kDashSpacing * k + kDashLength, figure.TrailY);
  }
}

void DrawMarkers(SceneHolders& holders, TCanvas& frame, int seconds) {
  for (int k = 0; k <= seconds; ++k)
    for (const MarkerRow& marker : kMarkers)
      frame.Draw(marker.Spacing * k + marker.X, marker.Y, holders.PictureOf(marker.Holder).Bitmap());
}

}  // namespace

void RunTick(SceneHolders& holders, TickSurfaces& surfaces) {
  const int tick = TickCount;

  // 1. The runner's pose for this tick.
  surfaces.RunnerBitmap.Assign(holders.PictureOf(Numbered(kRunnerPoses, RunnerFrame)).Bitmap());
  // 2. The stopwatch slot takes the digit for the seconds completed before this tick.
  holders.ReplacePicture("t0", holders.PictureOf(Numbered(kDigits, SecondCount + 1)));
  // 3. The bird's pose.
  surfaces.BirdBitmap.Assign(holders.PictureOf(Numbered(kBirdPoses, BirdFrame)).Bitmap());
  // 4. The clean landscape: the frame shares its pixels until the first drawing below.
  surfaces.FrameBitmap.Assign(holders.PictureOf("Img_f").Bitmap());
  TCanvas& frame = surfaces.FrameBitmap.Canvas();
  // 5. The runner.
  frame.Draw(kRunner.X(tick), kRunner.Y, surfaces.RunnerBitmap);
  // 6. The bird.
  frame.Draw(kBird.X(tick), kBird.Y, surfaces.BirdBitmap);
  // 7. The digit, straight onto both watch faces.
  DrawStopwatchDigit(surfaces.Window, holders.PictureOf("t0"));
  // 8. The runner's trail, with the frame's own pen.
  DrawTrail(frame, kRunner, tick);
  // 9. The bird's trail.
  DrawTrail(frame, kBird, tick);
  // 10. Advance.
  ++RunnerFrame;
  ++BirdFrame;
  ++TickCount;
  if (TickCount % kTicksPerSecond == 0) ++SecondCount;
  // 11. The markers, already for the second that this tick completes.
  DrawMarkers(holders, frame, SecondCount);
  // 12. Wrap the poses.
  if (RunnerFrame == kPoses + 1) RunnerFrame = 1;
  if (BirdFrame == kPoses + 1) BirdFrame = 1;
  // 13. Start the cycle over.
  if (TickCount > kLastTick) ResetAnimationState();
  // 14. Image1 shows the frame; its picture shares the frame's pixels, which the next tick
  // lets go of when it takes the landscape again.
  holders.ReplacePicture("Image1", Picture::FromBitmap("Image1", surfaces.FrameBitmap));
}
