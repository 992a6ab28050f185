#pragma once
#include "platform/graphics/Bitmap.h"

// The two moving figures, drawn in flat colours without anti-aliasing.

// Run-cycle pose 1..6 of the runner: 100x100, facing right, on pure white (the key).
TBitmap RunnerPose(int pose);

// Wing-beat pose 1..6 of the bird: 141x113, flying right, on magenta (255,0,255) (the key).
TBitmap BirdPose(int pose);
