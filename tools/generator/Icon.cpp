#include <algorithm>

#include "tools/generator/Figures.h"
#include "tools/generator/OpaqueBox.h"
#include "tools/generator/Pictures.h"

namespace {

constexpr int kMargin = 0;
// The pose with the longest stride reads best as running at this size.
constexpr int kPose = 2;
constexpr TColor kRunnerKey = clWhite;

}  // namespace

// The runner alone, as large as the icon allows, on a transparent ground. He is drawn at the
// scale of the icon's side to the stored icon's, so every size has edges of its own.
TBitmap Icon(int side) {
  const TBitmap runner = RunnerPose(kPose, double(side) / StoredIconSide);
  const Box box = OpaqueBox(runner, kRunnerKey);
  const int width = box.Right - box.Left + 1;
  const int height = box.Bottom - box.Top + 1;
  // A figure too large for the icon is shrunk by whole-pixel sampling, which keeps its flat colours.
  const double scale = std::min({1.0, double(side - 2 * kMargin) / width, double(side - 2 * kMargin) / height});
  const double left = (side - width * scale) / 2;
  const double top = (side - height * scale) / 2;
  TBitmap icon(side, side, IconKey);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int sx = box.Left + int((x + 0.5 - left) / scale);
      const int sy = box.Top + int((y + 0.5 - top) / scale);
      if (x + 0.5 < left || y + 0.5 < top || sx > box.Right || sy > box.Bottom) continue;
      const TColor c = runner.Pixel(sx, sy);
      if (c != kRunnerKey) icon.SetPixel(x, y, c);
    }
  return icon;
}
