#pragma once
#include <cstdint>

// The cycle's last tick: after the tick that starts with this TickCount the cycle starts over.
inline constexpr std::int32_t kLastTick = 222;

// The animation state: written only by the tick, initial values from program start.
struct AnimationState {
  std::int32_t RunnerFrame = 1;  // runner picture the next tick shows: 1 (s1) .. 6 (s6)
  std::int32_t BirdFrame = 1;    // bird picture the next tick shows: 1 (o1) .. 6 (o6)
  std::int32_t SecondCount = 0;  // completed model seconds (50 ticks each) in this cycle: 0..4
  std::int32_t TickCount = 0;    // ticks completed in this cycle: 0..222
};
