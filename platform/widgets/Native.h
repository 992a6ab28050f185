#pragma once
// The contract between the widget core (platform/widgets/*.cpp) and a backend (qt/, win32/,
// web/, headless/): what a backend makes and does, and the few calls by which it reports back.
//
// The core decides everything the user can see or do: the repaint procedure, which rectangles
// are repainted and which only presented, the focus and the Tab order, what Space and Enter do,
// the panel and the labels (drawn by the core onto the form's surface), centring, the scale.
// A backend only does native work: it makes a top-level window and its native push buttons,
// shows rectangles of the core's surface, runs a system timer, the error box and the loop,
// plus the corrections that bend its platform toward this contract (a key its toolkit names
// otherwise, a character its system sends beside the key).
//
// The core keeps the rules that hold whatever the backend, so that no backend writes them
// again: no report reaches the core once Quit has been asked for; Present is called only from
// inside Paint; no error box opens while a paint runs (it is posted, and opens once the paint
// has returned) nor while another is open (the error goes to the standard error stream); the
// icon is decoded once and handed over as pixels; the end of the program (the forms' OnDestroy
// and their natives going) is the core's, after Run.
//
// Each backend's header opens with the clauses below that it meets (`Clause`), and answers
// Backend::Meets with the same list; the contract suite (tests/backends/) runs one test per
// clause over every backend and skips, by that list, what a backend says it cannot do.
//
// Coordinates inside the window are layout pixels: the 96-dpi pixels in which the window is
// laid out, origin at the client area's top-left corner. The core picks one whole scale factor
// for the process from DesktopScale and the screen's free area (Backend::SetScale); the
// backend shows one layout pixel as scale x scale device pixels, and Present hands it pixels
// at that resolution, so no backend ever scales an image. Coordinates on the screen
// (ScreenArea, AvailableArea, Move, Extents) are the screen's own device pixels.
//
// Pixels are 32-bit words 0xFFRRGGBB, rows top to bottom: QImage::Format_RGB32, a 32-bit
// top-down DIB (BITMAPINFOHEADER with a negative height), and in the browser the same words
// byte-swapped into an ImageData (R, G, B, A bytes).
//
// Reporting back. A backend calls the core only through the public functions of WindowEvents,
// ButtonEvents and TimerEvents, and through the tasks the core posts (Backend::Post). Each
// runs the core's handling inside the one guard: whatever it throws is shown in the error box,
// captioned with the application's title, and the backend's loop goes on, so nothing ever
// unwinds into a toolkit's event loop or a C library's frames. These calls never throw
// (noexcept) and may be made only from the loop's thread, one at a time, never from inside
// another of them or from inside a call the core is making into the backend.
//
// Lifetime. The core owns every native object through its unique_ptr and destroys a child's
// native object (a button) before its parent's (the window); a backend never deletes one of its
// own accord and must not rely on its toolkit's cascade delete. The events object handed to a
// Make function outlives the native object made with it.
//
// The program makes its backend itself and hands it to the core (TApplication::Initialize);
// each backend folder offers one Make function in its header, and the build's one backend is
// chosen when configuring (-DUM_BACKEND=qt|win32|web|headless).
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

namespace native {

// ---- What a backend reports, and how -------------------------------------------------------

// The keys the core gives a meaning to; every other key is Other and does nothing. A letter
// is the key in that letter's place on a US keyboard, whatever the layout makes it type (a
// Russian layout types "ы" with S): a backend tells it by the scan code, the virtual key or
// KeyboardEvent.code, never by the character produced. Menu is the context-menu key.
enum class Key { Tab, Space, Enter, Escape, Left, Right, Home, F1, F10, Menu, S, G, T, Other };

struct KeyEvent {
  Key Which = Key::Other;
  bool Down = true;         // pressed (true) or released (false)
  bool Shift = false;       // Shift+Tab goes backwards
  bool Ctrl = false;
  bool AutoRepeat = false;  // a press or release the keyboard's auto-repeat made up
  std::uint64_t Time = 0;   // the desktop's time of the event in milliseconds; 0: none given
};

// Reports about the top-level window. The core implements the protected functions; a backend
// calls the public ones, which are the guard around them (Guard.cpp).
class WindowEvents {
 public:
  // The window system needs `area` of the client area shown (first showing, an expose, or the
  // answer to Update). The core repaints what of it is invalid and presents all of it with
  // NativeWindow::Present before it returns. A backend whose toolkit lets it present only from
  // inside its own paint callback (Qt's paintEvent, Win32's WM_PAINT) calls this from there.
  void Paint(const TRect& area) noexcept;
  // The user asks the window to close (close box, Alt+F4, system menu, task list). The core
  // decides: the window stays until the core hides it or destroys it.
  void CloseRequested() noexcept;
  // A key pressed while the window itself, not one of its buttons, has the keyboard focus.
  void KeyPressed(const KeyEvent& key) noexcept;
  // The client area's size changed from outside (a window manager's doing), in layout pixels.
  void Resized(TSize client) noexcept;
  // A right click at `at` on the client area (layout pixels), also on one of its buttons:
  // the user asks for the context menu. Reported when the button goes up or down, once.
  void ContextClicked(TPoint at) noexcept;
  // The user picked item `index` of the menu that PopupMenu last showed. A menu closed with
  // nothing picked reports nothing.
  void MenuChosen(int index) noexcept;
  // The user chose in the save dialog that Save opened where the file goes (a UTF-8 path).
  // A dialog cancelled reports nothing.
  void SavePathChosen(std::string_view path) noexcept;

