#pragma once
// What the Win32 backend's files share. Only platform/widgets/win32/ includes it.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/widgets/Native.h"

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

namespace win32 {

class Win32Timer;

// What the message sink receives: a timer's tick (wParam and lParam as the timer posted
// them, for DeliverTick) and a task the core posted (the next in Tasks).
inline constexpr UINT kTickMessage = WM_APP + 1;
inline constexpr UINT kTaskMessage = WM_APP + 2;

// What the backend's windows and timers share. The backend owns it for the process's life.
struct Shared {
  int Scale = 1;  // the whole factor by which every window shows its layout pixels
  std::wstring WindowClass;  // named after the program, which a later start looks for
  // A message-only window made on the loop's thread: posted ticks and tasks are dispatched by
  // whatever loop runs, the error box's and the window's move loop included.
  HWND Sink = nullptr;
  std::map<LPARAM, Win32Timer*> Timers;  // by number: a tick posted by a timer gone since finds none
  LPARAM LastTimer = 0;
  std::deque<std::function<void()>> Tasks;
  std::map<std::pair<int, bool>, HFONT> Fonts;  // by pixel height and italic
  // While the sink runs a tick or a task, the windows asked to paint are painted as soon as
  // it has returned, instead of through a message posted by each (kPaintDue).
  bool Reporting = false;
  std::vector<HWND> PaintsDue;
  // Who takes a running timer's expiries. While Run's loop waits, it waits on the timers
  // itself and delivers their ticks at once; inside a modal loop (a box, a menu, the save
  // dialog, the window's move) and outside Run, each timer's thread waits on its timer and
  // posts the ticks to the sink, which any loop dispatches. Set (a manual-reset event, made
  // with the sink): the threads post.
  HANDLE ThreadsPost = nullptr;
  bool InRun = false;
  int ModalDepth = 0;  // modal loops entered from Run's loop and not yet left
};

// Marks a modal loop entered from inside a report: the timers' threads post the ticks while
// it runs (Shared::ThreadsPost). Scopes nest.
void EnterModal(Shared& shared);
void LeaveModal(Shared& shared);
class ModalScope {
 public:
  explicit ModalScope(Shared& shared) : shared_(shared) { EnterModal(shared_); }
  ~ModalScope() { LeaveModal(shared_); }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  Shared& shared_;
};

// What a window gets sent or posted to paint what was asked of it since its last paint.
inline constexpr UINT kPaintDue = WM_APP + 3;

// The message sink of `shared`, of a window class named `className`, on this thread; and its end.
void MakeSink(Shared& shared, const std::wstring& className);
void DestroySink(Shared& shared);

// The embedded faces, registered with GDI for this process only.
void RegisterEmbeddedFonts();
// A font of the embedded face at `pixelHeight` device pixels, kept in `shared`.
HFONT EmbeddedFont(Shared& shared, int pixelHeight, bool italic);

void DeliverTick(Shared& shared, WPARAM wParam, LPARAM lParam);
// The running timers' handles for Run's loop to wait on, and their numbers beside them.
void RunningTimers(const Shared& shared, std::vector<HANDLE>& handles, std::vector<LPARAM>& numbers);
// Run's loop saw the timer numbered `number` expire: its tick, if it still runs.
void TimerExpired(Shared& shared, LPARAM number);
// Runs a report of the loop's (a tick, a task), then paints what it asked of the windows.
void Report(Shared& shared, const std::function<void()>& report);

// The form's window, of the class registered with WindowProcedure.
WNDPROC WindowProcedure();
std::unique_ptr<native::NativeWindow> MakeWindow(Shared& shared, native::WindowEvents& events);
std::unique_ptr<native::NativeTimer> MakeTimer(Shared& shared, native::TimerEvents& events);

}  // namespace win32
