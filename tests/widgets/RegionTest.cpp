#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/Region.h"

namespace {

bool Covered(const std::vector<TRect>& rects, int x, int y) {
  for (const TRect& r : rects)
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom) return true;
  return false;
}

struct JoinCase {
  const char* What;
  std::vector<TRect> Given;
  std::vector<TRect> Expected;
};

// Worked out by hand with a slack of 1024 pixels.
const JoinCase kJoinCases[] = {
    // The bands a 40x40 figure leaves when it moves 6 pixels right: 46x40 is one box.
    {"a figure's bands", {{0, 0, 6, 40}, {6, 0, 40, 40}, {40, 0, 46, 40}}, {{0, 0, 46, 40}}},
    // Two 10x10 squares: a box of 127x10 is 1270 pixels, within 200 * 5/4 + 1024 = 1274, and
    // joined; one of 128x10 is 1280, and the two stay.
    {"near squares", {{0, 0, 10, 10}, {117, 0, 127, 10}}, {{0, 0, 127, 10}}},
    {"squares just too far", {{0, 0, 10, 10}, {118, 0, 128, 10}}, {{0, 0, 10, 10}, {118, 0, 128, 10}}},
    // The runner and the bird: 100x100 boxes far apart stay two (a 700x250 box would hold 175,000).
    {"far figures", {{0, 150, 100, 250}, {600, 0, 700, 100}}, {{0, 150, 100, 250}, {600, 0, 700, 100}}},
    // Of three, the two side by side join and the one far off stays.
    {"two of three", {{0, 0, 30, 30}, {200, 0, 230, 30}, {30, 0, 60, 30}}, {{0, 0, 60, 30}, {200, 0, 230, 30}}},
    {"nothing", {}, {}},
};

TEST(Joined, FewRectanglesCoverWhatWasGivenAndLittleMore) {
  for (const JoinCase& c : kJoinCases) {
    const std::vector<TRect> joined = Joined(c.Given, 1024);
    EXPECT_EQ(joined, c.Expected) << c.What;
    for (const TRect& r : c.Given)
      for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) ASSERT_TRUE(Covered(joined, x, y)) << c.What << " at " << x << "," << y;
  }
}

}  // namespace
