#pragma once
#include "platform/widgets/Form.h"
#include "platform/widgets/Native.h"

// The lesson's commands beyond the three buttons, on keys of the main window and of the graphs
// window and in the context menu of both:
//   Right, Left, Home   while stopped: one tick on, one tick back, back to the cycle's first frame
//   S                   slow motion (a tick every 240 ms) or the normal 60 ms again
//   G                   the graphs window
//   Ctrl+S, Ctrl+Shift+S, Ctrl+T   save the window's picture, the graphs' picture, the table
//   F1                  the help box
// Letters act by their place on the keyboard, whatever the layout.

// Binds the keys and the context menu of the main window.
void AttachLesson(TForm& form);
// What a key that went down in either window does.
void LessonKey(const native::KeyEvent& key);
// Opens the context menu on `form` at `at`.
void LessonMenu(TForm& form, TPoint at);

// The TickCount that the tick whose frame the main window shows started with, 0..222; -1
// before the first tick.
int ShownTick();
