/*
 * Turns the environment's display variables into the single line a failed start prints.
 * ProcessDisplayEnvironment takes a snapshot of four variables, and both message functions work
 * from such a snapshot alone. Each first settles whether Wayland or X11 is meant, then names the
 * variable concerned.
 */
#include "platform/linux/DisplayProblem.h"

#include <cstdlib>

namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (!value) return std::nullopt;
  // A variable that is set to nothing gives an empty string here, not nullopt.
  return value;
}

std::string Missing(const std::optional<std::string>& value, const char* variable, const char* server) {
  if (!value || value->empty()) return std::string(variable) + " is not set";
  return std::string("no ") + server + " answers at " + variable + "=" + *value;
}

}  // namespace

TDisplayEnvironment ProcessDisplayEnvironment() {
  return {Variable("QT_QPA_PLATFORM"), Variable("XDG_SESSION_TYPE"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

std::string NoDisplayMessage(const std::string& program, const TDisplayEnvironment& environment) {
  const std::string platform = environment.Platform.value_or("");
  // The platform choice outranks the session type: "xcb" inside a Wayland session names DISPLAY
  // alone.
  const bool wayland = platform.starts_with("wayland") || (platform.empty() && environment.SessionType == "wayland");
  const bool x11 = platform.empty() || platform.starts_with("xcb");
  if (!wayland && !x11) return program + ": cannot start the display platform \"" + platform + "\"";
  // Qt falls back to X11 when Wayland fails, so a Wayland start names both.
  const std::string x = Missing(environment.Display, "DISPLAY", "X server");
  const std::string what =
      wayland ? Missing(environment.WaylandDisplay, "WAYLAND_DISPLAY", "Wayland compositor") + ", and " + x : x;
  return program + ": cannot connect to a display: " + what;
}

std::string ColourDepthMessage(const std::string& program, const TDisplayEnvironment& environment, int depth) {
  // With no platform choice, the session type counts only together with WAYLAND_DISPLAY; a Wayland
  // session that has just DISPLAY is described by DISPLAY.
  const bool wayland = environment.Platform.value_or("").starts_with("wayland") ||
                       (!environment.Platform && environment.SessionType == "wayland" && environment.WaylandDisplay);
  const std::string where = wayland ? "WAYLAND_DISPLAY=" + environment.WaylandDisplay.value_or("wayland-0")
                                    : "DISPLAY=" + environment.Display.value_or("");
  return program + ": cannot draw on the " + std::to_string(depth) + "-bit screen at " + where + "; it needs " +
         std::to_string(kFewestColourBits) + "-bit colour or more";
}
