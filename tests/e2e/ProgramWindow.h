#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"
#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/XServer.h"

using namespace std::chrono_literals;

// The program under test on a private X server, seen and driven from outside as a user
// would: started with DISPLAY and the xcb platform, its top-level window found by its
// process id (_NET_WM_PID), clicked and typed at with XTest, read back with XGetImage.
// Coordinates are the window's physical pixels, relative to its client area (with no window
// manager there is no frame). Whatever runs is killed when the object goes.
class ProgramWindow {
 public:
  struct Options {
    std::string Program;  // the executable; empty: the program under test
    std::map<std::string, std::string> Environment;  // on top of DISPLAY and QT_QPA_PLATFORM=xcb
    std::vector<std::string> Arguments;  // after the program's name
  };

  // Starts the program and waits for its window to be shown; throws std::runtime_error
  // (with what the program printed) when it ends first or shows nothing in time.
  ProgramWindow(XServer& server, Options options);
  explicit ProgramWindow(XServer& server) : ProgramWindow(server, Options{}) {}
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;

  pid_t Pid() const { return process_.Pid(); }

  std::string Title() const;  // _NET_WM_NAME, else WM_NAME
  // WM_NAME alone, as tools that know no _NET_WM_NAME read it, in UTF-8 whatever its encoding.
  std::string LegacyTitle() const;
  TRect Geometry() const;     // on the screen
  std::optional<XSizeHints> NormalHints() const;
  // A property of 32-bit items (_NET_WM_ICON, _MOTIF_WM_HINTS ...) of the given type; empty when absent.
  std::vector<long> LongProperty(const char* name, const char* type) const;
  std::string ClassName() const;  // WM_CLASS: the class, which desktop entries match

  TBitmap Capture() const;
  TBitmap Capture(const TRect& area) const;

  // What a window manager does when the window is shown: give it the keyboard focus.
  void Focus();
  void Click(TPoint at, unsigned button = Button1);
  void MovePointer(TPoint at);
  void PressKey(unsigned long keysym);
  // The window manager's close request: WM_PROTOCOLS with WM_DELETE_WINDOW.
  void RequestClose();
  // What a pager or `wmctrl -b add,fullscreen` asks the window manager: _NET_WM_STATE with
  // the state ("_NET_WM_STATE_FULLSCREEN") added or removed.
  void AskWindowManagerForState(const char* state, bool on);

  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) { return process_.WaitForExit(timeout); }
  bool Running() { return process_.Running(); }
  std::string Log() const;  // what it printed so far

 private:
  Window FindWindow() const;
  Window FindWindowUnder(Window top, int depth) const;

  Display* display_;
  std::string logFile_;
  ChildProcess process_;
  Window window_ = 0;
};

// How the harness starts the program on `server`: DISPLAY, the xcb platform and, in the
// sanitizer build, the leak suppressions, then the options; its output goes to `logFile`.
ChildProcess::Options LaunchOptions(const XServer& server, const ProgramWindow::Options& options,
                                    const std::string& logFile);

// Polls `done` until it holds or `timeout` passes; says whether it held.
template <typename Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds timeout, std::chrono::milliseconds every = 10ms) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(every);
  }
  return true;
}

TBitmap CaptureScreen(Display* display, const TRect& area);
// The viewable windows straight under the root (with no window manager: every top-level
// window and popup), and whether one of them is captioned `caption` (_NET_WM_NAME).
std::vector<Window> ShownWindows(Display* display);
bool ShowsWindowCaptioned(Display* display, const std::string& caption);
// The viewable override-redirect windows under the root: menus, tooltips.
std::vector<Window> ShownPopups(Display* display);
// Writes a PNG (for failure reports and the README's screenshot).
bool SavePng(const TBitmap& image, const std::string& path);
