#pragma once
#include <optional>
#include <string>

// What the program looks at to reach a display: Qt's platform choice and the desktop's
// variables (an absent variable is nullopt).
struct TDisplayEnvironment {
  std::optional<std::string> Platform = {};  // QT_QPA_PLATFORM
  std::optional<std::string> SessionType = {};  // XDG_SESSION_TYPE
  std::optional<std::string> Display = {};  // DISPLAY
  std::optional<std::string> WaylandDisplay = {};  // WAYLAND_DISPLAY
};
TDisplayEnvironment ProcessDisplayEnvironment();

// The one line the program prints when it can reach no display, naming what is missing:
// "uniform-motion: cannot connect to a display: DISPLAY is not set".
std::string NoDisplayMessage(const std::string& program, const TDisplayEnvironment& environment);

// The fewest bits of colour a pixel of the screen must have for the toolkit to draw at all
// (at 8 it draws nothing, and says so many times a second).
inline constexpr int kFewestColourBits = 16;

// The one line for a screen of too few colours: "uniform-motion: cannot draw on the 8-bit
// screen at DISPLAY=:1; it needs 16-bit colour or more".
std::string ColourDepthMessage(const std::string& program, const TDisplayEnvironment& environment, int depth);
