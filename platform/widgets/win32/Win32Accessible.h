#pragma once
// What a screen reader finds in the window (Microsoft Active Accessibility): a window whose
// name is the caption, and in it the client area's standard object, whose children are the
// push buttons, with the texts the core draws before them: the scene's description and the
// labels shown, each a read-only element whose name is its text. Only platform/widgets/win32/
// includes it.
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/win32/Win32Native.h"

struct AccessibleState;

class AccessibleTexts {
 public:
  explicit AccessibleTexts(HWND window);
  // Objects that a screen reader still holds answer from then on that they are gone.
  ~AccessibleTexts();
  AccessibleTexts(const AccessibleTexts&) = delete;
  AccessibleTexts& operator=(const AccessibleTexts&) = delete;

  // Takes the texts and tells the screen readers which changed; the scene is announced when
  // the core asks.
  void Set(const native::DrawnTexts& texts);
  // The answer to WM_GETOBJECT: the window's or the client area's object, or 0 for any other.
  LRESULT Answer(WPARAM flags, LPARAM objectId);

 private:
  std::shared_ptr<AccessibleState> state_;
};
