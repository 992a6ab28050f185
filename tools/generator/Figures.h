#pragma once
#include "platform/graphics/Bitmap.h"

// The two moving figures, drawn in flat colours without anti-aliasing.

// Run-cycle pose 1..6 of the runner: 100x100, facing right, on pure white (the key). At another
// `scale` (above 0, at most 8) he is drawn that many times as large on a square as much larger.
TBitmap RunnerPose(int pose, double scale = 1);

// Wing-beat pose 1..6 of the bird: 141x113, flying right, on magenta (255,0,255) (the key).
TBitmap BirdPose(int pose);
