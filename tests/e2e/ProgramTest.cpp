/*
 * Runs the program on a private X server and watches it from outside through screen captures.
 * Start has to come before the other helpers, since they use the server and program it creates.
 * The waiting helpers poll captures until a condition holds or their time runs out, and TearDown
 * records a failed test's screen before shutting both down.
 */
#include "tests/e2e/ProgramTest.h"

#include <filesystem>
#include <iostream>

#include "tests/e2e/HeadlessScene.h"

void ProgramTest::Start(ScreenSize screen, std::map<std::string, std::string> environment, int xftDpi,
                        std::vector<std::string> arguments) {
  // A test may call Start twice; the old program goes first because it runs on the server that
  // emplace is about to replace.
  program_.reset();
  server_.emplace(screen);
  // Set before the launch, so the program finds the scale when it starts; 0 sets none.
  if (xftDpi) server_->SetXftDpi(xftDpi);
  program_.emplace(*server_, ProgramWindow::Options{
                                 .Program = {}, .Environment = std::move(environment), .Arguments = std::move(arguments)});
  program_->Focus();
}

void ProgramTest::TearDown() {
  if (HasFailure() && server_) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::create_directories(UM_FAILURE_SCREENS);
    const std::string file =
        std::string(UM_FAILURE_SCREENS "/") + test->test_suite_name() + "." + test->name() + ".png";
    const ScreenSize size = server_->Size();
    // A capture that throws must not keep the log from being printed or the program and server
    // from being shut down.
    try {
      if (SavePng(CaptureScreen(server_->Connection(), Bounds(0, 0, size.Width, size.Height)), file))
        std::cout << "the screen at the failure: " << file << "\n";
    } catch (const std::exception& error) {
      std::cout << "no screenshot: " << error.what() << "\n";
    }
    if (program_) std::cout << "the program printed:\n" << program_->Log() << "\n";
  }
  program_.reset();
  server_.reset();
}

bool ProgramTest::WaitForFirstFrame(const TRect& area) {
  return WaitUntil(
      [&] {
        const TBitmap scene = program_->Capture(area);
        // Samples every seventh pixel each way; one that differs from the top left corner is
        // enough.
        for (int y = 0; y < scene.Height(); y += 7)
          for (int x = 0; x < scene.Width(); x += 7)
            if (scene.Pixel(x, y) != scene.Pixel(0, 0)) return true;
        return false;
      },
      10s);
}

bool ProgramTest::WaitForChange(const TRect& area, const TBitmap& before) {
  return WaitUntil([&] { return !SamePixels(program_->Capture(area), before); }, 5s);
}

TBitmap ProgramTest::Settled(const TRect& area) {
  TBitmap last = program_->Capture(area);
  WaitUntil(
      [&] {
        TBitmap now = program_->Capture(area);
        const bool same = SamePixels(now, last);
        // Moves on with each poll, so neighbouring captures are compared; if they never agree, the
        // latest is returned after 5 s.
        last = now;
        return same;
      },
      5s, 100ms);
  return last;
}

void ProgramTest::CoverAndUncover() {
  Display* display = server_->Connection();
  const TRect place = program_->Geometry();
  XSetWindowAttributes attributes{};
  // Keeps a window manager from moving or framing the cover, which has to lie exactly over the
  // program's window.
  attributes.override_redirect = True;
  attributes.background_pixel = 0xFF0000;
  const Window cover =
      XCreateWindow(display, DefaultRootWindow(display), place.Left, place.Top, static_cast<unsigned>(place.Width()),
                    static_cast<unsigned>(place.Height()), 0, CopyFromParent, InputOutput, CopyFromParent,
                    CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  const TPoint middle{place.Left + place.Width() / 2, place.Top + place.Height() / 2};
  // Waits until the cover is really painted; captured pixels have 0xFF in the top byte, hence
  // 0xFFFF0000 for the background 0xFF0000.
  WaitUntil([&] { return CaptureScreen(display, Bounds(middle.X, middle.Y, 1, 1)).Pixel(0, 0) == 0xFFFF0000u; }, 2s);
  XDestroyWindow(display, cover);
  XSync(display, False);
}
