#include <algorithm>

#include "tools/generator/Figures.h"
#include "tools/generator/OpaqueBox.h"
#include "tools/generator/Pictures.h"

namespace {

constexpr int kSide = 48;
constexpr int kMargin = 0;
// The pose with the longest stride reads best as running at this size.
constexpr int kPose = 2;
constexpr TColor kRunnerKey = clWhite;

}  // namespace

// The runner alone, as large as the icon allows, on a transparent ground.
TBitmap Icon() {
  const TBitmap runner = RunnerPose(kPose);
  const Box box = OpaqueBox(runner, kRunnerKey);
  const int width = box.Right - box.Left + 1;
  const int height = box.Bottom - box.Top + 1;
  // A figure too large for the icon is shrunk by whole-pixel sampling, which keeps its flat colours.
  const double scale = std::min({1.0, double(kSide - 2 * kMargin) / width, double(kSide - 2 * kMargin) / height});
  const double left = (kSide - width * scale) / 2;
  const double top = (kSide - height * scale) / 2;
  TBitmap icon(kSide, kSide, IconKey);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const int sx = box.Left + int((x + 0.5 - left) / scale);
      const int sy = box.Top + int((y + 0.5 - top) / scale);
      if (x + 0.5 < left || y + 0.5 < top || sx > box.Right || sy > box.Bottom) continue;
      const TColor c = runner.Pixel(sx, sy);
      if (c != kRunnerKey) icon.SetPixel(x, y, c);
    }
  return icon;
}
