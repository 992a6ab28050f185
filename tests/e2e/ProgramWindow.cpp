/*
 * Starts the program on an X server as a child process, finds its window by asking the server,
 * then drives it with synthetic input and reads back pixels, properties and printed text.
 * Construction has to come first: it waits until a window with the child's process id is viewable,
 * and the other methods use the window id stored then. Every query and input goes over the test's
 * own X connection, never through the child process. Input methods end with XSync, which waits for
 * the server but not for the program to react, so tests poll with WaitUntil afterwards. The free
 * functions at the end look at the whole screen instead of one window.
 */
#include "tests/e2e/ProgramWindow.h"

#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <stdlib.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

constexpr auto kShowTimeout = std::chrono::seconds(30);  // a sanitizer build starts slowly

// mkstemp creates the file and overwrites the X's of `pattern` in place, so `pattern` is the real
// path afterwards. Only the name is needed, hence the immediate close; the window's destructor
// removes the file.
std::string NewLogFile() {
  std::string pattern = (std::filesystem::temp_directory_path() / "uniform-motion-e2e-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("cannot make a log file in " + pattern);
  close(fd);
  return pattern;
}

// In the sanitizer build the program's leak check at exit knows what the libraries under Qt
// keep; elsewhere the variable is read by nobody.
std::string LeakOptions() {
  // Options already in the environment are kept in front, and ours are joined to them with a
  // colon, the separator of sanitizer options. UM_LSAN_SUPPRESSIONS has to be a string literal,
  // since it is pasted between two others.
  const char* given = std::getenv("LSAN_OPTIONS");
  return std::string(given ? given : "") + ":suppressions=" UM_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

}  // namespace

ChildProcess::Options LaunchOptions(const XServer& server, const ProgramWindow::Options& options,
                                    const std::string& logFile) {
  ChildProcess::Options launch{
      .Arguments = {options.Program.empty() ? UM_PROGRAM_PATH : options.Program},
      .Environment = {{"DISPLAY", server.Name()}, {"QT_QPA_PLATFORM", "xcb"}, {"LSAN_OPTIONS", LeakOptions()}},
      .OutputFile = logFile};
  launch.Arguments.insert(launch.Arguments.end(), options.Arguments.begin(), options.Arguments.end());
  // Assigned last, so a test's value replaces a default of the same name, DISPLAY included.
  for (const auto& [name, value] : options.Environment) launch.Environment[name] = value;
  return launch;
}

namespace {

struct XFreeDeleter {
  void operator()(void* data) const {
    if (data) XFree(data);
  }
};

// One property of the window as raw items, empty when the window has none.
std::vector<unsigned char> ReadProperty(Display* display, Window window, const char* name, Atom type, int& format,
                                        unsigned long& items) {
  // A missing property leaves `format` and `items` at 0. One of another type than asked for counts
  // as missing too. The length limit is in four-byte units: 65536 of them, or 262144 bytes.
  Atom actualType = None;
  unsigned long after = 0;
  unsigned char* raw = nullptr;
  format = 0;
  items = 0;
  const Atom property = XInternAtom(display, name, False);
  if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, type, &actualType, &format, &items, &after,
                         &raw) != Success)
    return {};
  const std::unique_ptr<unsigned char, XFreeDeleter> owned(raw);
  if (!raw || actualType != type) return {};
  // Xlib hands out 32-bit items as C longs, whatever the size of a long. With 8-byte longs, three
  // items of format 32 take 24 bytes here, while three of format 8 take 3.
  const std::size_t itemSize = format == 32 ? sizeof(long) : static_cast<std::size_t>(format / 8);
  return {raw, raw + items * itemSize};
}

std::vector<long> LongItems(Display* display, Window window, const char* name, Atom type) {
  int format = 0;
  unsigned long items = 0;
  const auto bytes = ReadProperty(display, window, name, type, format, items);
  // Also the way out for an absent property, whose format is 0. Past this point `bytes` holds
  // exactly `items` longs.
  if (format != 32) return {};
  std::vector<long> values(items);
  std::memcpy(values.data(), bytes.data(), items * sizeof(long));
  return values;
}

// XDestroyImage frees the pixel data along with the structure, which XFree alone would not.
struct XImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

