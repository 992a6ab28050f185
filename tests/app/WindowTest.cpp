// The window that the stored description builds, its frame, focus, painting and end.
#include <functional>

#include "animation/Scales.h"
#include "app/stored/StoredPictures.h"
#include "tests/app/MainWindow.h"

namespace {

struct ControlRow {
  TComponent* Reference;  // the field of TForm1 that must point at it
  const char* Name;
  const char* Class;
  const char* Parent;  // "" for the two components that are no controls
  TRect Bounds;
  bool Visible;
  int Tag;
  const char* Caption;  // buttons
  int TabOrder;         // windowed controls
  bool Transparent;     // picture controls, and so on down
  bool AutoSize;
  TSize PictureSize;
  bool Keyed;  // the drawing rule the picture ends up with
};

TEST_F(MainWindow, IsBuiltFromTheControlTableInStoredOrder) {
  const TForm1& f = *Form1;
  const TRect store = Bounds(0, 8, 9, 33);  // the place of every hidden picture store but a few
  auto at = [store](int left) { return Bounds(left, store.Top, store.Width(), store.Height()); };
  const ControlRow rows[] = {
      {f.Image1, "Image1", "TImage", "Form1", Bounds(0, 64, 940, 300), true, 0, "", -1, false, false, {0, 0}, false},
      {f.Img_f, "Img_f", "TImage", "Form1", Bounds(840, 8, 17, 49), false, 0, "", -1, false, false, {940, 300}, false},
      {f.Img_metka, "Img_metka", "TImage", "Form1", Bounds(784, 8, 18, 24), false, 0, "", -1, true, false, {18, 24}, true},
      {f.s1, "s1", "TImage", "Form1", at(528), false, 0, "", -1, true, false, {100, 100}, true},
      {f.s2, "s2", "TImage", "Form1", at(544), false, 0, "", -1, true, false, {100, 100}, true},
      {f.s3, "s3", "TImage", "Form1", at(560), false, 0, "", -1, true, false, {100, 100}, true},
      {f.s4, "s4", "TImage", "Form1", at(576), false, 0, "", -1, true, false, {100, 100}, true},
      {f.s5, "s5", "TImage", "Form1", at(592), false, 0, "", -1, true, false, {100, 100}, true},
      {f.s6, "s6", "TImage", "Form1", at(608), false, 0, "", -1, true, false, {100, 100}, true},
      {f.o1, "o1", "TImage", "Form1", at(392), false, 0, "", -1, true, false, {141, 113}, true},
      {f.o2, "o2", "TImage", "Form1", at(408), false, 0, "", -1, true, false, {141, 113}, true},
      {f.o3, "o3", "TImage", "Form1", at(424), false, 0, "", -1, true, false, {141, 113}, true},
      {f.o4, "o4", "TImage", "Form1", at(440), false, 0, "", -1, true, false, {141, 113}, true},
      {f.o5, "o5", "TImage", "Form1", at(456), false, 0, "", -1, true, false, {141, 113}, true},
      {f.o6, "o6", "TImage", "Form1", at(472), false, 0, "", -1, true, false, {141, 113}, true},
      {f.Img_metkaO, "Img_metkaO", "TImage", "Form1", Bounds(688, 8, 20, 24), false, 0, "", -1, true, true, {20, 24}, true},
      {f.Image2, "Image2", "TImage", "Form1", Bounds(24, 378, 112, 150), true, 0, "", -1, true, true, {112, 150}, true},
      {f.t1, "t1", "TImage", "Form1", at(248), false, 0, "", -1, true, false, {38, 55}, false},
      {f.t2, "t2", "TImage", "Form1", at(264), false, 0, "", -1, true, false, {38, 55}, false},
      {f.t3, "t3", "TImage", "Form1", at(280), false, 0, "", -1, true, false, {38, 55}, false},
      {f.t4, "t4", "TImage", "Form1", at(296), false, 0, "", -1, true, false, {38, 55}, false},
      {f.t5, "t5", "TImage", "Form1", at(312), false, 0, "", -1, true, false, {38, 55}, false},
      {f.t6, "t6", "TImage", "Form1", at(328), false, 0, "", -1, true, false, {38, 55}, false},
      {f.t0, "t0", "TImage", "Form1", at(200), false, 0, "", -1, true, false, {38, 55}, false},
      {f.Image3, "Image3", "TImage", "Form1", Bounds(804, 378, 112, 150), true, 0, "", -1, true, true, {112, 150}, true},
      {f.Button1, "Button1", "TButton", "Form1", Bounds(534, 536, 75, 25), true, 1, "Стоп", 0, false, false, {}, false},
      {f.Button2, "Button2", "TButton", "Form1", Bounds(706, 536, 75, 25), true, 0, "Выход", 1, false, false, {}, false},
      {f.Panel1, "Panel1", "TPanel", "Form1", Bounds(160, 408, 625, 121), true, 0, "", 2, false, false, {}, false},
      {f.Label1, "Label1", "TLabel", "Panel1", Bounds(16, 8, 585, 97), false, 0, "", -1, false, false, {}, false},
      {f.Label2, "Label2", "TLabel", "Panel1", Bounds(24, 16, 585, 97), true, 0, "", -1, false, false, {}, false},
      {f.Button3, "Button3", "TButton", "Form1", Bounds(624, 536, 75, 25), true, 0, "Выводы", 3, false, false, {}, false},
      {f.Timer1, "Timer1", "TTimer", "", {}, false, 0, "", -1, false, false, {}, false},
      {f.XPManifest1, "XPManifest1", "TXPManifest", "", {}, false, 0, "", -1, false, false, {}, false},
  };

  ASSERT_EQ(f.Components().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const ControlRow& row = rows[i];
    SCOPED_TRACE(row.Name);
    const TComponent* component = f.Components()[i];
    EXPECT_EQ(component->Name(), row.Name) << "stored order";
    EXPECT_EQ(row.Reference, component);
    EXPECT_EQ(component->ClassName(), row.Class);
    EXPECT_EQ(component->Tag(), row.Tag);
    if (const auto* control = dynamic_cast<const TControl*>(component)) {
      ASSERT_NE(control->Parent(), nullptr);
      EXPECT_EQ(control->Parent()->Name(), row.Parent);
      EXPECT_EQ(control->BoundsRect(), row.Bounds);
      EXPECT_EQ(control->Visible(), row.Visible);
    } else {
      EXPECT_STREQ(row.Parent, "");
    }
    if (const auto* windowed = dynamic_cast<const TWinControl*>(component); windowed && row.TabOrder >= 0) {
      EXPECT_EQ(windowed->TabOrder(), row.TabOrder);
    }
    if (const auto* button = dynamic_cast<const TButton*>(component)) {
      EXPECT_EQ(button->Caption(), row.Caption);
    }
    if (const auto* image = dynamic_cast<const TImage*>(component)) {
      EXPECT_EQ(image->Transparent(), row.Transparent);
      EXPECT_EQ(image->AutoSize(), row.AutoSize);
      EXPECT_EQ(TSize(image->Picture().Width(), image->Picture().Height()), row.PictureSize);
      EXPECT_EQ(image->Picture().Keyed(), row.Keyed);
    }
  }
  EXPECT_EQ(f.Timer1->Interval(), 60);
  EXPECT_TRUE(f.Timer1->Enabled());
  EXPECT_TRUE(f.Timer1->Running());
  EXPECT_EQ(f.Panel1->Color(), clWhite);
  EXPECT_EQ(f.Panel1->BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_EQ(f.Panel1->BorderWidth(), 1);
  EXPECT_FALSE(f.Panel1->TabStop());
  for (const TLabel* label : {f.Label1, f.Label2}) {
    EXPECT_EQ(label->Alignment(), TAlignment::taCenter);
    EXPECT_TRUE(label->WordWrap());
    EXPECT_EQ(label->Font().PixelHeight(), 19);
    EXPECT_TRUE(label->Font().Italic);
    EXPECT_EQ(label->Font().Color, RGBColor(0, 128, 0));
  }
  // The window is the parent of the scene's store, so the stores never show.
  EXPECT_EQ(f.Controls().size(), 29u);
}

TEST_F(MainWindow, ShowsItsTextsByteForByte) {
  EXPECT_EQ(Form1->Caption(), "Равномерное движение с разной скоростью");
  EXPECT_EQ(Form1->Label2->Caption(), "Что общего в этих движениях и в чем отличие?");
  const std::string conclusions = Form1->Label1->Caption();
  EXPECT_EQ(conclusions,
            "   Движение в обоих случаях прямолинейное и  рассматриваемые промежутки времени  "
            "одинаковые.\x0d\x0a   За эти равные промежутки времени тела проходят разные  отрезки "
            "пути.");
  EXPECT_EQ(conclusions.find("\r\n"), conclusions.rfind("\r\n"));
  EXPECT_EQ(conclusions.substr(0, 5), "   Д");
  // "Д" and "З" are two bytes each in UTF-8.
  EXPECT_EQ(conclusions.substr(conclusions.find("\r\n") + 2, 5), "   З");
  EXPECT_EQ(Window().Caption, Form1->Caption());
}

TEST_F(MainWindow, HasAFixedFrameWithOnlyTheSystemMenuAndCloseButton) {
  const native::Frame& frame = Window().Frame;
  EXPECT_FALSE(frame.Sizeable);
  EXPECT_TRUE(frame.SystemMenu);
  EXPECT_FALSE(frame.Minimize);
  EXPECT_FALSE(frame.Maximize);
  EXPECT_EQ(frame.Opacity, 255);
  EXPECT_EQ(Window().Client, (TSize{940, 569}));
  EXPECT_EQ(Form1->Surface().Width(), 940);
  EXPECT_EQ(Form1->Surface().Height(), 569);
  EXPECT_EQ(Window().IconSize, (TSize{48, 48}));
  EXPECT_EQ(Form1->Color(), RGBColor(239, 239, 239));  // the headless desktop's button face
  const TFont& buttonFont = headless::ButtonOf(*Form1->Button1).Font;
  EXPECT_EQ(buttonFont.PixelHeight(), 11);
  EXPECT_FALSE(buttonFont.Italic);
  EXPECT_EQ(Form1->Label2->FormRect(), Bounds(185, 425, 585, 97));  // 160 + 1 + 24, 408 + 1 + 16
}

// The headless screen is 1280x1024 and has no window frame: (340 / 2, 455 / 2).
TEST_F(MainWindow, IsCentredOnThePrimaryScreenWhenFirstShown) {
  ShowWindow();
  EXPECT_EQ(Window().Position, (TPoint{170, 227}));
  EXPECT_EQ(TPoint(Form1->Left(), Form1->Top()), (TPoint{170, 227}));
  EXPECT_EQ(Window().Scale, 1);
}

TEST_F(MainWindow, StartsWithTheFocusOnStopAndTabsInTabOrder) {
  ShowWindow();
  EXPECT_TRUE(Form1->Button1->Focused());
  EXPECT_TRUE(headless::ButtonOf(*Form1->Button1).Focused());
  const std::pair<bool, TButton*> steps[] = {{false, Form1->Button2},
                                             {false, Form1->Button3},
                                             {false, Form1->Button1},
                                             {true, Form1->Button3},
                                             {true, Form1->Button2}};
  for (const auto& [shift, next] : steps) {
    headless::ButtonOf(*static_cast<TButton*>(Form1->ActiveControl())).Press(native::Key::Tab, shift);
    EXPECT_TRUE(next->Focused()) << next->Caption();
    EXPECT_TRUE(headless::ButtonOf(*next).Focused()) << next->Caption();
  }
}

// Draws the scene by hand, one tick at a time, so that no timer gets in the way.
class StillWindow : public MainWindow {
 protected:
  void SetUp() override {
    MainWindow::SetUp();
    Form1->Timer1->SetEnabled(false);
    TNotifyEvent paint = Form1->OnPaint;
    Form1->OnPaint = [this, paint](TObject* sender) {
      ++paints_;
      paint(sender);
    };
    ShowWindow();
  }

  static void Ticks(int count) {
    for (int i = 0; i < count; ++i) Form1->Timer1Timer(Form1->Timer1);
    Loop();
  }

  static TColor At(int x, int y) { return Form1->Surface().Pixel(x, y); }
  // The pixel of a picture control's picture under window point (x, y).
  static TColor PictureAt(const TImage& image, int x, int y) {
    return image.Picture().Bitmap().Pixel(x - image.Left(), y - image.Top());
  }

  int paints_ = 0;
};

TEST_F(StillWindow, BeforeTheFirstTickShowsAnEmptySceneAndTheStoredWatchFaces) {
  EXPECT_TRUE(Form1->Image1->Picture().Empty());
  EXPECT_EQ(At(470, 200), Form1->Color());
  EXPECT_EQ(At(100, 366), clGreen);  // the scales
  EXPECT_EQ(At(100, 62), clNavy);
  EXPECT_EQ(At(60, 430), PictureAt(*Form1->Image2, 60, 430));  // the digit window's 0
  EXPECT_EQ(At(24, 453), Form1->Color());  // the watch's surround is keyed
}

TEST_F(StillWindow, ATickRepaintsOnlyTheSceneAndAnyOtherRepaintDrawsTheScales) {
  paints_ = 0;
  Ticks(1);
  EXPECT_EQ(paints_, 0);
  for (const auto& [x, y] : {std::pair{5, 5}, {470, 150}, {939, 299}})
    EXPECT_EQ(At(x, y + 64), FrameBitmap->Pixel(x, y));

  Form1->Invalidate(Bounds(0, 360, 940, 20));
  Loop();
  EXPECT_EQ(paints_, 1);
  EXPECT_EQ(At(100, 366), clGreen);
  EXPECT_EQ(At(470, 200), FrameBitmap->Pixel(470, 136));
}

TEST_F(StillWindow, TheWatchFacesLetWhatThePaintHandlerDrewShowAroundTheWatch) {
  TNotifyEvent paint = Form1->OnPaint;
  Form1->OnPaint = [paint](TObject* sender) {
    paint(sender);
    TCanvas& canvas = Form1->Canvas();
    canvas.Brush.Color = clFuchsia;
    canvas.FillRect(Bounds(24, 378, 112, 150));  // all under the left face
  };
  Form1->Invalidate(Form1->Image2->BoundsRect());
  Loop();
  EXPECT_EQ(At(24, 453), clFuchsia);  // column 0 of the watch is its key
  EXPECT_EQ(At(60, 400), PictureAt(*Form1->Image2, 60, 400));
  EXPECT_EQ(At(60, 430), PictureAt(*Form1->Image2, 60, 430));
}

TEST_F(StillWindow, ARepaintOfTheWatchFacesKeepsTheDigitOfTheLastTick) {
  Ticks(51);  // the 51st tick shows one completed second
  const TImage& one = *Form1->t2;
  ASSERT_NE(PictureAt(one, one.Left() + 5, one.Top() + 10),
            PictureAt(*Form1->Image2, 55 + 5, 425 + 10))
      << "the digit 1 must differ from the face's own 0 for this test to see anything";
  Form1->Invalidate(Form1->Image2->BoundsRect());
  Form1->Invalidate(Form1->Image3->BoundsRect());
  Loop();
  for (const TPoint at : {TPoint{55, 425}, TPoint{835, 425}})
    for (int y = 0; y < 55; y += 6)
      for (int x = 0; x < 38; x += 5)
        ASSERT_EQ(At(at.X + x, at.Y + y), one.Picture().Bitmap().Pixel(x, y)) << at.X << " " << x << "," << y;
}

// Running, no repaint of the faces brings back their own 0 once a second is complete; stopped in
// the fourth second, a repaint of the whole window still shows 3 on both faces.
TEST_F(StillWindow, TheFacesShowTheCompletedSecondsThroughEveryRepaint) {
  const auto facesShow = [](const TImage& digit) {
    for (const TPoint at : {TPoint{55, 425}, TPoint{835, 425}})
      for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 38; ++x)
          if (At(at.X + x, at.Y + y) != digit.Picture().Bitmap().Pixel(x, y)) return false;
    return true;
  };
  Ticks(51);
  for (int tick = 51; tick <= 222; ++tick) {
    Form1->Invalidate(Form1->Image2->BoundsRect());
    Form1->Invalidate(Form1->Image3->BoundsRect());
    Loop();
    ASSERT_FALSE(facesShow(*Form1->t1)) << "the faces show 0 before tick " << tick;
    Ticks(1);
  }

  Ticks(160);  // the last of them started in the fourth second
  ClickOn(*Form1->Button1);
  ASSERT_EQ(Form1->Button1->Caption(), "Пуск");
  Form1->Invalidate(Bounds(0, 0, 940, 569));
  Loop();
  EXPECT_TRUE(facesShow(*Form1->t4));
}

// A tick shows only where its frame changed: every pixel of the scene that differs from the
// frame before lies in an area that was presented, over two whole cycles; and mid-cycle that
// is a small part of the scene.
TEST_F(StillWindow, ATickPresentsEveryPixelThatChangedAndLittleElse) {
  Ticks(1);
  constexpr TRect kScene = Bounds(0, 64, 940, 300);
  for (int tick = 1; tick < 2 * 223 + 2; ++tick) {
    const TBitmap before = Form1->Image1->Picture().Bitmap();
    Window().PresentedAreas.clear();
    Ticks(1);
    const TBitmap& after = Form1->Image1->Picture().Bitmap();
    const auto presented = [](int x, int y) {
      for (const TRect& area : Window().PresentedAreas)
        if (area.Contains(TPoint{x, y})) return true;
      return false;
    };
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 940; ++x)
        if (after.Pixel(x, y) != before.Pixel(x, y)) {
          ASSERT_TRUE(presented(x, y + 64)) << "(" << x << ", " << y << ") changed on tick " << tick;
          ASSERT_EQ(Window().ShownAt(x, y + 64), after.Pixel(x, y)) << "(" << x << ", " << y << ") on tick " << tick;
        }
    if (tick == 100) {
      int area = 0;
      for (const TRect& part : Window().PresentedAreas) area += Intersect(part, kScene).Width() * Intersect(part, kScene).Height();
      EXPECT_LT(area, kScene.Width() * kScene.Height() / 4);
    }
  }
}

