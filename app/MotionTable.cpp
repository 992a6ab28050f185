#include "app/MotionTable.h"

#include <cstdio>

#include "animation/AnimationState.h"

namespace {

// Whole numbers of hundredths or tenths written as decimals, so no locale has a say.
std::string Decimal(int parts, int per) {
  char text[32];
  std::snprintf(text, sizeof text, per == 100 ? "%d.%02d" : "%d.%d", parts / per, parts % per);
  return text;
}

}  // namespace

std::string MotionTable() {
  std::string table = "tick,t,runner,bird\n";
  for (int tick = 0; tick <= kLastTick; ++tick)
    table += std::to_string(tick) + "," + Decimal(2 * tick, 100) + "," + Decimal(2 * tick, 10) + "," +
             Decimal(3 * tick, 10) + "\n";
  return table;
}
