// The pure rules of the widget layer: line breaking, centring, the default title, the scale.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/HeldKey.h"
#include "platform/widgets/TextLayout.h"
#include "platform/widgets/WholeScale.h"

namespace {

// Every character is 10 pixels wide, so widths are easy to read.
int TenEach(std::string_view text) { return static_cast<int>(text.size()) * 10; }

// TenEach charges 10 per byte, so a Width of 40 has room for four characters of these ASCII texts.
struct BreakCase {
  const char* Why;
  std::string Text;
  int Width;
  bool WordWrap;
  std::vector<std::string> Lines;
};

// A line may fill the width exactly: "ab cd" measures 50 and stays whole at 50, but breaks at 40.
// Leading spaces count towards the width, so "   ab" takes all 50 of its line and "cd" moves down.
// CR LF is one break, not two, so two pairs in a row leave one empty line between the words and
// not three.
TEST(BreakLines, FollowsTheLabelRules) {
  const BreakCase cases[] = {
      {"fits on one line", "ab cd", 50, true, {"ab cd"}},
      {"breaks at the space, which goes to neither line", "ab cd", 40, true, {"ab", "cd"}},
      {"a run of spaces at a break goes too", "ab   cd", 40, true, {"ab", "cd"}},
      {"leading and doubled spaces stay", "   ab  cd", 90, true, {"   ab  cd"}},
      {"leading spaces stay when the line breaks", "   ab cd", 50, true, {"   ab", "cd"}},
      {"CR LF starts a new line", "ab\r\ncd", 100, true, {"ab", "cd"}},
      {"so do a lone LF and a lone CR", "a\nb\rc", 100, true, {"a", "b", "c"}},
      {"an empty paragraph is an empty line", "ab\r\n\r\ncd", 100, true, {"ab", "", "cd"}},
      {"a word wider than the width stands alone", "abcdefgh ij", 40, true, {"abcdefgh", "ij"}},
      {"without WordWrap only line breaks break", "ab cd ef", 20, false, {"ab cd ef"}},
      {"a paragraph broken into three", "aa bb cc dd ee", 50, true, {"aa bb", "cc dd", "ee"}},
      {"nothing is one empty line", "", 100, true, {""}},
  };
  for (const BreakCase& c : cases)
    EXPECT_EQ(BreakLines(c.Text, c.Width, c.WordWrap, TenEach), c.Lines) << c.Why;
}

struct CentringCase {
  TSize Window;
  TRect Screen;
  TPoint Expected;
};

// Each axis is the screen's near edge plus half the free room: (1280 - 946) / 2 = 167, and on the
// screen that begins at 1920 the left is 1920 + 167 = 2087. Negative room counts as 0, so a window
// that is too large keeps its top-left corner on the screen.
TEST(CentredPosition, HalvesTheFreeRoomAndNeverLeavesTheScreen) {
  const CentringCase cases[] = {
      {{946, 598}, {0, 0, 1280, 1024}, {167, 213}},
      {{946, 598}, {0, 0, 1920, 1080}, {487, 241}},
      {{947, 599}, {0, 0, 1280, 1024}, {166, 212}},   // halves with the fraction dropped
      {{946, 598}, {0, 0, 800, 600}, {0, 1}},          // wider than the screen: left 0
      {{946, 598}, {0, 0, 640, 480}, {0, 0}},          // both too large
      {{946, 598}, {1920, 0, 3200, 1024}, {2087, 213}},  // a primary screen that is not at 0, 0
  };
  for (const CentringCase& c : cases)
    EXPECT_EQ(CentredPosition(c.Window, c.Screen), c.Expected)
        << c.Screen.Width() << "x" << c.Screen.Height();
}

// The extents are added to the client's size, the sum is centred, and the left and top extents are
// then added back. With {4, 4, 28, 4} the third number is the top, so the client's top is 211 + 28
// = 239. The limit at the screen's edge holds for the frame, not the client, which is why the last
// case gives 1 and not 0.
TEST(CentredClientPosition, CentresTheFrameAndPutsTheClientInsideIt) {
  struct Case {
    native::FrameExtents Frame;
    TRect Screen;
    TPoint Client;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 1280, 1024}, {170, 227}},     // no frame: the client is the window
      {{1, 1, 20, 1}, {0, 0, 1280, 1024}, {170, 237}},    // frame (942 x 590) at (169, 217)
      {{4, 4, 28, 4}, {0, 0, 1280, 1024}, {170, 239}},    // frame (948 x 601) at (166, 211)
      {{1, 1, 20, 1}, {0, 0, 800, 600}, {1, 25}},         // frame wider than the screen: at (0, 5)
  };
  for (const Case& c : cases)
    EXPECT_EQ(CentredClientPosition({940, 569}, c.Frame, c.Screen), c.Client) << c.Frame.Top;
}

