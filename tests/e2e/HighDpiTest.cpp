#include <X11/keysym.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/HeadlessScene.h"
#include "tests/e2e/ProgramTest.h"

namespace {

constexpr ScreenSize kLargeScreen{1920, 1200};

// A whole scale factor, and how the desktop asks for it.
struct Scale {
  const char* Name;
  int XftDpi;
  std::map<std::string, std::string> Environment;
  int Factor;

  int Up(int logical) const { return logical * Factor; }  // the first physical pixel
  int Down(int physical) const { return physical / Factor; }  // the logical pixel it shows
  TRect Up(const TRect& r) const { return {Up(r.Left), Up(r.Top), Up(r.Right), Up(r.Bottom)}; }
};
const Scale kScales[] = {{"XftDpi192", 192, {}, 2}, {"QtScaleFactor2", 0, {{"QT_SCALE_FACTOR", "2"}}, 2}};

void PrintTo(const Scale& scale, std::ostream* out) { *out << scale.Name; }

// What the program's surface holds, presented at `scale` without smoothing: every physical
// pixel shows the logical pixel it falls in (at 2x each becomes a 2x2 block).
::testing::AssertionResult ShownUpscaled(const TBitmap& physical, const TBitmap& logical, const TRect& area,
                                        const Scale& scale) {
  const TRect shown = scale.Up(area);
  for (int y = shown.Top; y < shown.Bottom; ++y)
    for (int x = shown.Left; x < shown.Right; ++x)
      if (physical.Pixel(x, y) != logical.Pixel(scale.Down(x), scale.Down(y)))
        return ::testing::AssertionFailure() << "physical pixel (" << x << ", " << y << ") differs from logical ("
                                             << scale.Down(x) << ", " << scale.Down(y) << ")";
  return ::testing::AssertionSuccess();
}

// The logical pixels of `area`, each read from the first physical pixel that shows it.
TBitmap Downscaled(const TBitmap& physical, const TRect& area, const Scale& scale) {
  TBitmap logical(area.Width(), area.Height());
  for (int y = 0; y < area.Height(); ++y)
    for (int x = 0; x < area.Width(); ++x)
      logical.SetPixel(x, y, physical.Pixel(scale.Up(area.Left + x), scale.Up(area.Top + y)));
  return logical;
}

void Paste(TBitmap& target, const TBitmap& part, TPoint at) {
  for (int y = 0; y < part.Height(); ++y)
    for (int x = 0; x < part.Width(); ++x) target.SetPixel(at.X + x, at.Y + y, part.Pixel(x, y));
}

// Whether some row or column strictly inside the area is nothing but `colour`: a seam the
// presentation left unpainted.
bool HasSeam(const TBitmap& image, const TRect& area, TColor colour) {
  const auto all = [&](int x0, int y0, int dx, int dy, int count) {
    for (int i = 0; i < count; ++i)
      if (image.Pixel(x0 + i * dx, y0 + i * dy) != colour) return false;
    return true;
  };
  for (int y = area.Top + 1; y < area.Bottom - 1; ++y)
    if (all(area.Left, y, 1, 0, area.Width())) return true;
  for (int x = area.Left + 1; x < area.Right - 1; ++x)
    if (all(x, area.Top, 0, 1, area.Height())) return true;
  return false;
}

// Whether every 2x2 block of the area is one colour, as a picture doubled from 96 dpi would be.
bool AllDoubledPixels(const TBitmap& image, const TRect& area) {
  for (int y = area.Top; y + 1 < area.Bottom; y += 2)
    for (int x = area.Left; x + 1 < area.Right; x += 2) {
      const TColor c = image.Pixel(x, y);
      if (image.Pixel(x + 1, y) != c || image.Pixel(x, y + 1) != c || image.Pixel(x + 1, y + 1) != c) return false;
    }
  return true;
}

class HighDpiTest : public ProgramTest, public ::testing::WithParamInterface<Scale> {
 protected:
  // The 96-dpi window first, for the parts of the surface that never change.
  void SetUp() override {
    Start(kLargeScreen);
    ASSERT_TRUE(WaitForFirstFrame());
    reference_ = Settled(Bounds(0, 0, 940, 569));
  }
  TBitmap reference_;
};

// The layout stays in logical pixels; the program's own drawing (scene, scales, faces) is
// shown pixel for pixel without smoothing, seams or tearing, while Qt draws the texts of the
// buttons and the panel at the screen's resolution.
TEST_P(HighDpiTest, SurfaceIsShownCrisplyAndTextsAtScreenResolution) {
  const Scale& scale = GetParam();
  const TColor windowColour = reference_.Pixel(kBareWindow.X, kBareWindow.Y);
  Start(kLargeScreen, scale.Environment, scale.XftDpi);
  const TRect geometry = Program().Geometry();
  EXPECT_EQ((TSize{geometry.Width(), geometry.Height()}), (TSize{scale.Up(940), scale.Up(569)}));

  const TRect scene = scale.Up(kScene);
  ASSERT_TRUE(WaitForFirstFrame(scene));
  for (int i = 0; i < 5; ++i, std::this_thread::sleep_for(70ms))
    EXPECT_FALSE(HasSeam(Program().Capture(), scene, windowColour)) << "while running, capture " << i;

  const TRect stopButton = scale.Up(kStopButton);
  const TBitmap running = Program().Capture(stopButton);
  Program().PressKey(XK_space);
  ASSERT_TRUE(WaitForChange(stopButton, running));
  const TBitmap shown = Settled(Bounds(0, 0, geometry.Width(), geometry.Height()));

  const std::vector<RenderedTick> cycle = RenderCycle();
  const auto tick = MatchingTick(cycle, Downscaled(shown, kScene, scale));
  ASSERT_TRUE(tick) << "the scene shows no frame of the cycle";
  TBitmap expected = reference_;
  Paste(expected, cycle[*tick].Frame, {kScene.Left, kScene.Top});
  Paste(expected, cycle[*tick].Digit, {kLeftDigit.Left, kLeftDigit.Top});
  Paste(expected, cycle[*tick].Digit, {kRightDigit.Left, kRightDigit.Top});
  for (const TRect& area : {Bounds(0, 0, 940, 64), kScene, Bounds(0, 364, 940, 14), kLeftFace, kRightFace})
    EXPECT_TRUE(ShownUpscaled(shown, expected, area, scale));

  EXPECT_FALSE(AllDoubledPixels(shown, stopButton)) << "the button's caption is a 96-dpi picture doubled";
  EXPECT_FALSE(AllDoubledPixels(shown, scale.Up(kPanel))) << "the question is a 96-dpi picture doubled";
}

INSTANTIATE_TEST_SUITE_P(Scale, HighDpiTest, ::testing::ValuesIn(kScales),
                         [](const auto& scale) { return std::string(scale.param.Name); });

// The factor the window is shown at, from the desktop's scale and the screen: whole, the
// largest not above the desktop's that fits, or the one --scale asks for even when it does not.
struct FactorCase {
  const char* Name;
  int XftDpi;
  ScreenSize Screen;
  std::vector<std::string> Arguments;
  int Factor;
};
const FactorCase kFactorCases[] = {
    {"Dpi96", 96, {1280, 1024}, {}, 1},
    {"Dpi144On4K", 144, {3840, 2160}, {}, 1},
    {"Dpi192On4K", 192, {3840, 2160}, {}, 2},
    {"Dpi192OnFullHd", 192, {1920, 1080}, {}, 1},
    {"Dpi288On4K", 288, {3840, 2160}, {}, 3},
    {"Dpi288OnFullHd", 288, {1920, 1080}, {}, 1},
    {"AskedForOnAnOrdinaryScreen", 96, {1920, 1200}, {"--scale", "2"}, 2},
    {"AskedForWhereItDoesNotFit", 96, {1280, 1024}, {"--scale=3"}, 3},
};

void PrintTo(const FactorCase& c, std::ostream* out) { *out << c.Name; }

class ScaleFactorTest : public ProgramTest, public ::testing::WithParamInterface<FactorCase> {
 protected:
  void SetUp() override {}
};

TEST_P(ScaleFactorTest, TheWindowIsAWholeFactorLargerAndFitsUnlessAskedOtherwise) {
  const FactorCase& c = GetParam();
  Start(c.Screen, {}, c.XftDpi, c.Arguments);
  const TRect geometry = Program().Geometry();
  EXPECT_EQ((TSize{geometry.Width(), geometry.Height()}), (TSize{940 * c.Factor, 569 * c.Factor}));
  if (c.Arguments.empty()) {
    EXPECT_LE(geometry.Width(), c.Screen.Width);
    EXPECT_LE(geometry.Height(), c.Screen.Height);
  }
}

INSTANTIATE_TEST_SUITE_P(Desktop, ScaleFactorTest, ::testing::ValuesIn(kFactorCases),
                         [](const auto& c) { return std::string(c.param.Name); });

}  // namespace
