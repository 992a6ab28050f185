#include <algorithm>
#include <cstdlib>

#include <QImage>

#include "tests/e2e/ProgramTest.h"

namespace {

using WindowTest = ProgramTest;

TEST_F(WindowTest, CaptionFixedSizeAndCentredPlace) {
  EXPECT_EQ(Program().Title(), "Равномерное движение с разной скоростью");
  // Without a window manager there is no frame: the outer size is the client size, and the
  // centring rule on a 1280x1024 screen gives (340 / 2, 455 / 2).
  EXPECT_EQ(Program().Geometry(), Bounds(170, 227, 940, 569));

  const auto hints = Program().NormalHints();
  ASSERT_TRUE(hints);
  ASSERT_TRUE((hints->flags & PMinSize) && (hints->flags & PMaxSize)) << "flags " << hints->flags;
  EXPECT_EQ((TSize{hints->min_width, hints->min_height}), (TSize{940, 569}));
  EXPECT_EQ((TSize{hints->max_width, hints->max_height}), (TSize{940, 569}));
}

// On a Wayland session whose compositor the program cannot use (no Qt Wayland plugin, or no
// compositor answering) it starts through X11, as XWayland offers it.
TEST_F(WindowTest, OnAWaylandSessionWithoutWaylandItStartsThroughX11) {
  EXPECT_NO_THROW(Start({}, {{"QT_QPA_PLATFORM", ""}, {"XDG_SESSION_TYPE", "wayland"},
                             {"WAYLAND_DISPLAY", "uniform-motion-none"}}));
  EXPECT_EQ(Program().Title(), "Равномерное движение с разной скоростью");
}

// Tools that read the legacy WM_NAME see the caption as it is, also when the user's locale
// is "C" and so names no character set that has Cyrillic letters.
TEST_F(WindowTest, TheLegacyTitleIsRightUnderTheCLocale) {
  for (const char* locale : {"C", "ru_RU.KOI8-R"}) {
    Start({}, {{"LANG", locale}, {"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANGUAGE", ""}});
    EXPECT_EQ(Program().LegacyTitle(), "Равномерное движение с разной скоростью") << "LANG=" << locale;
  }
}

// The caption in the language --lang asks for; without it Russian, whatever the locale says.
TEST_F(WindowTest, TheCaptionIsInTheLanguageAskedForAndRussianWhateverTheLocale) {
  Start({}, {{"LANG", "uk_UA.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}}, 0, {"--lang", "en"});
  EXPECT_EQ(Program().Title(), "Uniform motion at different speeds");
  Start({}, {{"LANG", "uk_UA.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", ""}});
  EXPECT_EQ(Program().Title(), "Равномерное движение с разной скоростью");
  Start({}, {}, 0, {"--lang=uk"});
  EXPECT_EQ(Program().Title(), "Рівномірний рух із різною швидкістю");
}

// What a window manager reads to draw the frame: a close button and no minimise or maximise
// button (Motif hints), the 48x48 icon, and the class that the desktop entry names.
TEST_F(WindowTest, FrameButtonsIconAndClass) {
  constexpr long kFunctionsGiven = 1, kDecorationsGiven = 2;
  constexpr long kFunctionMinimise = 8, kFunctionMaximise = 16, kFunctionClose = 32;
  constexpr long kDecorationMinimise = 32, kDecorationMaximise = 64;
  const auto motif = Program().LongProperty("_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  ASSERT_EQ(motif[0] & (kFunctionsGiven | kDecorationsGiven), kFunctionsGiven | kDecorationsGiven);
  EXPECT_EQ(motif[1] & (kFunctionMinimise | kFunctionMaximise | kFunctionClose), kFunctionClose);
  EXPECT_EQ(motif[2] & (kDecorationMinimise | kDecorationMaximise), 0);

  const auto icon = Program().LongProperty("_NET_WM_ICON", "CARDINAL");
  ASSERT_GE(icon.size(), 2u);
  EXPECT_EQ(icon[0], 48);
  EXPECT_EQ(icon[1], 48);
  ASSERT_EQ(icon.size(), 2u + 48 * 48);
  // The runner on a see-through square: the corner is transparent, and so are the 1446
  // pixels that the stored icon's mask leaves out.
  const auto alpha = [](long argb) { return static_cast<unsigned long>(argb) >> 24 & 0xFF; };
  EXPECT_EQ(alpha(icon[2]), 0u) << std::hex << icon[2];
  EXPECT_EQ(std::count_if(icon.begin() + 2, icon.end(), [&](long p) { return alpha(p) == 0; }), 1446);
  EXPECT_EQ(Program().ClassName(), "uniform-motion");
}

// Whether a pixel is a mix of the background and the text colour, as an antialiased glyph
// on that background is: each channel between the two.
bool MixOf(TColor pixel, TColor background, TColor text) {
  const auto between = [](int value, int a, int b) { return value >= std::min(a, b) - 2 && value <= std::max(a, b) + 2; };
  return between(RedOf(pixel), RedOf(background), RedOf(text)) &&
         between(GreenOf(pixel), GreenOf(background), GreenOf(text)) &&
         between(BlueOf(pixel), BlueOf(background), BlueOf(text));
}

// The numbers of both scales stand on the window's colour, as the screen shows it where
// nothing is drawn: every pixel of their cells is that colour or a mix of it with the
// scale's navy (above) or green (below).
TEST_F(WindowTest, ScaleNumbersStandOnTheWindowColour) {
  ASSERT_TRUE(WaitForFirstFrame());
  const TColor window = Settled(Bounds(kBareWindow.X, kBareWindow.Y, 1, 1)).Pixel(0, 0);
  struct Scale {
    int CellTop;
    TColor Text;
    std::vector<int> CellLefts;  // the lower 40 reaches under the right face: left out
  };
  const Scale scales[] = {{30, RGBColor(0, 0, 128), {2, 202, 402, 602, 802}},
                          {375, RGBColor(0, 128, 0), {2, 202, 402, 602}}};
  for (const Scale& scale : scales)
    for (const int left : scale.CellLefts) {
      // The first digit's cell, well inside what a 19-pixel face gives it.
      const TBitmap cell = Settled(Bounds(left, scale.CellTop, 10, 21));
      int foreign = 0;
      for (int y = 0; y < cell.Height(); ++y)
        for (int x = 0; x < cell.Width(); ++x) foreign += !MixOf(cell.Pixel(x, y), window, scale.Text);
      EXPECT_EQ(foreign, 0) << "pixels of neither the window's nor the text's colour in the cell at (" << left
                            << ", " << scale.CellTop << "); the window is " << std::hex << window;
    }
}

// The desktop's icon theme gets the same picture: the PNG that is installed keeps the mask.
TEST(InstalledIcon, ThePngIsTransparentAroundTheRunner) {
  const QImage png(UM_ICON_PNG);
  ASSERT_FALSE(png.isNull()) << UM_ICON_PNG;
  ASSERT_EQ(png.size(), QSize(48, 48));
  ASSERT_TRUE(png.hasAlphaChannel());
  int transparent = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) transparent += qAlpha(png.pixel(x, y)) == 0;
  EXPECT_EQ(transparent, 1446);
  EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(png.pixel(24, 24)), 255);
}

}  // namespace
