#pragma once
#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "tests/e2e/ChildProcess.h"

struct ScreenSize {
  int Width = 1280;
  int Height = 1024;
  int Depth = 24;  // bits of colour per pixel
};

// A private Xvfb with one screen of the given size and depth at 96 dots per inch, no window manager,
// listening on its local socket only. Xvfb picks a free display number itself (-displayfd),
// so servers of tests that run side by side never collide. The harness holds a connection
// to it for its whole life.
class XServer {
 public:
  explicit XServer(ScreenSize size = {});  // throws std::runtime_error when Xvfb does not answer
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Name() const { return name_; }  // ":N", for DISPLAY
  // The desktop's scale as an X11 desktop sets it (Xft.dpi in the root window's resources),
  // for the programs started after it; 96 is 1x.
  void SetXftDpi(int dpi);
  Display* Connection() const { return display_; }
  ScreenSize Size() const { return size_; }

 private:
  ScreenSize size_;
  std::unique_ptr<ChildProcess> process_;
  std::string name_;
  Display* display_ = nullptr;
};