 protected:
  ~WindowEvents() = default;
  virtual void OnPaint(const TRect& area) = 0;
  virtual void OnCloseRequested() = 0;
  virtual void OnKey(const KeyEvent& key) = 0;
  virtual void OnResized(TSize client) = 0;
  virtual void OnContextClicked(TPoint at) = 0;
  virtual void OnMenuChosen(int index) = 0;
  virtual void OnSavePathChosen(std::string_view path) = 0;
};

// Reports about one native push button.
class ButtonEvents {
 public:
  // A mouse click (press and release on the button). The second press of a double click is a
  // click of its own, so a double click reports two.
  void Clicked() noexcept;
  // A key that reached the button while it holds the focus: Tab, Space and Enter among them,
  // which the backend must not act on natively (no native Space click, no native Tab move).
  void KeyPressed(const KeyEvent& key) noexcept;
  // The native focus came to the button by the user's doing (a mouse press on it).
  void FocusGained() noexcept;

 protected:
  ~ButtonEvents() = default;
  virtual void OnClicked() = 0;
  virtual void OnKey(const KeyEvent& key) = 0;
  virtual void OnFocusGained() = 0;
};

// Reports of one system timer.
class TimerEvents {
 public:
  // One interval has passed. Delivered from the loop only, never while another report runs;
  // a tick missed while the loop was busy is dropped, not queued.
  void Tick() noexcept;

 protected:
  ~TimerEvents() = default;
  virtual void OnTick() = 0;
};

// ---- What a backend makes ------------------------------------------------------------------

// A native push button, a child of the window that made it. It paints itself in the desktop's
// style with the embedded face; it is never the window's default or cancel button and has no
// accelerator. Hidden until Show.
class NativeButton {
 public:
  virtual ~NativeButton() = default;  // removes the native button at once

  virtual void Place(const TRect& bounds) = 0;  // in the window's client coordinates
  virtual void SetVisible(bool visible) = 0;
  virtual void SetCaption(std::string_view utf8) = 0;
  // Rendered with the program's embedded face (registered natively by the backend), whatever
  // the name; PixelHeight() is the character height in layout pixels.
  virtual void SetFont(const TFont& font) = 0;
  // Takes the keyboard focus and shows it at once (the focus rectangle and the default-button
  // emphasis), not only after the keyboard has been used.
  virtual void SetFocus() = 0;
};

// The widths of the frame that the desktop draws around a client area.
struct FrameExtents {
  int Left = 0;
  int Right = 0;
  int Top = 0;
  int Bottom = 0;
  friend bool operator==(const FrameExtents&, const FrameExtents&) = default;
};

// An icon's pixels: Width x Height words 0xAARRGGBB, rows from the top, alpha 0 or 255.
struct IconPixels {
  int Width = 0;
  int Height = 0;
  std::span<const std::uint32_t> Pixels;
};

// What the window's frame looks like.
struct Frame {
  bool Sizeable = true;    // false: a thin fixed frame, the user cannot resize
  bool SystemMenu = true;  // the window menu and the close button
  bool Minimize = true;
  bool Maximize = true;
  int Opacity = 255;       // 0..255, constant over the whole window; 255 is fully opaque
};

// What a screen reader can read of the client area, which the core draws as pixels.
struct DrawnTexts {
  // The texts of the labels shown, in stored order: the question, or instead the conclusions.
  // A label's text may hold CR LF between paragraphs; it is exposed as one text.
  std::span<const std::string> Labels;
  // A short description of the scene, the window's picture, in the window's language: how far
  // each body has come and what the stopwatches read, e.g. "Бегун прошёл 20 делений,
  // птица — 30. Секундомеры: 2 с." Empty when the window has none. While the animation runs
  // it changes at most once a stopwatch second.
  std::string_view Scene;
  // True only when the user stopped the animation or stepped its time: Scene is to be said
  // now, politely (AT-SPI's and UI Automation's polite notification, aria-live="polite").
  // False on every other call, so that nothing is said because a second or a label went by.
  // The core tells a new Scene once the report that changed it has been handled, so a command
  // that steps many times at once makes one announcement, of where it ended.
  bool Announce = false;
};

// One line of a context menu: what it does, and the key that does the same, shown at its right.
struct MenuItem {
  std::string Text;
  std::string Key;
};

// A file the user is asked to save: the name the dialog proposes, the kind of file for its
// filter ("PNG", "CSV") with its extension and media type, and the whole content.
struct SaveOffer {
  std::string FileName;
  std::string Kind;
  std::string Extension;  // "png", without the dot
  std::string MediaType;  // "image/png"
  std::span<const std::uint8_t> Bytes;
};

// The top-level window: a frame with a caption and an icon around a client area of a fixed
// size, which shows the core's surface. Hidden until Show.
class NativeWindow {
 public:
  virtual ~NativeWindow() = default;  // removes the window at once (its buttons are gone by then)

