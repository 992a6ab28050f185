// The lesson's tools on the headless backend: stepping, slow motion, the graphs window, the
// menu, the help and saving, keyed and clicked as the user does it.
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GraphForm.h"
#include "app/Lesson.h"
#include "tests/app/MainWindow.h"
#include "tests/app/ReadPng.h"

namespace {

using native::Key;

// The scene's trails, worked out by hand: the runner's last dash starts at 14 x count, with
// count = Round((4T - 35) / 14), on frame row 254, window row 318.
struct TrailEnd {
  int Tick;
  int LastDashX;  // -1: no dash yet
};
constexpr TrailEnd kTrailEnds[] = {{0, -1}, {7, 0}, {50, 168}, {111, 406}, {222, 854}};

class Lesson : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    ShowWindow();
    folder_ = std::filesystem::temp_directory_path() /
              ("uniform-motion-lesson-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    MainWindow::TearDown();
  }

  static void Interval() {
    Clock().Fire();
    Loop();
  }
  static void Press(Key key, bool shift = false, bool ctrl = false) {
    Window().Press(key, shift, ctrl);
    Loop();
  }
  static void Stop() { ClickOn(*Form1->Button1); }
  static TBitmap Shown(headless::HeadlessWindow& window) {
    TBitmap copy(window.Presented.Width(), window.Presented.Height());
    for (int y = 0; y < copy.Height(); ++y)
      std::copy_n(window.Presented.ScanLine(y), copy.Width(), copy.MutableScanLine(y));
    return copy;
  }
  static bool Same(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
      if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.Width(), b.ScanLine(y))) return false;
    return true;
  }
  static headless::HeadlessWindow& Graphs() { return headless::WindowOf(*GraphForm); }
  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

// Stepping on from a stop to T, and on past it and back again, shows exactly what running to
// T showed: the scene, the trails, the markers and the stopwatch digits.
TEST_F(Lesson, SteppingToATickAndBackShowsWhatRunningToItShowed) {
  for (const int tick : {0, 1, 49, 50, 51, 111, 222}) {
    SCOPED_TRACE(tick);
    Free();
    Create();
    ShowWindow();
    for (int k = 0; k <= tick; ++k) Interval();
    const TBitmap ran = Shown(Window());

    Stop();
    Press(Key::Home);
    EXPECT_EQ(ShownTick(), 0);
    for (int k = 0; k < tick; ++k) Press(Key::Right);
    EXPECT_TRUE(Same(Shown(Window()), ran)) << "stepped on";
    // On past it within the cycle (Right after 222 starts the cycle again), and back.
    const int beyond = std::min(3, 222 - tick);
    for (int k = 0; k < beyond; ++k) Press(Key::Right);
    for (int k = 0; k < beyond; ++k) Press(Key::Left);
    EXPECT_TRUE(Same(Shown(Window()), ran)) << "stepped on and back";
    EXPECT_EQ(Form1->Button1->Tag(), 0);
    EXPECT_EQ(Form1->Button1->Caption(), "Пуск");
  }
}

TEST_F(Lesson, SteppedFramesShowTheTrailsWorkedOutByHand) {
  Stop();
  Press(Key::Home);
  for (const TrailEnd& end : kTrailEnds) {
    SCOPED_TRACE(end.Tick);
    while (ShownTick() < end.Tick) Press(Key::Right);
    if (end.LastDashX >= 0) {
      EXPECT_EQ(Window().ShownAt(end.LastDashX + 4, 318), clWhite);
    }
    EXPECT_NE(Window().ShownAt(end.LastDashX + 14 + 4, 318), clWhite) << "a dash beyond the last";
  }
  // Back from 222 to 111 by Left: the trail is short again.
  while (ShownTick() > 111) Press(Key::Left);
  EXPECT_EQ(Window().ShownAt(406 + 4, 318), clWhite);
  EXPECT_NE(Window().ShownAt(420 + 4, 318), clWhite);
}

TEST_F(Lesson, StepKeysDoNothingWhileRunningNorLeftAtTheFirstFrameAndActWhicheverButtonHasTheFocus) {
  Interval();
  Interval();
  for (const Key key : {Key::Right, Key::Left, Key::Home}) Press(key);
  EXPECT_EQ(ShownTick(), 1) << "keys while running";

  Stop();
  Press(Key::Home);
  const TBitmap first = Shown(Window());
  Press(Key::Left);
  EXPECT_EQ(ShownTick(), 0);
  EXPECT_TRUE(Same(Shown(Window()), first));

  // The focus on "Выводы", whose Space would swap the texts: the arrow steps and swaps nothing.
  ClickOn(*Form1->Button3);
  ClickOn(*Form1->Button3);
  headless::ButtonOf(*Form1->Button3).Press(Key::Right);
  Loop();
  EXPECT_EQ(ShownTick(), 1);
  EXPECT_EQ(Form1->Button3->Caption(), "Выводы");
  EXPECT_TRUE(Form1->Label2->Visible());
}

