// The three buttons, clicked and keyed as the user does it, against the running animation.
#include <QElapsedTimer>
#include <QEvent>
#include <QKeySequence>
#include <QObject>
#include <memory>
#include <vector>

#include "tests/app/MainWindow.h"
#include "tests/widgets/FakeSystemTimer.h"

namespace {

class Commands : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    ShowWindow();
    TNotifyEvent tick = Form1->Timer1->OnTimer();
    Form1->Timer1->SetOnTimer([this, tick](TObject* sender) {
      ++ticks_;
      tick(sender);
    });
  }

  static bool Running() { return Form1->Timer1->Enabled() && Form1->Timer1->Running(); }
  static bool ShowsQuestion() {
    return Form1->Label2->Visible() && WidgetOf(*Form1->Label2)->isVisible() &&
           !Form1->Label1->Visible() && !WidgetOf(*Form1->Label1)->isVisible();
  }
  static bool ShowsConclusions() {
    return Form1->Label1->Visible() && WidgetOf(*Form1->Label1)->isVisible() &&
           !Form1->Label2->Visible() && !WidgetOf(*Form1->Label2)->isVisible();
  }
  bool WaitForTick() {
    const int before = ticks_;
    return QTest::qWaitFor([&] { return ticks_ > before; }, 2000);
  }

  int ticks_ = 0;
};

TEST_F(Commands, StopAndStartAlternateOnTheTagAndNeverTouchTheTexts) {
  struct State {
    int Tag;
    const char* Caption;
    bool Running;
  };
  const State states[] = {{1, "Стоп", true}, {0, "Пуск", false}, {1, "Стоп", true}, {0, "Пуск", false}};
  for (std::size_t click = 0; click < std::size(states); ++click) {
    SCOPED_TRACE(click);
    if (click > 0) ClickOn(*Form1->Button1);
    EXPECT_EQ(Form1->Button1->Tag(), states[click].Tag);
    EXPECT_EQ(Form1->Button1->Caption(), states[click].Caption);
    EXPECT_EQ(Running(), states[click].Running);
    EXPECT_TRUE(ShowsQuestion());
  }
}

TEST_F(Commands, QuestionAndConclusionsAlternateOnTheTagAndNeverTouchTheTimer) {
  struct State {
    int Tag;
    const char* Caption;
    bool Conclusions;
  };
  const State states[] = {{0, "Выводы", false}, {1, "Вопрос", true}, {0, "Выводы", false}, {1, "Вопрос", true}};
  ClickOn(*Form1->Button1);  // in both states of the other toggle
  for (int round = 0; round < 2; ++round) {
    for (std::size_t click = 0; click < std::size(states); ++click) {
      SCOPED_TRACE(click);
      if (click > 0) ClickOn(*Form1->Button3);
      EXPECT_EQ(Form1->Button3->Tag(), states[click].Tag);
      EXPECT_EQ(Form1->Button3->Caption(), states[click].Caption);
      EXPECT_EQ(ShowsConclusions(), states[click].Conclusions);
      EXPECT_EQ(ShowsQuestion(), !states[click].Conclusions);
      EXPECT_EQ(Running(), round == 1);
    }
    ClickOn(*Form1->Button3);  // back to the question
    ClickOn(*Form1->Button1);
  }
}

TEST_F(Commands, ThePanelNeverPaintsBothTextsNorNeither) {
  struct PaintWatch : QObject {
    std::vector<int> Shown;  // how many texts were visible at each paint of the panel
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint)
        Shown.push_back(WidgetOf(*Form1->Label1)->isVisible() + WidgetOf(*Form1->Label2)->isVisible());
      return false;
    }
  } watch;
  WidgetOf(*Form1->Panel1)->installEventFilter(&watch);
  for (int click = 0; click < 6; ++click) {
    ClickOn(*Form1->Button3);
    QTest::qWait(5);
  }
  WidgetOf(*Form1->Panel1)->removeEventFilter(&watch);
  ASSERT_FALSE(watch.Shown.empty());
  EXPECT_EQ(watch.Shown, std::vector<int>(watch.Shown.size(), 1));
}

