#pragma once
#include "platform/graphics/Canvas.h"

// The two distance scales on the window's own surface: green below the scene, navy above.
// Sets every attribute it uses; draws within the canvas's clip rectangle.
void DrawScales(TCanvas& window);
