#include "platform/widgets/WholeScale.h"

#include <algorithm>
#include <cmath>

int WholeScale(double desktopScale, TSize available, TSize window) {
  // A scale worked out from dots per inch may fall a hair short of the whole number meant.
  int factor = static_cast<int>(std::floor(desktopScale + 1e-6));
  while (factor > 1 && (window.Width * factor > available.Width || window.Height * factor > available.Height))
    --factor;
  return factor < 1 ? 1 : factor;
}

double ShrinkToFit(TSize available, TSize client, TSize frame) {
  if (client.Width <= 0 || client.Height <= 0) return 1;
  const double across = static_cast<double>(std::max(available.Width - frame.Width, 1)) / client.Width;
  const double down = static_cast<double>(std::max(available.Height - frame.Height, 1)) / client.Height;
  return std::min({1.0, across, down});
}

TSize ShrunkSize(TSize size, double factor) {
  // A hair above the product, so that 940 x (800 / 940) is 800 and not 799.
  const auto shrink = [factor](int length) { return std::max(1, static_cast<int>(std::floor(length * factor + 1e-9))); };
  return {shrink(size.Width), shrink(size.Height)};
}