// The lower scale's 40 reaches into the corner of the right face, where the watch lets it show.
TEST_F(StillWindow, TheLowerFortyShowsThroughTheCornerOfTheRightFace) {
  Form1->Invalidate(Bounds(0, 0, 940, 569));
  Loop();
  int ink = 0;
  for (int y = 378; y < 400; ++y)
    for (int x = 804; x < 830; ++x) ink += At(x, y) == clGreen;
  EXPECT_GT(ink, 10);
}

// Every way of closing ends the loop with exit code 0; FormDestroy runs once, after the last
// tick. A tick falls due while each close is handled, and another while FormDestroy runs:
// neither may reach the tick handler.
struct CloseWay {
  const char* Name;
  std::function<void()> Prepare;
  std::function<void()> Close;
};

TEST_F(MainWindow, EveryWayOfClosingEndsTheLoopWithCodeZeroAfterTheLastTick) {
  const CloseWay ways[] = {
      {"Close", [] {}, [] { Form1->Close(); }},
      {"the close box", [] {}, [] { Window().RequestClose(); }},
      {"Выход", [] {}, [] { ClickOn(*Form1->Button2); }},
      {"Выход while stopped, with the conclusions shown",
       [] {
         ClickOn(*Form1->Button1);
         ClickOn(*Form1->Button3);
       },
       [] { ClickOn(*Form1->Button2); }},
  };
  Free();
  for (const CloseWay& way : ways) {
    SCOPED_TRACE(way.Name);
    Create();
    destroyed_ = 0;
    int ticks = 0;
    int ticksAfterClose = 0;
    bool closing = false;
    TNotifyEvent tick = Form1->Timer1->OnTimer();
    Form1->Timer1->SetOnTimer([&, tick](TObject* sender) {
      ++ticks;
      if (closing) ++ticksAfterClose;
      tick(sender);
    });
    TNotifyEvent destroy = Form1->OnDestroy;
    Form1->OnDestroy = [destroy](TObject* sender) {
      destroy(sender);
      Clock().Running = true;  // a system timer that has not stopped yet
      Clock().Fire();
    };
    headless::HeadlessBackend& loop = headless::Headless();
    loop.Post([] {});  // the loop's first round: a tick
    loop.Post(way.Prepare);
    loop.Post([&] {
      way.Close();
      closing = true;
      Clock().Running = true;
      Clock().Fire();
    });
    EXPECT_EQ(Application->Run(), 0);
    EXPECT_EQ(destroyed_, 1);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(ticksAfterClose, 0);
    EXPECT_EQ(FrameBitmap, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr);
  }
  EXPECT_TRUE(errors_.Lines.empty());
}

// A description that cannot be read (here one bad picture) is reported, FormCreate does not
// run, and the program ends with 1 without showing a window.
TEST(BadDescription, EndsTheProgramWithAnErrorAndDoesNotRunFormCreate) {
  headless::Start();
  ErrorLog errors;
  struct BadForm : TForm {
    using TForm::TForm;
    void ReadState() override {
      OnCreate = [this](TObject*) { ++Created; };
      auto* image = new TImage(this);
      image->SetName("Image1");
      image->SetParent(this);
      const std::uint8_t notABitmap[] = {'B', 'M', 0, 0};
      image->SetPicture(Picture::FromFile("Image1", PictureKind::Bmp, notABitmap));
    }
    int Created = 0;
  };
  BadForm* form = nullptr;
  Application->CreateForm(form);
  ASSERT_EQ(errors.Lines.size(), 1u);
  EXPECT_EQ(form->Created, 0);
  EXPECT_EQ(Application->Run(), 1);
  EXPECT_EQ(Application->MainForm(), nullptr);
}

}  // namespace