TEST_F(Lesson, SlowMotionTicksFourTimesSlowerOnTheClockAndOutlastsAStopAndAStart) {
  const auto ticksIn = [](std::uint64_t ms) {
    const int before = Animation.TickCount;
    headless::Headless().Advance(ms);
    return Animation.TickCount - before;
  };
  const int normal = ticksIn(2400);
  Press(Key::S);
  const int slow = ticksIn(2400);
  EXPECT_EQ(normal, 40);
  EXPECT_EQ(slow, 10);
  Stop();
  Stop();
  EXPECT_EQ(ticksIn(2400), 10) << "after a stop and a start";
  Press(Key::S);
  EXPECT_EQ(ticksIn(2400), 40);
  // Ctrl+S saves and Shift+S is nothing: neither is slow motion.
  Press(Key::S, true, false);
  EXPECT_EQ(Form1->Timer1->Interval(), 60);
}

// The graphs window: its caption, its lines' end points worked out by hand (2 pixels a tick
// from x 60; the distance 3 pixels a unit up from row 250, the speed 8 up from row 510), and
// the main window untouched.
TEST_F(Lesson, TheGraphsGrowWithTheTicksFollowSteppingAndLeaveTheMainWindowAlone) {
  for (int k = 0; k <= 50; ++k) Interval();
  const TBitmap main = Shown(Window());
  Press(Key::G);
  ASSERT_NE(GraphForm, nullptr);
  EXPECT_TRUE(Graphs().Shown);
  EXPECT_EQ(Graphs().Caption, "График движения");
  EXPECT_TRUE(Same(Shown(Window()), main));
  Stop();

  const TColor runner = RGBColor(0, 150, 0);
  const TColor bird = RGBColor(0, 0, 255);
  struct End {
    int Tick;
    int X;
    int RunnerY;
    int BirdY;
  };
  // Distance 0.2 T and 0.3 T units; the speeds 10 and 15 units a second, rows 430 and 390.
  const End ends[] = {{50, 160, 220, 205}, {111, 282, 183, 150}, {49, 158, 221, 206}, {222, 504, 117, 50}};
  for (const End& end : ends) {
    SCOPED_TRACE(end.Tick);
    Press(Key::Home);
    while (ShownTick() < end.Tick) Press(Key::Right);
    EXPECT_EQ(Graphs().ShownAt(end.X, end.RunnerY), runner);
    EXPECT_EQ(Graphs().ShownAt(end.X, end.BirdY), bird);
    EXPECT_EQ(Graphs().ShownAt(end.X, 430), runner);
    EXPECT_EQ(Graphs().ShownAt(end.X, 390), bird);
    EXPECT_NE(Graphs().ShownAt(end.X + 3, 430), runner) << "the line goes on past the frame shown";
  }
  // The cycle starts over: the lines start again from the origin.
  Press(Key::Right);
  EXPECT_EQ(ShownTick(), 0);
  EXPECT_NE(Graphs().ShownAt(100, 430), runner);
}

TEST_F(Lesson, TheGraphsCloseByGEscapeAndTheirCloseBoxAndTheProgramGoesOn) {
  Press(Key::G);
  Press(Key::G);
  EXPECT_FALSE(Graphs().Shown) << "G again";
  Press(Key::G);
  Graphs().Press(Key::Escape);
  Loop();
  EXPECT_FALSE(Graphs().Shown) << "Escape in it";
  Press(Key::G);
  Graphs().RequestClose();
  Loop();
  EXPECT_FALSE(Graphs().Shown) << "its close box";
  EXPECT_EQ(Application->MainForm(), Form1);
  EXPECT_FALSE(Application->Terminated());
  // Escape in the main window closes nothing and clicks nothing.
  Press(Key::G);
  Press(Key::Escape);
  EXPECT_TRUE(Graphs().Shown);
  EXPECT_EQ(Form1->Button1->Caption(), "Стоп");
}

