// The one line the Linux edition prints when it can reach no display.
#include <gtest/gtest.h>

#include "platform/linux/DisplayProblem.h"

namespace {

// Works through which variables decide the message. An explicit Platform wins over SessionType,
// and with neither given the X11 wording is used.
TEST(NoDisplayMessage, NamesWhatIsMissing) {
  struct Case {
    TDisplayEnvironment Environment;
    const char* Line;
  };
  // An empty DISPLAY counts as unset. When Wayland is chosen, both variables are reported, Wayland
  // first, each as either unset or unanswered. Platform "xcb" in a Wayland session mentions
  // DISPLAY alone, and a platform that is neither, such as "eglfs", is named itself with no
  // variable at all.
  const Case cases[] = {
      {{}, "p: cannot connect to a display: DISPLAY is not set"},
      {{.Display = ""}, "p: cannot connect to a display: DISPLAY is not set"},
      {{.Display = ":4"}, "p: cannot connect to a display: no X server answers at DISPLAY=:4"},
      {{.Platform = "xcb", .Display = ":4"}, "p: cannot connect to a display: no X server answers at DISPLAY=:4"},
      {{.Platform = "wayland"},
       "p: cannot connect to a display: WAYLAND_DISPLAY is not set, and DISPLAY is not set"},
      {{.SessionType = "wayland", .Display = ":0", .WaylandDisplay = "wayland-0"},
       "p: cannot connect to a display: no Wayland compositor answers at WAYLAND_DISPLAY=wayland-0, and no X "
       "server answers at DISPLAY=:0"},
      {{.Platform = "xcb", .SessionType = "wayland"}, "p: cannot connect to a display: DISPLAY is not set"},
      {{.Platform = "eglfs"}, "p: cannot start the display platform \"eglfs\""},
  };
  for (const Case& c : cases) EXPECT_EQ(NoDisplayMessage("p", c.Environment), c.Line);
}

TEST(ColourDepthMessage, NamesTheDepthAndTheDisplay) {
  // The depth passed in appears in the text as given, here 8.
  EXPECT_EQ(ColourDepthMessage("p", {.Display = ":3"}, 8),
            "p: cannot draw on the 8-bit screen at DISPLAY=:3; it needs 16-bit colour or more");
  // With both displays set, the chosen Wayland platform makes WAYLAND_DISPLAY the one named, and
  // DISPLAY is left out.
  EXPECT_EQ(ColourDepthMessage("p", {.Platform = "wayland", .Display = ":3", .WaylandDisplay = "w-1"}, 8),
            "p: cannot draw on the 8-bit screen at WAYLAND_DISPLAY=w-1; it needs 16-bit colour or more");
  EXPECT_EQ(ColourDepthMessage("p", {.SessionType = "wayland", .Display = ":3"}, 8),
            "p: cannot draw on the 8-bit screen at DISPLAY=:3; it needs 16-bit colour or more")
      << "a Wayland session without a compositor runs on X11";
}

}  // namespace
