#pragma once
#include <cmath>

// Every computed fraction becomes a whole number by rounding to the nearest integer,
// ties to the even one: -2.5 -> -2, -0.5 -> 0, 1.5 -> 2, 3.5 -> 4.
inline int Round(double value) {
  const double floor = std::floor(value);
  const double fraction = value - floor;
  int result = static_cast<int>(floor);
  if (fraction > 0.5 || (fraction == 0.5 && result % 2 != 0)) ++result;
  return result;
}
