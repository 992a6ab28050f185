#include "app/SceneDescription.h"

#include <cstdio>

#include "platform/graphics/Rounding.h"

namespace {

// The noun after the runner's number: 1, 21, 31 ... "деление"; 2-4, 22-24 ... "деления";
// every other "делений".
const char* Divisions(int n) {
  if (n % 10 == 1 && n % 100 != 11) return "деление";
  if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 10 || n % 100 >= 20)) return "деления";
  return "делений";
}

}  // namespace

std::string DescribeScene(const AnimationState& shown) {
  const int runner = Round(shown.TickCount * 4 / 20.0);
  const int bird = Round(shown.TickCount * 6 / 20.0);
  char text[160];
  std::snprintf(text, sizeof text, "Бегун прошёл %d %s, птица — %d. Секундомеры: %d с.", runner, Divisions(runner),
                bird, static_cast<int>(shown.SecondCount));
  return text;
}
