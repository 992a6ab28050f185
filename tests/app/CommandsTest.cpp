// The three buttons, clicked and keyed as the user does it, against the running animation.
#include <vector>

#include "tests/app/MainWindow.h"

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

  static bool Running() { return Form1->Timer1->Enabled() && Form1->Timer1->Running() && Clock().Running; }
  static bool ShowsQuestion() { return Form1->Label2->Visible() && !Form1->Label1->Visible(); }
  static bool ShowsConclusions() { return Form1->Label1->Visible() && !Form1->Label2->Visible(); }
  // One interval passes, as the loop delivers it.
  static void Interval() {
    Clock().Fire();
    Loop();
  }
  static TBitmap ShownPanel() {
    const TRect panel = Form1->Panel1->FormRect();
    TBitmap shown(panel.Width(), panel.Height());
    for (int y = 0; y < panel.Height(); ++y)
      for (int x = 0; x < panel.Width(); ++x) shown.SetPixel(x, y, Window().ShownAt(panel.Left + x, panel.Top + y));
    return shown;
  }
  static bool Same(const TBitmap& a, const TBitmap& b) {
    for (int y = 0; y < a.Height(); ++y)
      if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.Width(), b.ScanLine(y))) return false;
    return true;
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
    EXPECT_EQ(headless::ButtonOf(*Form1->Button1).Caption, states[click].Caption);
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

// What the panel shows after each click is one whole text: the question as at start, or the
// conclusions as after the first click, in turn, never a mix and never an empty panel.
TEST_F(Commands, ThePanelNeverShowsBothTextsNorNeither) {
  const TBitmap question = ShownPanel();
  ClickOn(*Form1->Button3);
  const TBitmap conclusions = ShownPanel();
  ASSERT_FALSE(Same(question, conclusions));
  for (int click = 0; click < 6; ++click) {
    ClickOn(*Form1->Button3);
    EXPECT_TRUE(Same(ShownPanel(), click % 2 == 0 ? question : conclusions)) << "click " << click;
  }
}

// Two clicks bring the animation back where it stood: the first tick after them is the very
// tick that would have come next, with nothing lost or repeated.
TEST_F(Commands, TwoClicksAndADoubleClickGoOnFromTheFrameWhereTheAnimationStood) {
  for (const char* name : {"two clicks", "a double click"}) {
    SCOPED_TRACE(name);
    Interval();
    const AnimationState state = Animation;
    // A double click reaches the core as two clicks, the second straight after the first.
    ClickOn(*Form1->Button1);
    ClickOn(*Form1->Button1);
    EXPECT_EQ(Form1->Button1->Tag(), 1);
    EXPECT_EQ(Form1->Button1->Caption(), "Стоп");
    ASSERT_TRUE(Running());
    Interval();
    const TBitmap shown = Form1->Image1->Picture().Bitmap();
    const AnimationState after = Animation;

    // The same tick once more, by hand, from the state at the stop.
    ClickOn(*Form1->Button1);
    Animation = state;
    Form1->Timer1Timer(Form1->Timer1);
    const auto fields = [](const AnimationState& s) {
      return std::vector{s.RunnerFrame, s.BirdFrame, s.SecondCount, s.TickCount};
    };
    EXPECT_EQ(fields(Animation), fields(after));
    EXPECT_TRUE(Same(Form1->Image1->Picture().Bitmap(), shown));
    ClickOn(*Form1->Button1);
  }
}

// Stopped, no interval reaches the tick; a start is a fresh system timer, whose first tick
// comes one whole interval after the click.
TEST_F(Commands, AfterAStartTheFirstTickComesOneIntervalLaterAndNoMissedTicksFollow) {
  ClickOn(*Form1->Button1);
  ticks_ = 0;
  for (int i = 0; i < 5; ++i) Interval();
  EXPECT_EQ(ticks_, 0) << "ticks while stopped";

  const int starts = Clock().Starts;
  ClickOn(*Form1->Button1);
  EXPECT_EQ(Clock().Starts, starts + 1);
  EXPECT_EQ(Clock().Interval, 60);
  EXPECT_EQ(ticks_, 0);
  Interval();
  EXPECT_EQ(ticks_, 1);
}

TEST_F(Commands, WhileStoppedTheSceneKeepsItsLastFrameAndTheScalesStillPaint) {
  Interval();
  ClickOn(*Form1->Button1);
  const Picture last = Form1->Image1->Picture();
  const std::int32_t tick = Animation.TickCount;
  for (int i = 0; i < 3; ++i) Interval();
  EXPECT_EQ(Animation.TickCount, tick);
  EXPECT_TRUE(Form1->Image1->Picture().Bitmap().SharesPixelsWith(last.Bitmap()));

  Form1->Repaint();
  Loop();
  EXPECT_EQ(Window().ShownAt(100, 366), clGreen);
  EXPECT_EQ(Window().ShownAt(100, 62), clNavy);
  for (const auto& [x, y] : {std::pair{5, 5}, {470, 150}, {939, 299}})
    EXPECT_EQ(Window().ShownAt(x, y + 64), last.Bitmap().Pixel(x, y));
}

TEST_F(Commands, SpaceOrEnterRightAfterTheStartStopsTheAnimation) {
  for (const native::Key key : {native::Key::Space, native::Key::Enter}) {
    SCOPED_TRACE(static_cast<int>(key));
    Free();
    Create();
    ShowWindow();
    ASSERT_TRUE(headless::ButtonOf(*Form1->Button1).Focused());
    headless::ButtonOf(*Form1->Button1).Press(key);
    EXPECT_EQ(Form1->Button1->Tag(), 0);
    EXPECT_EQ(Form1->Button1->Caption(), "Пуск");
    EXPECT_FALSE(Running());
  }
}

TEST_F(Commands, ATimerThatDoesNotStartLeavesTheButtonStoppedAndSaysSoInTheErrorBox) {
  ClickOn(*Form1->Button1);
  headless::Headless().RefuseTimers = true;
  ClickOn(*Form1->Button1);
  ASSERT_EQ(errors_.Lines.size(), 1u);
  EXPECT_EQ(errors_.Lines[0].rfind(Application->Title() + " | ", 0), 0u) << errors_.Lines[0];
  EXPECT_EQ(Form1->Button1->Tag(), 0);
  EXPECT_EQ(Form1->Button1->Caption(), "Пуск");
  EXPECT_FALSE(Form1->Timer1->Enabled());

  // The loop went on, and the next click tries again.
  headless::Headless().RefuseTimers = false;
  ClickOn(*Form1->Button1);
  EXPECT_EQ(Form1->Button1->Tag(), 1);
  EXPECT_EQ(Form1->Button1->Caption(), "Стоп");
  EXPECT_TRUE(Clock().Running);
}

}  // namespace