TEST_F(Lesson, TheContextMenuListsEveryCommandWithItsKeyAndDoesWhatItSays) {
  const std::vector<std::pair<std::string, std::string>> listed = {
      {"Шаг вперёд", "→"},       {"Шаг назад", "←"},      {"В начало", "Home"},
      {"Медленно", "S"},          {"График", "G"},         {"Сохранить картинку", "Ctrl+S"},
      {"Сохранить таблицу", "Ctrl+T"}, {"Справка", "F1"}};
  const auto menu = [] {
    std::vector<std::pair<std::string, std::string>> items;
    for (const native::MenuItem& item : Window().Menu) items.emplace_back(item.Text, item.Key);
    return items;
  };
  Window().RightClick({300, 200});
  EXPECT_EQ(menu(), listed);
  EXPECT_EQ(Window().MenuAt, (TPoint{300, 200}));
  Window().Choose(4);
  Loop();
  EXPECT_TRUE(Graphs().Shown) << "График";

  // The menu key opens it at the focused button, Shift+F10 likewise; with the graphs open it
  // offers their picture too.
  Press(Key::Menu);
  EXPECT_EQ(Window().MenuAt, (TPoint{534 + 37, 536 + 12}));
  EXPECT_EQ(Window().Menu.size(), listed.size() + 1);
  EXPECT_EQ(Window().Menu[6].Text, "Сохранить график");
  Window().Menu.clear();
  Press(Key::F10, true);
  EXPECT_FALSE(Window().Menu.empty());
  Press(Key::F10);
  EXPECT_EQ(Form1->Button1->Caption(), "Стоп");
  Window().Choose(3);
  EXPECT_EQ(Form1->Timer1->Interval(), 240) << "Медленно";
  EXPECT_THROW(Window().Choose(0), std::logic_error) << "the menu closed";
}

TEST_F(Lesson, F1ShowsTheKeysInABoxThatIsNoError) {
  Press(Key::F1);
  ASSERT_EQ(headless::Headless().Messages.size(), 1U);
  const std::string& help = headless::Headless().Messages.back();
  for (const char* key : {"Tab", "Пробел", "Enter", "→", "←", "Home", "S —", "G —", "Ctrl+S", "Ctrl+T", "F1"})
    EXPECT_NE(help.find(key), std::string::npos) << key;
  EXPECT_TRUE(errors_.Lines.empty());
  headless::Headless().Messages.clear();
}

// Ctrl+S: the picture of the window, through the dialog, read back with libpng; its pixels
// are those the window shows, the buttons drawn over them by the core.
TEST_F(Lesson, CtrlSSavesThePictureOfTheWindowWhereTheUserChose) {
  for (int k = 0; k <= 50; ++k) Interval();
  Stop();
  const TBitmap shown = Shown(Window());
  Press(Key::S, false, true);
  EXPECT_EQ(Window().Offer.FileName, "uniform-motion.png");
  EXPECT_EQ(Window().Offer.MediaType, "image/png");
  EXPECT_FALSE(std::filesystem::exists(PathOf("picture.png"))) << "nothing written before the choice";
  Window().SaveAs(PathOf("picture.png"));
  const TBitmap saved = ReadPng(PathOf("picture.png"));
  ASSERT_EQ(saved.Width(), 940);
  ASSERT_EQ(saved.Height(), 569);
  EXPECT_EQ(saved.Pixel(168 + 4, 318), clWhite) << "the runner's 13th dash";
  const TRect button = Form1->Button1->FormRect();
  for (int y = 0; y < 569; ++y)
    for (int x = 0; x < 940; ++x)
      if (!button.Contains(TPoint{x, y}) && !Form1->Button2->FormRect().Contains(TPoint{x, y}) &&
          !Form1->Button3->FormRect().Contains(TPoint{x, y})) {
        ASSERT_EQ(saved.Pixel(x, y), shown.Pixel(x, y)) << x << "," << y;
      }
  EXPECT_EQ(saved.Pixel(button.Left, button.Top), RGBColor(118, 118, 118)) << "the button's frame line";
  EXPECT_EQ(saved.Pixel(button.Left + 2, button.Top + 2), RGBColor(239, 239, 239)) << "its face";
  EXPECT_FALSE(std::filesystem::exists(PathOf("picture.png.part")));
  EXPECT_TRUE(errors_.Lines.empty());
}

