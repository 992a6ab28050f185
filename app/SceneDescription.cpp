/*
 * Puts the scene into one sentence, whose plural form follows the runner's count alone.
 */
#include "app/SceneDescription.h"

#include "app/Texts.h"
#include "platform/graphics/Rounding.h"

std::string DescribeScene(const AnimationState& shown) {
  // 20.0 keeps the fraction for Round: tick 222 gives 44.4 divisions here and 66.6 for the bird.
  const int runner = Round(shown.TickCount * 4 / 20.0);
  const int bird = Round(shown.TickCount * 6 / 20.0);
  return PluralText("Бегун прошёл %d деление, птица — %d. Секундомеры: %d с.",
                    "Бегун прошёл %d делений, птица — %d. Секундомеры: %d с.", runner,
                    {runner, bird, shown.SecondCount});
}