  virtual std::unique_ptr<NativeButton> MakeButton(ButtonEvents& events) = 0;

  virtual void SetCaption(std::string_view utf8) = 0;
  // The icon the desktop shows for the window, decoded by the core.
  virtual void SetIcon(const IconPixels& icon) = 0;
  virtual void SetFrame(const Frame& frame) = 0;
  virtual void SetClientSize(TSize client) = 0;  // in layout pixels
  // Places the client area's top-left corner on the screen.
  virtual void Move(TPoint clientTopLeft) = 0;
  // The frame the desktop will draw round the window, asked for before the window is first
  // shown (so that the whole frame can be centred without a jump); zeros when none is known.
  virtual FrameExtents Extents() = 0;

  // Shows and activates (Show), or hides, the window; neither paints synchronously.
  virtual void Show() = 0;
  virtual void Hide() = 0;

  // Asks for a WindowEvents::Paint of `area` from the loop, as soon as the running report has
  // returned; requests made before that paint are merged into it.
  virtual void Update(const TRect& area) = 0;
  // Shows `area` of the client area from `pixels`: area.Width() x scale by area.Height() x
  // scale words, row after row `stride` words apart. Each of those rows lies area.Left x scale
  // words into a whole row of `stride` words of the same buffer, so a backend may hand on the
  // whole rows and the offset into them. The core calls it only from inside
  // WindowEvents::Paint, so a backend may rely on its own paint callback running.
  virtual void Present(const TRect& area, const TColor* pixels, int stride) = 0;

  // What a screen reader can read of the client area (DrawnTexts above), given again whenever
  // any of it changes and whenever it is to be announced. A backend exposes Labels and Scene
  // through the platform's accessibility interface and, when Announce is set, has Scene said
  // politely (after what is being said). Only a page has text of its own beside its canvas;
  // a desktop backend that exposes nothing has nothing to do here.
  virtual void SetDrawnTexts(const DrawnTexts&) {}

  // Tab on the window's last control (`forward`), or Shift+Tab on its first: true when the
  // window stands among other content that the focus goes on to (a page's window, whose
  // host's links come after it), and the backend then lets the platform move the focus out of
  // the window; false where the focus goes round inside the window, as on a desktop.
  virtual bool PassFocusOn(bool /*forward*/) { return false; }
  // A command the page offers beside the window, outside its area: a real button of the page
  // captioned `utf8`, whose press is reported as a press and release of `key` on this window
  // (KeyPressed), so that the core decides what it does. Only a page has room of its own
  // beside its windows; a desktop backend has nothing to do here.
  virtual void OfferCommand(std::string_view /*utf8*/, Key /*key*/) {}
  // Opens the platform's own popup menu with `items` at `at` (layout pixels in the client
  // area) and returns at once; the pick comes later as WindowEvents::MenuChosen. A menu asked
  // for while one is open replaces it.
  virtual void PopupMenu(std::span<const MenuItem> items, TPoint at) = 0;
  // Opens the platform's own save dialog for `offer`, proposing its file name, and returns at
  // once; the choice comes later as WindowEvents::SavePathChosen, and the core writes the
  // file. A page, which has no dialog and no paths, hands the bytes to the browser as a
  // download of that name instead and reports nothing; it copies them before it returns.
  virtual void Save(const SaveOffer& offer) = 0;
};

// The system's timer, one per TTimer; stopped until Start.
class NativeTimer {
 public:
  virtual ~NativeTimer() = default;  // stops it; no Tick follows
  // Starts anew, the first Tick one full interval from now and then every interval, without
  // drift (Qt::PreciseTimer, a high-resolution waitable timer, setInterval). False when the
  // system has no timer to give.
  virtual bool Start(int intervalMs) = 0;
  // Stops at once: no Tick is reported after it returns, not even one already queued.
  virtual void Stop() = 0;
};

// The desktop's colours the core asks for (TSystemColor in the widgets).
enum class SystemColour { BtnFace, WindowText, WindowFrame };

// The clauses of this contract that a backend can be tested against, one test each in
// tests/backends/. A backend lists those it meets (Backend::Meets); the suite skips the rest.
enum class Clause {
  PostRunsAfterTheReport,  // Post: the task runs from the loop once the running report returned, in order
  UpdateIsOnePaint,        // Update: one Paint from the loop, never from inside Update, covering every request
  PresentShows,            // Present inside Paint shows the pixels given
  TimerTicks,              // Start: Ticks from the loop, the first one interval on
  StopDropsQueuedTicks,    // Stop: no Tick after it, not even one already queued
  QuitEndsRun,             // Quit: Run returns Quit's code once the running report has returned
  ScreenAreas,             // AvailableArea lies inside ScreenArea, both with room for a window
  ButtonsReport,           // a button reports a click, and Tab, Space and Enter instead of acting on them
};

// The one backend of the process, made by the program and handed to Application->Initialize.
class Backend {
 public:
  virtual ~Backend() = default;

