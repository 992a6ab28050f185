// The Win32 backend under Wine, on a display of its own (tests/backends/CMakeLists.txt).
#include <windows.h>

#include "platform/widgets/win32/Win32Backend.h"
#include "tests/backends/Driver.h"

namespace driver {

namespace {

// The backend's top-level windows are of the class it names after the program.
HWND TopWindow() { return FindWindowW(L"backends-tests window", nullptr); }

}  // namespace

// Never freed, as the program's is not: at exit the toolkit's own statics go in an order of
// their own.
native::Backend& Backend() {
  static native::Backend* const backend = [] {
    auto made = win32::MakeBackend("backends-tests");
    made->SetScale(1);
    return made.release();
  }();
  return *backend;
}

TColor ShownAt(native::NativeWindow&, int x, int y) {
  HWND window = TopWindow();
  HDC dc = GetDC(window);
  const COLORREF shown = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return RGBColor(GetRValue(shown), GetGValue(shown), GetBValue(shown));
}

void PressSpace(native::NativeButton&) {
  HWND button = FindWindowExW(TopWindow(), nullptr, L"BUTTON", nullptr);
  SetFocus(button);
  SendMessageW(button, WM_KEYDOWN, VK_SPACE, 0x00390001);
  SendMessageW(button, WM_CHAR, L' ', 0x00390001);
  SendMessageW(button, WM_KEYUP, VK_SPACE, 0xC0390001);
}

}  // namespace driver
