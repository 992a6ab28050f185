#pragma once
#include "platform/graphics/Bitmap.h"
#include "tools/generator/Encoders.h"

// The pictures of the scene besides the two figures (Figures.h).

// The 940x300 landscape: sky with clouds over a rolling field.
TBitmap Landscape();

// The stopwatch digit 0..5: a slanted seven-segment figure, white on black, 38x55, greys only.
TBitmap Digit(int value);

// The equal-time markers: the runner's (18x24, pointing down, on magenta) and the bird's
// (20x24, pointing up, on pure blue).
TBitmap RunnerMarker();
TBitmap BirdMarker();

// The wrist stopwatch, 112x150, whose digit window shows `digitZero` (the decoded stopwatch
// digit 0) in its own palette.
IndexedPicture Watch(const TBitmap& digitZero);

// The program icon, `side` pixels square (16 to 256), on its key colour; `IconKey` marks the
// transparent pixels. The program stores the 48x48 one; the desktop's icon theme takes the
// others, each drawn for its size.
TBitmap Icon(int side);
inline constexpr int StoredIconSide = 48;
inline constexpr TColor IconKey = RGBColor(255, 0, 255);
