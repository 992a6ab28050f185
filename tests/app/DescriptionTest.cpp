// The scene's description, which screen readers get with the drawn texts: its numbers, when
// it is renewed and when it is to be announced.
#include "app/SceneDescription.h"
#include "tests/app/MainWindow.h"

namespace {

TEST(SceneDescription, DivisionsOfTheScalesAndTheStopwatchReading) {
  struct Case {
    int TickCount;
    const char* Text;
  };
  // The runner covers 4/20 of a division a tick, the bird 6/20; halves go to the even one.
  const Case cases[] = {
      {0, "Бегун прошёл 0 делений, птица — 0. Секундомеры: 0 с."},
      {5, "Бегун прошёл 1 деление, птица — 2. Секундомеры: 0 с."},
      {15, "Бегун прошёл 3 деления, птица — 4. Секундомеры: 0 с."},
      {55, "Бегун прошёл 11 делений, птица — 16. Секундомеры: 1 с."},
      {100, "Бегун прошёл 20 делений, птица — 30. Секундомеры: 2 с."},
      {105, "Бегун прошёл 21 деление, птица — 32. Секундомеры: 2 с."},
      {122, "Бегун прошёл 24 деления, птица — 37. Секундомеры: 2 с."},
      {222, "Бегун прошёл 44 деления, птица — 67. Секундомеры: 4 с."},
  };
  for (const Case& c : cases) {
    const AnimationState shown{.SecondCount = c.TickCount / 50, .TickCount = c.TickCount};
    EXPECT_EQ(DescribeScene(shown), c.Text) << c.TickCount;
  }
}

class Description : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    ShowWindow();
  }
  static void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      Clock().Fire();
      Loop();
    }
  }
};

TEST_F(Description, WhileRunningItIsRenewedOnceAStopwatchSecondAndNeverAnnounced) {
  EXPECT_EQ(Window().Scene, "Бегун прошёл 0 делений, птица — 0. Секундомеры: 0 с.");
  std::vector<std::string> told;
  int last = Window().TextsTold;
  for (int tick = 0; tick < 224; ++tick) {
    Ticks(1);
    if (Window().TextsTold != last) told.push_back(Window().Scene);
    last = Window().TextsTold;
  }
  // The frame of the tick that starts with 50 is the first whose faces read 1; the tick that
  // starts with 0 again begins the next cycle.
  const std::vector<std::string> expected{
      "Бегун прошёл 10 делений, птица — 15. Секундомеры: 1 с.",
      "Бегун прошёл 20 делений, птица — 30. Секундомеры: 2 с.",
      "Бегун прошёл 30 делений, птица — 45. Секундомеры: 3 с.",
      "Бегун прошёл 40 делений, птица — 60. Секундомеры: 4 с.",
      "Бегун прошёл 0 делений, птица — 0. Секундомеры: 0 с.",
  };
  EXPECT_EQ(told, expected);
  EXPECT_TRUE(Window().Announced.empty());
}

TEST_F(Description, AStopAndEachStepAnnounceTheFrameShown) {
  Ticks(123);  // the last frame is that of the tick that started with 122
  ClickOn(*Form1->Button1);
  ASSERT_EQ(Window().Announced.size(), 1u);
  EXPECT_EQ(Window().Announced[0], "Бегун прошёл 24 деления, птица — 37. Секундомеры: 2 с.");
  Form1->Timer1Timer(Form1->Timer1);  // one step of time while stopped
  Loop();
  ASSERT_EQ(Window().Announced.size(), 2u);
  EXPECT_EQ(Window().Announced[1], "Бегун прошёл 25 делений, птица — 37. Секундомеры: 2 с.");
  // Many steps in one command, as a step back that runs the cycle again from its start: one
  // announcement, of the frame it ends on: that of the tick that started with 126.
  for (int step = 0; step < 3; ++step) Form1->Timer1Timer(Form1->Timer1);
  Loop();
  ASSERT_EQ(Window().Announced.size(), 3u);
  EXPECT_EQ(Window().Announced[2], "Бегун прошёл 25 делений, птица — 38. Секундомеры: 2 с.");
  ClickOn(*Form1->Button1);  // running again: nothing more is said until the stopwatches change
  Ticks(3);
  EXPECT_EQ(Window().Announced.size(), 3u);
}

TEST_F(Description, TheShownLabelIsToldWithTheSceneAndAnnouncesNothing) {
  const std::string scene = Window().Scene;
  EXPECT_EQ(Window().DrawnLabels, std::vector<std::string>{Form1->Label2->Caption()});
  ClickOn(*Form1->Button3);
  EXPECT_EQ(Window().DrawnLabels, std::vector<std::string>{Form1->Label1->Caption()});
  EXPECT_TRUE(Window().DrawnLabels[0].starts_with("   Движение в обоих случаях"));
  EXPECT_EQ(Window().Scene, scene);
  EXPECT_TRUE(Window().Announced.empty());
}

}  // namespace
