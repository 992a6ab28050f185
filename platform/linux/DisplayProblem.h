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
