#pragma once
#include "platform/graphics/Geometry.h"

// The factor by which the window is shown: a whole one, so that every pixel of the program's
// own drawing becomes a crisp square and every line keeps its width. It is the largest whole
// factor not above the desktop's scale (Xft.dpi / 96 on X11, the output scale on Wayland)
// at which the window still fits the screen's available area, and at least 1.
int WholeScale(double desktopScale, TSize available, TSize window);
