#pragma once
#include <cmath>
#include <limits>

// Every computed fraction becomes a whole number by rounding to the nearest integer,
// ties to the even one: -2.5 -> -2, -0.5 -> 0, 1.5 -> 2, 3.5 -> 4.
// A value beyond the int range gives the nearest end of the range, and NaN gives 0, so that
// no input leaves the result undefined.
inline int Round(double value) {
  constexpr int kLowest = std::numeric_limits<int>::min();
  constexpr int kHighest = std::numeric_limits<int>::max();
  if (std::isnan(value)) return 0;
  if (value <= kLowest) return kLowest;
  if (value >= kHighest) return kHighest;
  const double floor = std::floor(value);
  const double fraction = value - floor;
  int result = static_cast<int>(floor);
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}
