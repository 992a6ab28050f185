#pragma once
#include <cstdint>

// The animation state: written only by the tick, initial values from program start.
extern std::int32_t RunnerFrame;  // runner picture the next tick shows: 1 (s1) .. 6 (s6)
extern std::int32_t BirdFrame;    // bird picture the next tick shows: 1 (o1) .. 6 (o6)
extern std::int32_t SecondCount;  // completed model seconds (50 ticks each) in this cycle: 0..4
extern std::int32_t TickCount;    // ticks completed in this cycle: 0..222

// Brings the state back to its initial values, as at program start (for tests).
void ResetAnimationState();
