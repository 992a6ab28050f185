/*
 * Keeps four animation counters as globals and puts them back to their starting values, 1 for the
 * frames and 0 for the counts.
 */
#include "animation/AnimationState.h"

std::int32_t RunnerFrame = 1;
std::int32_t BirdFrame = 1;
std::int32_t SecondCount = 0;
std::int32_t TickCount = 0;

void ResetAnimationState() {
  RunnerFrame = 1;
  BirdFrame = 1;
  SecondCount = 0;
  TickCount = 0;
}
