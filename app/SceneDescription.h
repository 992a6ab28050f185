#pragma once
#include <string>

#include "animation/AnimationState.h"

// The scene in words, for a pupil who cannot see it: how far each body has come in this
// cycle, read off the distance scales (one division 20 pixels, so the runner's 4 pixels a
// tick are 1/5 of a division and the bird's 6 pixels 3/10), and what the stopwatches read.
// `shown` is the state the frame on screen was composed from (the state at the start of the
// tick that composed it), so the words say what the window shows: the faces show its
// SecondCount. "Бегун прошёл 20 делений, птица — 30. Секундомеры: 2 с.", in the window's
// language (Texts.h).
std::string DescribeScene(const AnimationState& shown);
