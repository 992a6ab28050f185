// The Win32 backend: the process's DPI awareness, the screen, the desktop's colours, the
// error box, the posted tasks and the message loop.
#include "platform/widgets/win32/Win32Backend.h"

#include "platform/widgets/win32/Win32Native.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace win32 {

namespace {

constexpr native::Clause kMeets[] = {
    native::Clause::PostRunsAfterTheReport, native::Clause::UpdateIsOnePaint, native::Clause::PresentShows,
    native::Clause::TimerTicks, native::Clause::StopDropsQueuedTicks, native::Clause::QuitEndsRun,
    native::Clause::ScreenAreas, native::Clause::ButtonsReport,
};

TRect ToTRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

MONITORINFO PrimaryMonitor() {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
  return info;
}

LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* shared = reinterpret_cast<Shared*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case kTickMessage:
      if (shared) Report(*shared, [&] { DeliverTick(*shared, wParam, lParam); });
      return 0;
    case kTaskMessage:
      // One message for each task posted, so that the tasks run one to a message, in order.
      if (shared && !shared->Tasks.empty()) {
        const std::function<void()> task = std::move(shared->Tasks.front());
        shared->Tasks.pop_front();
        Report(*shared, task);
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

// The windows' paints are sent, so they run at once.
void Report(Shared& shared, const std::function<void()>& report) {
  const bool outer = std::exchange(shared.Reporting, true);
  report();
  shared.Reporting = outer;
  for (HWND window : std::exchange(shared.PaintsDue, {})) SendMessageW(window, kPaintDue, 0, 0);
}

void EnterModal(Shared& shared) {
  if (shared.InRun && shared.ModalDepth++ == 0) SetEvent(shared.ThreadsPost);
}

void LeaveModal(Shared& shared) {
  if (shared.InRun && shared.ModalDepth > 0 && --shared.ModalDepth == 0) ResetEvent(shared.ThreadsPost);
}

void MakeSink(Shared& shared, const std::wstring& className) {
  shared.ThreadsPost = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  WNDCLASSW sinkClass{};
  sinkClass.lpfnWndProc = SinkProc;
  sinkClass.hInstance = GetModuleHandleW(nullptr);
  sinkClass.lpszClassName = className.c_str();
  RegisterClassW(&sinkClass);
  shared.Sink = CreateWindowExW(0, className.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, sinkClass.hInstance,
                                nullptr);
  SetWindowLongPtrW(shared.Sink, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&shared));
}

void DestroySink(Shared& shared) {
  SetWindowLongPtrW(shared.Sink, GWLP_USERDATA, 0);
  DestroyWindow(shared.Sink);
  shared.Sink = nullptr;
  CloseHandle(shared.ThreadsPost);
  shared.ThreadsPost = nullptr;
}

namespace {

class Win32Backend final : public native::Backend {
 public:
  explicit Win32Backend(std::string_view programName) : programName_(programName) {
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
      std::fprintf(stderr, "%s: cannot open the desktop: no window can be made (under Wine: DISPLAY is not set, or the Wine session's desktop has no display)\n",
                   programName_.c_str());
      std::fflush(stderr);
      std::_Exit(1);
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    shared_.WindowClass = Widen(programName_) + L" window";
    sinkClass_ = Widen(programName_) + L" messages";
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure();
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = shared_.WindowClass.c_str();
    RegisterClassExW(&windowClass);
    MakeSink(shared_, sinkClass_);
  }

  ~Win32Backend() override {
    DestroySink(shared_);
    for (const auto& [key, font] : shared_.Fonts) DeleteObject(font);
    if (instance_) CloseHandle(instance_);
  }

  std::span<const native::Clause> Meets() const override { return kMeets; }

  std::unique_ptr<native::NativeWindow> MakeWindow(native::WindowEvents& events) override {
    return win32::MakeWindow(shared_, events);
  }
  std::unique_ptr<native::NativeTimer> MakeTimer(native::TimerEvents& events) override {
    return win32::MakeTimer(shared_, events);
  }