// Only the last extension goes, and lowering works on letters rather than bytes, as the Cyrillic
// name shows.
TEST(TitleFromProgramPath, IsTheFileNameWithoutExtensionInLowerCaseAfterTheFirstLetter) {
  const std::pair<std::string, std::string> cases[] = {
      {"/usr/bin/uniform-motion", "uniform-motion"},
      {"C:/Program Files/PROJECT1.EXE", "Project1"},
      {"build/app/Uniform-Motion", "Uniform-motion"},
      {"/opt/ДВИЖЕНИЕ.bin", "Движение"},
      {"archive.tar.gz", "archive.tar"},  // the first letter stays as it is
  };
  for (const auto& [path, title] : cases) EXPECT_EQ(TitleFromProgramPath(path), title) << path;
}

// Time is the desktop's stamp, 0 where there is none. Rows that leave Arrived out have both clocks
// agree.
struct KeyEvent {
  bool Press;
  int Key;
  std::uint64_t Time;
  bool Repeat;
  std::uint64_t Arrived = Time;  // on the core's clock
};

// A release and a press of the same key continue the hold if both carry the same desktop time,
// such as 50 and 50. With no desktop time the arrival times decide: 1 apart (1040, 1041) is still
// one hold, 40 apart (1100, 1140) is a new press. A different key starts its own hold even at the
// same instant.
TEST(HeldKey, APressClicksOnlyWhenItStartsAHold) {
  struct Case {
    const char* Why;
    std::vector<KeyEvent> Events;
    int Clicks;
  };
  const Case cases[] = {
      {"a press and a release", {{true, 1, 10, false}, {false, 1, 90, false}}, 1},
      {"repeats marked as such",
       {{true, 1, 10, false}, {false, 1, 50, true}, {true, 1, 50, true}, {false, 1, 90, true}, {true, 1, 90, true},
        {false, 1, 99, false}},
       1},
      {"a repeat taken for a release and a press",
       {{true, 1, 10, false}, {false, 1, 50, false}, {true, 1, 50, false}, {false, 1, 99, false}},
       1},
      {"repeated presses without releases", {{true, 1, 10, false}, {true, 1, 50, false}, {true, 1, 90, false}}, 1},
      {"two presses", {{true, 1, 10, false}, {false, 1, 20, false}, {true, 1, 30, false}}, 2},
      {"another key at the time of the release",
       {{true, 1, 10, false}, {false, 1, 20, false}, {true, 2, 20, false}},
       2},
      // Through an accessibility bridge: no desktop time, no repeat mark.
      {"a hold whose repeats arrive as a release and a press together",
       {{true, 1, 0, false, 1000}, {false, 1, 0, false, 1040}, {true, 1, 0, false, 1041}, {false, 1, 0, false, 1080},
        {true, 1, 0, false, 1080}, {false, 1, 0, false, 1200}},
       1},
      {"two taps", {{true, 1, 0, false, 1000}, {false, 1, 0, false, 1100}, {true, 1, 0, false, 1200}}, 2},
      {"a press the repeat gap after the release",
       {{true, 1, 0, false, 1000}, {false, 1, 0, false, 1100}, {true, 1, 0, false, 1140}},
       2},
      {"another key together with the release",
       {{true, 1, 0, false, 1000}, {false, 1, 0, false, 1100}, {true, 2, 0, false, 1100}},
       2},
  };
  for (const Case& c : cases) {
    THeldKey key;
    int clicks = 0;
    for (const KeyEvent& e : c.Events) {
      if (e.Press)
        clicks += key.Pressed(e.Key, e.Time, e.Arrived, e.Repeat);
      else
        key.Released(e.Key, e.Time, e.Arrived, e.Repeat);
    }
    EXPECT_EQ(clicks, c.Clicks) << c.Why;
  }
}

