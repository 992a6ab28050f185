// A floor of the Windows edition's running cost: a bare Win32 window of the program's size
// that presents one 64x64 square every 60 ms, moving it along the scene's middle row, and
// nothing else: what a window costs under Wine (or Windows) that presents about what a tick
// changes. Its clock is the program's kind, a high-resolution waitable timer, waited on by the
// message loop itself; each expiry invalidates the square's new place, and WM_PAINT puts it
// there with one SetDIBitsToDevice.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <vector>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

constexpr int kSide = 64;
constexpr int kWidth = 940;
constexpr int kHeight = 569;
constexpr int kTop = 64 + 150 - kSide / 2;  // across the scene's middle row

std::vector<std::uint32_t> square(kSide * kSide);
int x = 0;

RECT Square() { return {x, kTop, x + kSide, kTop + kSide}; }

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      BITMAPINFO info{};
      info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSide, -kSide, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      SetDIBitsToDevice(dc, x, kTop, kSide, kSide, 0, 0, 0, kSide, square.data(), &info, DIB_RGB_COLORS);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  for (int row = 0; row < kSide; ++row)
    for (int column = 0; column < kSide; ++column)
      square[row * kSide + column] = 0xFF000080u | static_cast<std::uint32_t>(column * 4) << 16 |
                                     static_cast<std::uint32_t>(row * 4) << 8;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Proc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = L"bare-win32-window";
  RegisterClassW(&windowClass);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT outer{0, 0, kWidth, kHeight};
  AdjustWindowRect(&outer, style, FALSE);
  HWND window = CreateWindowW(windowClass.lpszClassName, L"bare-win32-window", style, CW_USEDEFAULT, CW_USEDEFAULT,
                              outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNORMAL);

  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
  if (!timer) timer = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  const LARGE_INTEGER due{.QuadPart = -600'000LL};  // 60 ms, in 100 ns units
  if (!timer || !SetWaitableTimer(timer, &due, 60, nullptr, nullptr, FALSE)) return 1;

  for (;;) {
    const DWORD woken = MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE, QS_ALLINPUT);
    if (woken == WAIT_OBJECT_0) {
      x = (x + 4) % (kWidth - kSide);
      const RECT place = Square();
      InvalidateRect(window, &place, FALSE);
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) return static_cast<int>(message.wParam);
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
}
