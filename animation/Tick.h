#pragma once
#include "animation/AnimationState.h"
#include "animation/Scene.h"

// One timer tick: composes the next frame in FrameBitmap, draws the stopwatch digit on the
// window, advances the state and hands a copy of the frame to Image1.
void RunTick(AnimationState& state, const ScenePictures& pictures, SceneDisplay& display, TickSurfaces& surfaces);
