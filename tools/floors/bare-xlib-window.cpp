// The lowest floor of the running cost: a bare Xlib window of the program's size that puts one
// 64x64 image every 60 ms with XPutImage, moving it along the scene's middle row, and nothing
// else: no toolkit, no back buffer.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xatom.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kSide = 64;
constexpr int kTop = 64 + 150 - kSide / 2;  // across the row where the probe looks for a frame
constexpr long kIntervalNs = 60'000'000;

long long Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fputs("bare-xlib-window: cannot open the display\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(display);
  const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 940, 569, 0,
                                            BlackPixel(display, screen), WhitePixel(display, screen));
  Atom close = XInternAtom(display, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display, window, &close, 1);
  // As every toolkit does, so that the desktop (and the probe) can tell whose window it is.
  const long pid = getpid();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  XSelectInput(display, window, ExposureMask | StructureNotifyMask);
  XMapWindow(display, window);
  const GC gc = XCreateGC(display, window, 0, nullptr);

  // Owned by the XImage, which frees it with XDestroyImage.
  auto* pixels = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) * kSide * kSide));
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) pixels[y * kSide + x] = std::uint32_t(x * 4) << 16 | std::uint32_t(y * 4) << 8 | 128;
  XImage* image = XCreateImage(display, DefaultVisual(display, screen), 24, ZPixmap, 0,
                               reinterpret_cast<char*>(pixels), kSide, kSide, 32, 0);

  int x = 0;
  long long next = Now() + kIntervalNs;
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && Atom(event.xclient.data.l[0]) == close) {
        XDestroyImage(image);
        XCloseDisplay(display);
        return 0;
      }
    }
    const long long wait = next - Now();
    if (wait > 0) {
      pollfd fd{ConnectionNumber(display), POLLIN, 0};
      poll(&fd, 1, int((wait + 999'999) / 1'000'000));
      continue;
    }
    next += kIntervalNs;
    x = (x + 4) % (940 - kSide);
    XPutImage(display, window, gc, image, 0, 0, x, kTop, kSide, kSide);
    XFlush(display);
  }
}
