// The frame a window manager will draw around a window, asked for before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS), so that the frame, not only the client area, can be centred
// without a visible jump. X11 only; elsewhere, or without a window manager that answers, no
// frame is known.
#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/widgets/qt/QtNative.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A window manager answers within a few milliseconds; one that does not leaves the window
// centred by its client area.
constexpr auto kAnswerWait = std::chrono::milliseconds(500);

struct XFreeDeleter {
  void operator()(unsigned char* data) const {
    if (data) XFree(data);
  }
};

// The 32-bit items of a property, empty when it is absent or of another type.
std::vector<long> Items(Display* display, Window window, Atom property, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* raw = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actual, &format, &count, &after, &raw) !=
      Success)
    return {};
  const std::unique_ptr<unsigned char, XFreeDeleter> owned(raw);
  if (!raw || actual != type || format != 32) return {};
  const long* items = reinterpret_cast<const long*>(raw);
  return {items, items + count};
}

}  // namespace

std::optional<native::FrameExtents> AskFrameExtents(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  const Window root = DefaultRootWindow(display);
  const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  bool supported = false;
  for (const long atom : Items(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM))
    supported |= static_cast<Atom>(atom) == request;
  if (!supported) return std::nullopt;

  const auto client = static_cast<Window>(window.winId());
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = client;
  event.xclient.message_type = request;
  event.xclient.format = 32;
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  const auto deadline = std::chrono::steady_clock::now() + kAnswerWait;
  do {
    if (const auto frame = Items(display, client, extents, XA_CARDINAL); frame.size() == 4)
      return native::FrameExtents{static_cast<int>(frame[0]), static_cast<int>(frame[1]), static_cast<int>(frame[2]),
                                  static_cast<int>(frame[3])};
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}