TBitmap FromXImage(XImage* image) {
  // These checks make each pixel a word of the form 0x00RRGGBB, which the loop below copies
  // without shifting channels.
  if (image->bits_per_pixel != 32 || image->red_mask != 0xFF0000 || image->green_mask != 0xFF00 ||
      image->blue_mask != 0xFF || image->byte_order != LSBFirst)
    throw std::runtime_error("the screen is not 24-bit TrueColor in 32-bit words");
  TBitmap bitmap(image->width, image->height);
  for (int y = 0; y < image->height; ++y) {
    // Rows are stepped by bytes_per_line, not by width, because the server may pad them.
    const auto* source = reinterpret_cast<const std::uint32_t*>(image->data + std::ptrdiff_t{y} * image->bytes_per_line);
    TColor* target = bitmap.MutableScanLine(y);
    // The top byte carries no colour, so it is set to opaque: red arrives as 0x00FF0000 and is
    // stored as 0xFFFF0000, the form tests compare with.
    for (int x = 0; x < image->width; ++x) target[x] = source[x] | 0xFF000000u;
  }
  return bitmap;
}

TBitmap CaptureDrawable(Display* display, Drawable drawable, const TRect& area) {
  XImage* image = XGetImage(display, drawable, area.Left, area.Top, static_cast<unsigned>(area.Width()),
                            static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("XGetImage failed: the window is gone or the area lies outside it");
  // Owned before the conversion, which throws on an unsupported pixel layout.
  const std::unique_ptr<XImage, XImageDeleter> owned(image);
  return FromXImage(image);
}

}  // namespace

ProgramWindow::ProgramWindow(XServer& server, Options options)
    : display_(server.Connection()),
      logFile_(NewLogFile()),
      process_(LaunchOptions(server, options, logFile_)) {
  // The wait also ends when the program exits, so `shown` may be true without a window. That is
  // why window_ is tested next, and why `shown` then tells an early exit from a timeout.
  const bool shown = WaitUntil([&] { return !process_.Running() || (window_ = FindWindow()) != 0; }, kShowTimeout);
  if (!window_) {
    const auto status = process_.WaitForExit(0ms);
    throw std::runtime_error("the program showed no window (" + (shown ? DescribeStatus(status) : "timed out") +
                             "); it printed:\n" + Log());
  }
}

ProgramWindow::~ProgramWindow() {
  process_.Kill();
  std::filesystem::remove(logFile_);
}

Window ProgramWindow::FindWindow() const { return FindWindowUnder(DefaultRootWindow(display_), 0); }

// Under a window manager the program's window is a child of its frame, not of the root.
Window ProgramWindow::FindWindowUnder(Window top, int depth) const {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, top, &root, &parent, &children, &count)) return 0;
  const std::unique_ptr<Window, XFreeDeleter> owned(children);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // Skips windows that are not mapped yet, so the constructor keeps polling until the window can
    // really be seen.
    if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable) continue;
    const auto pid = LongItems(display_, children[i], "_NET_WM_PID", XA_CARDINAL);
    if (!pid.empty() && pid[0] == process_.Pid()) return children[i];
    // The root's children are searched at depth 0, so the search covers three levels in all:
    // enough for a window nested in a frame, without walking the whole tree.
    if (depth < 2)
      if (const Window found = FindWindowUnder(children[i], depth + 1)) return found;
  }
  return 0;
}

std::string ProgramWindow::Title() const {
  int format = 0;
  unsigned long items = 0;
  const auto utf8 = ReadProperty(display_, window_, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False),
                                 format, items);
  // An empty or differently typed _NET_WM_NAME falls through to WM_NAME.
  if (!utf8.empty()) return {utf8.begin(), utf8.end()};
  char* name = nullptr;
  if (!XFetchName(display_, window_, &name) || !name) return {};
  const std::unique_ptr<char, XFreeDeleter> owned(name);
  return name;
}

std::string ProgramWindow::LegacyTitle() const {
  // Xlib converts in the character type of the process, which the harness sets to UTF-8.
  std::setlocale(LC_CTYPE, "C.UTF-8");
  XTextProperty property{};
  if (!XGetWMName(display_, window_, &property) || !property.value) return {};
  const std::unique_ptr<unsigned char, XFreeDeleter> owned(property.value);
  char** list = nullptr;
  int count = 0;
  // Negative results are errors. A positive one counts characters that could not be converted, and
  // the text is still used.
  if (Xutf8TextPropertyToTextList(display_, &property, &list, &count) < Success || count < 1) return {};
  std::string title = list[0];
  XFreeStringList(list);
  return title;
}

