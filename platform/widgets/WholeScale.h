#pragma once
#include "platform/graphics/Geometry.h"

// The factor by which the window is shown: a whole one, so that every pixel of the program's
// own drawing becomes a crisp square and every line keeps its width. It is the largest whole
// factor not above the desktop's scale (Xft.dpi / 96 on X11, the output scale on Wayland)
// at which the window still fits the screen's available area, and at least 1.
int WholeScale(double desktopScale, TSize available, TSize window);

// The last resort where even 1x does not fit: the largest factor below 1 at which the client
// area, with the frame round it (which keeps its own size; none on a page), still fits the
// free area, so that all of the window stays in view on a small projector or a narrow page.
// The window is then drawn shrunk smoothly, its controls placed and its fonts sized by the
// same factor (ShrunkSize). 1 where it fits.
double ShrinkToFit(TSize available, TSize client, TSize frame = {});

// A size of layout pixels at a factor below 1, whole pixels rounded down so that it never
// leaves the free area it was fitted to.
TSize ShrunkSize(TSize size, double factor);
