#pragma once
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/ProgramWindow.h"
#include "tests/e2e/XServer.h"

// Where things stand in the window, in its own pixels at 96 dots per inch.
inline constexpr TRect kScene = Bounds(0, 64, 940, 300);
inline constexpr TRect kLeftDigit = Bounds(55, 425, 38, 55);
inline constexpr TRect kRightDigit = Bounds(835, 425, 38, 55);
inline constexpr TRect kLeftFace = Bounds(24, 378, 112, 150);
inline constexpr TRect kRightFace = Bounds(804, 378, 112, 150);
inline constexpr TRect kPanel = Bounds(160, 408, 625, 121);
inline constexpr TRect kStopButton = Bounds(534, 536, 75, 25);
inline constexpr TRect kTextsButton = Bounds(624, 536, 75, 25);
inline constexpr TRect kExitButton = Bounds(706, 536, 75, 25);
inline constexpr TPoint kBareWindow{935, 565};  // right of the buttons, below the right face

constexpr TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// One program on a screen of its own for each test. On a failure the screen is saved as
// <Suite>.<Test>.png in tests/e2e/failures of the build tree, and what the program printed
// is shown.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }
  void TearDown() override;

  // Starts Xvfb and the program and gives the window the keyboard focus, as a window manager
  // would on showing it.
  // With xftDpi the desktop's scale is set first; arguments go to the program.
  void Start(ScreenSize screen = {}, std::map<std::string, std::string> environment = {}, int xftDpi = 0,
             std::vector<std::string> arguments = {});
  ProgramWindow& Program() { return *program_; }
  XServer& Server() { return *server_; }

  // Until the first tick the scene shows nothing but the window colour.
  bool WaitForFirstFrame(const TRect& scene = kScene);
  // Whether the area comes to differ from `before` within a few seconds.
  bool WaitForChange(const TRect& area, const TBitmap& before);
  // The area once two captures 100 ms apart agree.
  TBitmap Settled(const TRect& area);
  // Covers the whole window with another and takes it away again, so that the window has to
  // repaint everything.
  void CoverAndUncover();

  std::optional<XServer> server_;
  std::optional<ProgramWindow> program_;
};