std::vector<long> ProgramWindow::LongProperty(const char* name, const char* type) const {
  return LongItems(display_, window_, name, XInternAtom(display_, type, False));
}

std::string ProgramWindow::ClassName() const {
  XClassHint hint{};
  if (!XGetClassHint(display_, window_, &hint)) return {};
  // Xlib allocates both strings, so both are owned although only the class is returned.
  const std::unique_ptr<char, XFreeDeleter> name(hint.res_name), className(hint.res_class);
  return className ? className.get() : "";
}

TRect ProgramWindow::Geometry() const {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display_, window_, &attributes)) return {};
  int x = 0, y = 0;
  Window child = 0;
  // The x and y among the attributes are relative to the parent, which may be a window manager's
  // frame. Translating the window's own origin gives its place on the screen.
  XTranslateCoordinates(display_, window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return Bounds(x, y, attributes.width, attributes.height);
}

// The result's `flags` say which of its fields were set; nullopt means the window has no such
// hints.
std::optional<XSizeHints> ProgramWindow::NormalHints() const {
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(display_, window_, &hints, &supplied)) return std::nullopt;
  return hints;
}

TBitmap ProgramWindow::Capture() const {
  const TRect geometry = Geometry();
  return Capture(Bounds(0, 0, geometry.Width(), geometry.Height()));
}

TBitmap ProgramWindow::Capture(const TRect& area) const { return CaptureDrawable(display_, window_, area); }

void ProgramWindow::Focus() {
  XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
  XSync(display_, False);
}

void ProgramWindow::MovePointer(TPoint at) {
  // Read anew for each move, as the window may have moved. With the window at (0, 58), the point
  // (10, 20) becomes (10, 78) on the screen; -1 means the screen the pointer is on.
  const TRect geometry = Geometry();
  XTestFakeMotionEvent(display_, -1, geometry.Left + at.X, geometry.Top + at.Y, CurrentTime);
  XSync(display_, False);
}

void ProgramWindow::Click(TPoint at, unsigned button) {
  // A synthetic button press lands wherever the pointer is, so the pointer has to move first.
  MovePointer(at);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

// The key goes to whichever window has the keyboard focus. No modifier is held, so a keysym that
// needs Shift produces its key's unshifted symbol.
void ProgramWindow::PressKey(unsigned long keysym) {
  const KeyCode key = XKeysymToKeycode(display_, keysym);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  XSync(display_, False);
}

void ProgramWindow::RequestClose() {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the message to the client that created the
  // window, which then decides whether to close.
  XSendEvent(display_, window_, False, NoEventMask, &event);
  XSync(display_, False);
}

void ProgramWindow::AskWindowManagerForState(const char* state, bool on) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD, _NET_WM_STATE_REMOVE
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display_, state, False));
  event.xclient.data.l[3] = 2;  // asked by a pager, as wmctrl does
  // Sent to the root, where a window manager listens with these masks; the event's window field
  // names the window meant. With no window manager running, nobody acts on it.
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display_, False);
}

// Reads the file afresh on each call, so it works while the program is still running. An empty
// file gives an empty string.
std::string ProgramWindow::Log() const {
  std::ifstream file(logFile_);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Taken from the root, so it shows whatever lies on top there, including windows that cover the
// program's.
TBitmap CaptureScreen(Display* display, const TRect& area) {
  return CaptureDrawable(display, DefaultRootWindow(display), area);
}

std::vector<Window> ShownWindows(Display* display) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  std::vector<Window> shown;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return shown;
  const std::unique_ptr<Window, XFreeDeleter> owned(children);
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
      shown.push_back(children[i]);
  }
  return shown;
}

// The match is exact and does not fall back to WM_NAME as Title does. A window without
// _NET_WM_NAME reads as an empty caption.
bool ShowsWindowCaptioned(Display* display, const std::string& caption) {
  for (const Window window : ShownWindows(display)) {
    int format = 0;
    unsigned long items = 0;
    const auto name =
        ReadProperty(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), format, items);
    if (std::string(name.begin(), name.end()) == caption) return true;
  }
  return false;
}

// Popups bypass the window manager and so stay directly under the root, where ShownWindows looks,
// even when other windows are framed.
std::vector<Window> ShownPopups(Display* display) {
  std::vector<Window> popups;
  for (const Window window : ShownWindows(display)) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.override_redirect) popups.push_back(window);
  }
  return popups;
}
