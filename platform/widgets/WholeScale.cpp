#include "platform/widgets/WholeScale.h"

#include <cmath>

int WholeScale(double desktopScale, TSize available, TSize window) {
  // A scale worked out from dots per inch may fall a hair short of the whole number meant.
  int factor = static_cast<int>(std::floor(desktopScale + 1e-6));
  while (factor > 1 && (window.Width * factor > available.Width || window.Height * factor > available.Height))
    --factor;
  return factor < 1 ? 1 : factor;
}