// This control never sees the release, so without Forget the second press would pass for a repeat
// of a key still down.
TEST(HeldKey, AfterTheFocusLeftTheNextPressClicks) {
  THeldKey key;
  EXPECT_TRUE(key.Pressed(1, 10, 10, false));
  key.Forget();  // released on another control
  EXPECT_TRUE(key.Pressed(1, 500, 500, false));
}

// Twice the window is 1880 x 1138, so an area one pixel short either way falls back to 1. A
// desktop factor is cut to its whole part, 1.75 to 1, yet 2.9999999 must count as 3 to absorb
// floating-point error.
TEST(WholeScale, TheLargestWholeFactorNotAboveTheDesktopsThatFits) {
  constexpr TSize kWindow{940, 569};
  struct Case {
    double Desktop;
    TSize Available;
    int Factor;
  };
  const Case cases[] = {
      {1.0, {1280, 1024}, 1},  {1.5, {3840, 2160}, 1}, {2.0, {3840, 2160}, 2},
      {2.0, {1920, 1080}, 1},  {2.0, {1920, 1200}, 2}, {2.0, {1880, 1138}, 2},
      {2.0, {1879, 1138}, 1},  {2.0, {1880, 1137}, 1}, {3.0, {3840, 2160}, 3},
      {3.0, {2560, 1440}, 2},  {2.9999999, {3840, 2160}, 3}, {1.75, {3840, 2160}, 1},
      {5.0, {7680, 4320}, 5},  {0.5, {1280, 1024}, 1}, {1.0, {800, 600}, 1},
  };
  for (const Case& c : cases) {
    const int factor = WholeScale(c.Desktop, c.Available, kWindow);
    EXPECT_EQ(factor, c.Factor) << c.Desktop << " on " << c.Available.Width << "x" << c.Available.Height;
    // Factor 1 is given even where the window does not fit, as on 800 x 600, so the fit is checked
    // only above it.
    if (factor > 1) {
      EXPECT_LE(kWindow.Height * factor, c.Available.Height);
    }
  }
}

// Worked by hand: Openbox's frame adds 2 x 21 to the 940 x 569 client area.
TEST(ShrinkToFit, BelowOneOnlyWhereEvenOneDoesNotFitAndThenTheWholeWindowFits) {
  constexpr TSize kClient{940, 569};
  struct Case {
    TSize Available;
    TSize Frame;
    TSize Client;  // the client area shrunk by the factor
  };
  // The tighter axis sets one factor for both. On 800 x 600 that is (800 - 2) / 940, so the height
  // becomes 569 * 798 / 940 = 483.04, cut to 483. The axis that sets the factor must come back
  // exact, 798 and not 797, although the quotient has no exact binary form.
  const Case cases[] = {
      {{1280, 1024}, {2, 21}, {940, 569}},  // fits: untouched
      {{942, 590}, {2, 21}, {940, 569}},    // fits exactly
      {{800, 600}, {2, 21}, {798, 483}},    // 798 / 940 across
      {{640, 480}, {2, 21}, {638, 386}},    // 638 / 940 across
      {{1280, 400}, {2, 21}, {626, 379}},   // 379 / 569 down
      {{800, 600}, {0, 0}, {800, 484}},     // no frame (a page): exactly the width
      {{0, 0}, {2, 21}, {1, 1}},            // nothing free: still a window
  };
  for (const Case& c : cases) {
    const double factor = ShrinkToFit(c.Available, kClient, c.Frame);
    const TSize client = ShrunkSize(kClient, factor);
    const std::string on = std::to_string(c.Available.Width) + "x" + std::to_string(c.Available.Height);
    EXPECT_LE(factor, 1.0) << on;
    EXPECT_EQ(client, c.Client) << on;
    // With nothing free, the 1 x 1 client and its frame cannot fit in 0 x 0, so that case is left
    // out.
    if (factor < 1 && c.Available.Width > 0) {
      EXPECT_LE(client.Width + c.Frame.Width, c.Available.Width) << on;
      EXPECT_LE(client.Height + c.Frame.Height, c.Available.Height) << on;
    }
  }
  // 75 * 800 / 940 is 63.8, so sizes are rounded down, not to the nearest.
  EXPECT_EQ(ShrunkSize({75, 25}, 800.0 / 940), (TSize{63, 21})) << "a button at the factor of an 800-pixel page";
}

}  // namespace