  // The clauses above that this backend meets, as its header lists them.
  virtual std::span<const Clause> Meets() const = 0;

  virtual std::unique_ptr<NativeWindow> MakeWindow(WindowEvents& events) = 0;
  virtual std::unique_ptr<NativeTimer> MakeTimer(TimerEvents& events) = 0;

  // The primary screen's whole area (not the work area), in its device pixels.
  virtual TRect ScreenArea() = 0;
  // The part of it that panels and task bars leave free.
  virtual TRect AvailableArea() = 0;
  // The desktop's own scale: 1.0 at 96 dpi, 2.0 at 192 dpi, or a fraction.
  virtual double DesktopScale() = 0;
  // The whole factor by which every window shows its layout pixels; the core calls it once,
  // when it is handed the backend and before it makes anything, and 1 holds until then. The
  // backend hands it to each window it makes.
  virtual void SetScale(int scale) = 0;
  virtual TColor SystemColor(SystemColour role) = 0;
  // The program file's path, from which the default title is made.
  virtual std::string ProgramPath() = 0;
  // One running copy of the program `name` per user and desktop: false when another copy
  // holds the claim and has been asked to bring its windows to the front; true for the first
  // copy, which from then on brings its shown windows to the front whenever a later start
  // asks, and where no claim can be had at all (the program then just runs).
  virtual bool ClaimSingleInstance(std::string_view name) = 0;

  // The standard error box: modal, the message with `title` as its caption, one OK button.
  // The core never asks for it from inside Paint nor while one is open.
  virtual void ShowError(std::string_view title, std::string_view message) = 0;
  // The same box for a message that is no error (the help): no error icon, an information
  // one where the platform has it. The core asks for it as for the error box.
  virtual void ShowMessage(std::string_view title, std::string_view message) = 0;

  // Runs `task` from the loop once the running report has returned (or at once when the loop
  // runs and no report does), after every task posted before it; the loop of a modal box runs
  // it too. The task never throws. Posted after Quit, it may never run.
  virtual void Post(std::function<void()> task) = 0;

  // Runs the loop until Quit and returns Quit's code. Where the loop is not the program's
  // (a page's is the browser's), Run hands it back at once and returns nothing: the reports
  // keep coming from the page's events, and the program's end comes later (Quit).
  virtual std::optional<int> Run() = 0;
  // Ends the loop once the running report has returned. The core makes no report reach
  // itself after this; a backend need not check.
  virtual void Quit(int code) = 0;
};

// The program's answer to its command line (--help, --version, a refused option), given before
// any backend exists, where the user who started the program reads it: standard output, or
// standard error for a refusal. Each backend folder offers WriteAnswer beside its Make
// function; all but Windows's write here. A windowed Windows program may have neither stream:
// it writes to the console it was started from, and where there is none (a shortcut, Explorer)
// it shows the text in a box.
inline void WriteToStandardStream(std::string_view text, bool refusal) {
  std::FILE* to = refusal ? stderr : stdout;
  std::fwrite(text.data(), 1, text.size(), to);
  std::fflush(to);
}

// The headless backend below, which every build carries beside its own: the program draws on
// it when it renders a picture from the command line, with no desktop at all.
std::unique_ptr<Backend> MakeOffscreenBackend(std::string_view programName);

}  // namespace native

// The headless backend (headless/Headless.h) is this contract with no display at all, for the
// widget and app tests: a fixed 1280x1024 screen at scale 1, a fixed palette, the error box a
// list; the tests deliver paints and close requests to its windows, click its buttons and send
// them keys, fire its timers, run its loop over posted tasks and read the pixels presented.
//
// Where a backend says what is missing to reach a desktop ("uniform-motion: cannot connect to
// a display: DISPLAY is not set"), it does so in its Make function, in one line, and ends the
// process with exit code 1.