TEST_F(Lesson, CtrlShiftSSavesTheGraphsOnlyWhileTheyAreOpen) {
  Interval();
  Press(Key::S, true, true);
  EXPECT_TRUE(Window().Offer.Kind.empty()) << "no graphs open";
  Press(Key::G);
  Graphs().Press(Key::S, true, true);
  EXPECT_EQ(Graphs().Offer.FileName, "uniform-motion-graph.png");
  Graphs().SaveAs(PathOf("graphs.png"));
  const TBitmap saved = ReadPng(PathOf("graphs.png"));
  ASSERT_EQ(saved.Width(), 620);
  EXPECT_TRUE(Same(saved, Shown(Graphs())));
}

// Ctrl+T: the table of the cycle, each row against the formulas, with a dot whatever the
// locale says.
TEST_F(Lesson, CtrlTSavesTheTableOfTheCycle) {
  const char* before = std::setlocale(LC_ALL, nullptr);
  const std::string restore = before ? before : "C";
  for (const char* locale : {"ru_RU.UTF-8", "de_DE.UTF-8", "C.UTF-8"})
    if (std::setlocale(LC_ALL, locale)) break;
  Press(Key::T, false, true);
  EXPECT_EQ(Window().Offer.FileName, "uniform-motion.csv");
  Window().SaveAs(PathOf("table.csv"));
  std::setlocale(LC_ALL, restore.c_str());

  std::ifstream file(PathOf("table.csv"));
  std::string line;
  std::getline(file, line);
  EXPECT_EQ(line, "tick,t,runner,bird");
  int rows = 0;
  while (std::getline(file, line)) {
    int tick = 0;
    double t = 0, runner = 0, bird = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf,%lf", &tick, &t, &runner, &bird), 4) << line;
    EXPECT_EQ(tick, rows);
    EXPECT_DOUBLE_EQ(t, tick / 50.0) << line;
    EXPECT_NEAR(runner, 0.2 * tick, 1e-9) << line;
    EXPECT_NEAR(bird, 0.3 * tick, 1e-9) << line;
    ++rows;
  }
  EXPECT_EQ(rows, 223);
}

// A place that cannot be written: the error box says why, nothing is left behind, and a file
// already there stays as it was.
TEST_F(Lesson, AFailedSaveSaysWhyAndLeavesNothingBehind) {
  Press(Key::T, false, true);
  Window().SaveAs(PathOf("no-such-folder/table.csv"));
  ASSERT_EQ(errors_.Lines.size(), 1U);
  EXPECT_NE(errors_.Lines[0].find("Не удалось сохранить файл «" + PathOf("no-such-folder/table.csv") + "»"),
            std::string::npos)
      << errors_.Lines[0];

  // A folder in the file's place: the whole file is written beside it and cannot take its name.
  std::filesystem::create_directory(PathOf("taken.csv"));
  Press(Key::T, false, true);
  Window().SaveAs(PathOf("taken.csv"));
  EXPECT_EQ(errors_.Lines.size(), 2U);
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("taken.csv")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("taken.csv.part")));
  EXPECT_EQ(Form1->Button1->Caption(), "Стоп") << "the program goes on";
  errors_.Lines.clear();
}

// --render and --render-graph write what the window and the graphs show after that tick: the
// program run without a display, its PNG read back with libpng.
TEST_F(Lesson, TheCommandLineRendersWhatTheWindowsShowAfterTheTick) {
#ifndef UM_PROGRAM
  GTEST_SKIP() << "the program runs only on the build machine";
#else
  for (int k = 0; k <= 111; ++k) Interval();
  Press(Key::G);
  const std::string window = PathOf("window.png");
  const std::string graphs = PathOf("graphs.png");
  const std::string run = std::string("env -u DISPLAY -u WAYLAND_DISPLAY '") + UM_PROGRAM + "' ";
  ASSERT_EQ(std::system((run + "--render 111 '" + window + "'").c_str()), 0);
  ASSERT_EQ(std::system((run + "--render-graph 111 '" + graphs + "'").c_str()), 0);
  const TBitmap rendered = ReadPng(window);
  ASSERT_EQ(rendered.Width(), 940);
  ASSERT_EQ(rendered.Height(), 569);
  EXPECT_TRUE(Same(rendered, Form1->Snapshot()));
  EXPECT_EQ(rendered.Pixel(406 + 4, 318), clWhite) << "the runner's last dash, by hand";
  EXPECT_NE(rendered.Pixel(420 + 4, 318), clWhite);
  EXPECT_TRUE(Same(ReadPng(graphs), Shown(Graphs())));
#endif
}

}  // namespace
