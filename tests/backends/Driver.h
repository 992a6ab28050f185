#pragma once
// What the contract suite needs of one backend beyond Native.h: the backend itself, and the
// few native looks and touches that only its toolkit can give (the pixel a window shows, a key
// pressed on a native button the way the user presses it).
#include <memory>

#include "platform/widgets/Native.h"

namespace driver {

// The backend under test, made once per process.
native::Backend& Backend();
// The colour the window shows at layout pixel (x, y), read from the platform, after a paint.
TColor ShownAt(native::NativeWindow& window, int x, int y);
// Space pressed and released on the button as the user would, delivered by the platform.
void PressSpace(native::NativeButton& button);

}  // namespace driver
