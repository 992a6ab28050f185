#include <X11/keysym.h>

#include <functional>

#include "tests/e2e/HeadlessScene.h"
#include "tests/e2e/ProgramTest.h"

namespace {

using CommandsTest = ProgramTest;

// The pointer rests on the bare window between clicks, so that no button is drawn hovered.
void ClickAndRest(ProgramWindow& program, const TRect& button) {
  program.Click(Centre(button));
  program.MovePointer(kBareWindow);
}

TEST_F(CommandsTest, StopStartAndSwapTheTextsAndBack) {
  ASSERT_TRUE(WaitForFirstFrame());
  Program().MovePointer(kBareWindow);
  const TBitmap runningButton = Settled(kStopButton);
  const TBitmap question = Settled(kPanel);
  const TBitmap textsButton = Settled(kTextsButton);

  ClickAndRest(Program(), kStopButton);
  ASSERT_TRUE(WaitForChange(kStopButton, runningButton)) << "\"Стоп\" did not turn into \"Пуск\"";
  const TBitmap stopped = Settled(kScene);
  std::this_thread::sleep_for(300ms);  // five ticks' time
  EXPECT_TRUE(SamePixels(Program().Capture(kScene), stopped)) << "the scene moves while stopped";

  ClickAndRest(Program(), kStopButton);
  EXPECT_TRUE(WaitForChange(kScene, stopped)) << "the scene stays still after a start";
  EXPECT_TRUE(SamePixels(Settled(kStopButton), runningButton)) << "the button does not say \"Стоп\" again";

  ClickAndRest(Program(), kTextsButton);
  ASSERT_TRUE(WaitForChange(kPanel, question)) << "the panel still shows the question";
  EXPECT_FALSE(SamePixels(Settled(kTextsButton), textsButton)) << "the button still says \"Выводы\"";
  ClickAndRest(Program(), kTextsButton);
  EXPECT_TRUE(WaitUntil([&] { return SamePixels(Program().Capture(kPanel), question); }, 3s))
      << "the panel does not show the question as it did";
}

// The button with the focus is drawn as the default button, filled in the style's emphasis,
// not only ringed; the emphasis moves with the focus. A point inside each button, clear of
// its caption and its edge, tells the fills apart.
TEST_F(CommandsTest, TheFocusedButtonIsDrawnAsTheDefaultButton) {
  ASSERT_TRUE(WaitForFirstFrame());
  Program().MovePointer(kBareWindow);
  const auto fill = [&](const TRect& button) {
    return Settled(Bounds(button.Left + 5, button.Top + 12, 1, 1)).Pixel(0, 0);
  };
  const TColor plain = fill(kTextsButton);
  EXPECT_NE(fill(kStopButton), plain) << "\"Стоп\" has the focus from the start";
  EXPECT_EQ(fill(kExitButton), plain);
  Program().PressKey(XK_Tab);  // to "Выход"
  EXPECT_TRUE(WaitUntil([&] { return fill(kStopButton) == plain; }, 3s)) << "\"Стоп\" kept the emphasis";
  EXPECT_NE(fill(kExitButton), plain) << "\"Выход\" has the focus now";
}

// Every way out ends the program with exit code 0, also while the animation stands still.
struct WayOut {
  const char* Name;
  std::function<void(ProgramWindow&)> Take;
};
const WayOut kWaysOut[] = {
    {"TabThenSpace",
     [](ProgramWindow& program) {
       program.PressKey(XK_Tab);  // from "Стоп" to "Выход"
       program.PressKey(XK_space);
     }},
    {"ClickExit", [](ProgramWindow& program) { program.Click(Centre(kExitButton)); }},
    {"CloseRequest", [](ProgramWindow& program) { program.RequestClose(); }},
    {"CloseRequestWhileStopped",
     [](ProgramWindow& program) {
       program.PressKey(XK_space);
       std::this_thread::sleep_for(100ms);
       program.RequestClose();
     }},
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.Name; }

class WayOutTest : public ProgramTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(WayOutTest, EndsTheProgramWithExitCodeZero) {
  ASSERT_TRUE(WaitForFirstFrame());
  GetParam().Take(Program());
  const auto status = Program().WaitForExit(10s);
  EXPECT_EQ(DescribeStatus(status), "exit code 0");
}

INSTANTIATE_TEST_SUITE_P(Close, WayOutTest, ::testing::ValuesIn(kWaysOut),
                         [](const auto& way) { return std::string(way.param.Name); });

}  // namespace