  TRect ScreenArea() override { return ToTRect(PrimaryMonitor().rcMonitor); }
  TRect AvailableArea() override { return ToTRect(PrimaryMonitor().rcWork); }
  double DesktopScale() override { return GetDpiForSystem() / 96.0; }
  void SetScale(int factor) override { shared_.Scale = std::max(1, factor); }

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
  // The mutex's name is the build's (UM_INSTANCE_MUTEX), which the installer looks for too.
  bool ClaimSingleInstance(std::string_view) override {
    instance_ = CreateMutexW(nullptr, FALSE, UM_INSTANCE_MUTEX);
    if (!instance_ || GetLastError() != ERROR_ALREADY_EXISTS) return true;
    if (HWND running = FindWindowW(shared_.WindowClass.c_str(), nullptr)) {
      if (IsIconic(running)) ShowWindow(running, SW_RESTORE);
      SetForegroundWindow(running);
    }
    return false;
  }

  void ShowError(std::string_view title, std::string_view message) override {
    const ModalScope modal(shared_);
    MessageBoxW(GetActiveWindow(), Widen(message).c_str(), Widen(title).c_str(), MB_OK | MB_ICONERROR);
  }
  void ShowMessage(std::string_view title, std::string_view message) override {
    const ModalScope modal(shared_);
    MessageBoxW(GetActiveWindow(), Widen(message).c_str(), Widen(title).c_str(), MB_OK | MB_ICONINFORMATION);
  }

  void Post(std::function<void()> task) override {
    shared_.Tasks.push_back(std::move(task));
    PostMessageW(shared_.Sink, kTaskMessage, 0, 0);
  }

  // The loop waits on the running timers beside the queue, so that a tick wakes it at once,
  // as no other thread's message would (Shared::ThreadsPost).
  std::optional<int> Run() override {
    shared_.InRun = true;
    shared_.ModalDepth = 0;
    ResetEvent(shared_.ThreadsPost);
    std::vector<HANDLE> timers;
    std::vector<LPARAM> numbers;
    for (;;) {
      RunningTimers(shared_, timers, numbers);
      const auto count = static_cast<DWORD>(timers.size());
      const DWORD woken = MsgWaitForMultipleObjectsEx(count, timers.data(), INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      if (woken < WAIT_OBJECT_0 + count) Report(shared_, [&] { TimerExpired(shared_, numbers[woken - WAIT_OBJECT_0]); });
      MSG message;
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
          shared_.InRun = false;
          SetEvent(shared_.ThreadsPost);
          return static_cast<int>(message.wParam);
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }

  void Quit(int code) override { PostQuitMessage(code); }

 private:
  std::string programName_;
  std::wstring sinkClass_;
  Shared shared_;
  HANDLE instance_ = nullptr;  // held for the backend's life
};

}  // namespace

std::unique_ptr<native::Backend> MakeBackend(std::string_view programName) {
  return std::make_unique<Win32Backend>(programName);
}

namespace {

// To a console as wide characters, whatever its code page; to a file or a pipe as UTF-8.
void WriteTo(HANDLE to, std::string_view text) {
  DWORD mode = 0;
  if (GetFileType(to) == FILE_TYPE_CHAR && GetConsoleMode(to, &mode)) {
    const std::wstring wide = Widen(text);
    DWORD written = 0;
    WriteConsoleW(to, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  DWORD written = 0;
  WriteFile(to, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

// A windowed program has standard streams only when whoever started it gave them (a script's
// redirection, a pipe). Started from cmd or PowerShell it has none, and writes to their
// console, after the prompt they have already shown; started from a shortcut or Explorer
// there is no console either, and a box says it.
void WriteAnswer(std::string_view text, bool refusal) {
  const HANDLE given = GetStdHandle(refusal ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  if (given && given != INVALID_HANDLE_VALUE && GetFileType(given) != FILE_TYPE_UNKNOWN) {
    WriteTo(given, text);
    return;
  }
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                       nullptr, OPEN_EXISTING, 0, nullptr);
    if (console != INVALID_HANDLE_VALUE) {
      WriteTo(console, "\n" + std::string(text));
      CloseHandle(console);
      FreeConsole();
      return;
    }
    FreeConsole();
  }
  MessageBoxW(nullptr, Widen(text).c_str(), L"uniform-motion", MB_OK | (refusal ? MB_ICONERROR : MB_ICONINFORMATION));
}

}  // namespace win32