// Two clicks bring the animation back where it stood: the first tick after them is the very
// tick that would have come next, with nothing lost or repeated.
TEST_F(Commands, TwoClicksAndADoubleClickGoOnFromTheFrameWhereTheAnimationStood) {
  const std::pair<const char*, void (*)()> ways[] = {
      {"two clicks", [] { ClickOn(*Form1->Button1); ClickOn(*Form1->Button1); }},
      {"a double click", [] { DoubleClickOn(*Form1->Button1); }},
  };
  for (const auto& [name, twoClicks] : ways) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WaitForTick());
    const std::int32_t state[] = {RunnerFrame, BirdFrame, SecondCount, TickCount};
    twoClicks();  // stopped, then running again
    EXPECT_EQ(Form1->Button1->Tag(), 1);
    EXPECT_EQ(Form1->Button1->Caption(), "Стоп");
    ASSERT_TRUE(Running());
    ASSERT_TRUE(WaitForTick());
    const TBitmap shown = Form1->Image1->Picture().Bitmap();
    const std::int32_t after[] = {RunnerFrame, BirdFrame, SecondCount, TickCount};

    // The same tick once more, by hand, from the state at the stop.
    ClickOn(*Form1->Button1);
    RunnerFrame = state[0];
    BirdFrame = state[1];
    SecondCount = state[2];
    TickCount = state[3];
    Form1->Timer1Timer(Form1->Timer1);
    EXPECT_EQ(std::vector(std::begin(after), std::end(after)),
              (std::vector{RunnerFrame, BirdFrame, SecondCount, TickCount}));
    const TBitmap& expected = Form1->Image1->Picture().Bitmap();
    for (int y = 0; y < 300; ++y)
      ASSERT_TRUE(std::equal(expected.ScanLine(y), expected.ScanLine(y) + 940, shown.ScanLine(y))) << "row " << y;
    ClickOn(*Form1->Button1);
  }
}

TEST_F(Commands, AfterAStartTheFirstTickComesOneIntervalLaterAndNoMissedTicksFollow) {
  ClickOn(*Form1->Button1);
  ticks_ = 0;
  QTest::qWait(400);
  EXPECT_EQ(ticks_, 0) << "ticks while stopped";

  QElapsedTimer sinceStart;
  qint64 firstTickAfter = -1;
  TNotifyEvent counted = Form1->Timer1->OnTimer();
  Form1->Timer1->SetOnTimer([&, counted](TObject* sender) {
    if (firstTickAfter < 0) firstTickAfter = sinceStart.elapsed();
    counted(sender);
  });
  ClickOn(*Form1->Button1);
  sinceStart.start();
  ASSERT_TRUE(WaitForTick());
  EXPECT_GE(firstTickAfter, 59);  // a busy machine makes it later, never sooner
  QTest::qWait(200);
  // At most one tick for each interval that passed: the stopped time is not made up.
  EXPECT_LE(ticks_, sinceStart.elapsed() / 60 + 1);
}

TEST_F(Commands, WhileStoppedTheSceneKeepsItsLastFrameAndTheScalesStillPaint) {
  ASSERT_TRUE(WaitForTick());
  ClickOn(*Form1->Button1);
  const Picture last = Form1->Image1->Picture();
  const std::int32_t tick = TickCount;
  QTest::qWait(200);
  EXPECT_EQ(TickCount, tick);
  EXPECT_TRUE(Form1->Image1->Picture().Bitmap().SharesPixelsWith(last.Bitmap()));

  Form1->Repaint();
  EXPECT_EQ(Form1->Surface().Pixel(100, 366), clGreen);
  EXPECT_EQ(Form1->Surface().Pixel(100, 62), clNavy);
  for (const auto& [x, y] : {std::pair{5, 5}, {470, 150}, {939, 299}})
    EXPECT_EQ(Form1->Surface().Pixel(x, y + 64), last.Bitmap().Pixel(x, y));
}

TEST_F(Commands, SpaceOrEnterRightAfterTheStartStopsTheAnimation) {
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    Free();
    Create();
    ShowWindow();
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(*Form1->Button1));
    QTest::keyClick(QApplication::focusWidget(), key);
    EXPECT_EQ(Form1->Button1->Tag(), 0);
    EXPECT_EQ(Form1->Button1->Caption(), "Пуск");
    EXPECT_FALSE(Running());
  }
}

TEST_F(Commands, ATimerThatDoesNotStartLeavesTheButtonStoppedAndSaysSoInTheErrorBox) {
  ClickOn(*Form1->Button1);
  FakeClock clock;
  clock.Refuse = true;
  Form1->Timer1->SetSystemTimer(std::make_unique<FakeSystemTimer>(clock));
  ClickOn(*Form1->Button1);
  ASSERT_EQ(errors_.Lines.size(), 1u);
  EXPECT_EQ(errors_.Lines[0].rfind(Application->Title() + " | ", 0), 0u) << errors_.Lines[0];
  EXPECT_EQ(Form1->Button1->Tag(), 0);
  EXPECT_EQ(Form1->Button1->Caption(), "Пуск");
  EXPECT_FALSE(Form1->Timer1->Enabled());

  // The loop went on, and the next click tries again.
  clock.Refuse = false;
  ClickOn(*Form1->Button1);
  EXPECT_EQ(Form1->Button1->Tag(), 1);
  EXPECT_EQ(Form1->Button1->Caption(), "Стоп");
  EXPECT_TRUE(clock.Running);
}

}  // namespace
