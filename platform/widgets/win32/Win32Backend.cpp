// The Win32 backend: the process's DPI awareness, the screen, the desktop's colours, the
// error box and the message loop.
#include "platform/widgets/win32/Win32Native.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

bool quitting = false;
bool boxOpen = false;
int scale = 1;

TRect ToTRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

MONITORINFO PrimaryMonitor() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info;
}

struct Error {
  std::wstring Caption;
  std::wstring Text;
};

std::vector<Error> deferred;

void OpenBox(const Error& error) {
  boxOpen = true;
  MessageBoxW(GetActiveWindow(), error.Text.c_str(), error.Caption.c_str(), MB_OK | MB_ICONERROR);
  boxOpen = false;
}

class Win32Backend final : public native::Backend {
 public:
  Win32Backend() {
    // The manifest declares it; a program without the manifest (a test) asks here.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterEmbeddedFonts();
    // Under Wine the desktop may be missing (no X display). As the Linux edition does, the
    // program says so in one line and ends with code 1.
    if (HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr)) {
      DestroyWindow(probe);
    } else {
      std::fprintf(stderr, "uniform-motion: cannot open the desktop: no window can be made (under Wine: DISPLAY is not set, or the Wine session's desktop has no display)\n");
      std::fflush(stderr);
      std::_Exit(1);
    }
    MessageSink();
  }

  std::unique_ptr<native::NativeWindow> MakeWindow(native::WindowEvents& events) override {
    return MakeWin32Window(events);
  }
  std::unique_ptr<native::NativeTimer> MakeTimer(native::TimerEvents& events) override {
    return MakeWin32Timer(events);
  }

  TRect ScreenArea() override { return ToTRect(PrimaryMonitor().rcMonitor); }
  TRect AvailableArea() override { return ToTRect(PrimaryMonitor().rcWork); }
  double DesktopScale() override { return GetDpiForSystem() / 96.0; }
  void SetScale(int factor) override { scale = std::max(1, factor); }

  TColor SystemColor(native::SystemColour role) override {
    static constexpr int kIndex[] = {COLOR_BTNFACE, COLOR_WINDOWTEXT, COLOR_WINDOWFRAME};
    const COLORREF c = GetSysColor(kIndex[static_cast<int>(role)]);
    return RGBColor(GetRValue(c), GetGValue(c), GetBValue(c));
  }

  std::string ProgramPath() override {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return Narrow(path);
  }

  // One copy per user session: a named mutex, which the system drops with the process. A later
  // start brings the running window to the front itself (Windows lets the program that the
  // user has just started give the foreground away) and ends.
  bool ClaimSingleInstance() override {
    instance_ = CreateMutexW(nullptr, FALSE, UM_INSTANCE_MUTEX);
    if (!instance_ || GetLastError() != ERROR_ALREADY_EXISTS) return true;
    if (HWND running = FindWindowW(kWindowClass, nullptr)) {
      if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
      SetForegroundWindow(running);
    }
    return false;
  }

  // The box is modal; an error raised while one is open goes to stderr instead of opening box
  // after box. Inside a paint no box may open (its loop would paint the same area again): it
  // opens from the loop once the paint is over.
  void ShowError(std::string_view title, std::string_view message) override {
    if (boxOpen) {
      std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                   static_cast<int>(message.size()), message.data());
      return;
    }
    Error error{Widen(title), Widen(message)};
    if (Painting()) {
      deferred.push_back(std::move(error));
      PostMessageW(MessageSink(), kErrorMessage, 0, 0);
      return;
    }
    OpenBox(error);
  }

  int Run() override {
    quitting = false;
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 1;
  }

  void Quit(int code) override {
    quitting = true;
    PostQuitMessage(code);
  }

 private:
  HANDLE instance_ = nullptr;  // held for the process's life
};

LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kTickMessage:
      DeliverTick(wParam, lParam);
      return 0;
    case kErrorMessage:
      for (const Error& error : std::exchange(deferred, {})) OpenBox(error);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

// A message-only window: posted ticks and deferred errors are dispatched by whatever loop
// runs, the error box's and the window's move loop included.
HWND MessageSink() {
  static const HWND sink = [] {
    WNDCLASSW sinkClass{};
    sinkClass.lpfnWndProc = SinkProc;
    sinkClass.hInstance = GetModuleHandleW(nullptr);
    sinkClass.lpszClassName = kSinkClass;
    RegisterClassW(&sinkClass);
    return CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, sinkClass.hInstance, nullptr);
  }();
  return sink;
}

bool Quitting() { return quitting; }
int ProcessScale() { return scale; }

std::unique_ptr<native::Backend> native::MakeBackend() { return std::make_unique<Win32Backend>(); }
