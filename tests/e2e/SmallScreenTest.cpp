// Screens the window does not fit, and a screen the program cannot draw on.
#include <X11/keysym.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/HeadlessScene.h"
#include "tests/e2e/ProgramTest.h"

namespace {

using SmallScreenTest = ProgramTest;

// What the program said, less the line about a missing runtime directory, which depends on
// the session the tests run in.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.starts_with("uniform-motion: XDG_RUNTIME_DIR is not set")) lines.push_back(line);
  return lines;
}

// Worked by hand for a screen without a window manager, so without a frame: the factor is
// the screen's width over 940, the client height 569 times it, rounded down, and the window
// stands in the middle of the screen's height.
struct Small {
  const char* Name;
  ScreenSize Screen;
  TRect Client;  // on the screen
  const char* Line;
};
const Small kSmall[] = {
    {"Projector800x600", {800, 600}, Bounds(0, 58, 800, 484),
     "uniform-motion: the window (940x569) is larger than the screen's free area (800x600); shown at 85 % (800x484)"},
    {"Vga640x480", {640, 480}, Bounds(0, 46, 640, 387),
     "uniform-motion: the window (940x569) is larger than the screen's free area (640x480); shown at 68 % (640x387)"},
};
void PrintTo(const Small& small, std::ostream* out) { *out << small.Name; }

class ShrunkTest : public ProgramTest, public ::testing::WithParamInterface<Small> {
 protected:
  void SetUp() override { Start(GetParam().Screen); }
  // A point of the window's layout as the shrunk window shows it.
  TPoint At(TPoint layout) const {
    const double factor = GetParam().Client.Width() / 940.0;
    return {static_cast<int>(layout.X * factor), static_cast<int>(layout.Y * factor)};
  }
  TRect At(const TRect& layout) const {
    const TPoint topLeft = At(TPoint{layout.Left, layout.Top}), bottomRight = At(TPoint{layout.Right, layout.Bottom});
    return {topLeft.X + 1, topLeft.Y + 1, bottomRight.X - 1, bottomRight.Y - 1};
  }
};

// The whole window on the screen, shrunk smoothly, with one line saying so; its buttons
// answer clicks and keys where they are shown.
TEST_P(ShrunkTest, TheWholeWindowIsShownShrunkAndItsButtonsWork) {
  const Small& small = GetParam();
  EXPECT_EQ(Program().Geometry(), small.Client);
  ASSERT_TRUE(WaitForFirstFrame(At(kScene)));
  EXPECT_EQ(Lines(Program().Log()), std::vector<std::string>{small.Line});
  // Inside the white panel, below the question, every pixel stays white.
  const TBitmap blank = Program().Capture(At(Bounds(200, 460, 540, 60)));
  for (int y = 0; y < blank.Height(); ++y)
    for (int x = 0; x < blank.Width(); ++x) ASSERT_EQ(blank.Pixel(x, y), 0xFFFFFFFFu) << x << ", " << y;

  Program().Click(At(Centre(kStopButton)));
  Program().MovePointer(At(kBareWindow));
  // Stopped: the scene holds still for half a second, however slowly a loaded machine draws
  // the shrunk frames; running, it would change within a few ticks.
  EXPECT_TRUE(WaitUntil(
      [&] {
        const TBitmap before = Program().Capture(At(kScene));
        std::this_thread::sleep_for(500ms);
        return SamePixels(Program().Capture(At(kScene)), before);
      },
      10s, 10ms))
      << "a click on the shown \"Стоп\" did not stop it";
  const TBitmap question = Settled(At(kPanel));
  Program().PressKey(XK_Tab);  // to "Выход"
  Program().PressKey(XK_Tab);  // to "Выводы"
  Program().PressKey(XK_space);
  EXPECT_TRUE(WaitForChange(At(kPanel), question)) << "Space on \"Выводы\" did not swap the texts";
  Program().Click(At(Centre(kExitButton)));
  EXPECT_EQ(DescribeStatus(Program().WaitForExit(10s)), "exit code 0");
}

INSTANTIATE_TEST_SUITE_P(Screens, ShrunkTest, ::testing::ValuesIn(kSmall),
                         [](const auto& screen) { return std::string(screen.param.Name); });

// A scale asked for is honoured where it does not fit, with one line saying so.
TEST_F(SmallScreenTest, AScaleThatDoesNotFitIsKeptAndSaidSo) {
  Start({1280, 1024}, {}, 0, {"--scale", "2"});
  ASSERT_TRUE(WaitForFirstFrame(Bounds(0, 128, 1280, 600)));  // the part of the scene on the screen
  EXPECT_EQ(Program().Geometry().Width(), 1880);
  EXPECT_EQ(Program().Geometry().Height(), 1138);
  EXPECT_EQ(Lines(Program().Log()),
            std::vector<std::string>{"uniform-motion: the window (1880x1138) is larger than the screen's free area (1280x1024)"});
}

// At 8 bits Qt draws nothing and complains many times a second: the program says why it
// cannot run, once, and ends.
TEST(UnusableScreen, AnEightBitScreenIsNamedInOneLineAndTheProgramEnds) {
  XServer server(ScreenSize{1280, 1024, 8});
  const std::string log = std::filesystem::temp_directory_path() / ("uniform-motion-8bit-" + std::to_string(getpid()));
  ChildProcess program(LaunchOptions(server, {.Program = {}, .Environment = {}, .Arguments = {}}, log));
  EXPECT_EQ(DescribeStatus(program.WaitForExit(10s)), "exit code 1");
  std::ifstream printed(log);
  EXPECT_EQ(Lines({std::istreambuf_iterator<char>(printed), {}}),
            std::vector<std::string>{"uniform-motion: cannot draw on the 8-bit screen at DISPLAY=" + server.Name() +
                                     "; it needs 16-bit colour or more"});
  std::filesystem::remove(log);
}

}  // namespace
