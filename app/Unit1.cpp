/*
 * Drives the window: a tick, from the timer or from a step while stopped, runs RunTick on the
 * shared Animation state, and the form, as its SceneDisplay, receives the digit in t0 and the
 * frame in Image1. The description in words and the graphs are then brought up to the same frame.
 * The bitmaps a tick draws on exist only between FormCreate and FormDestroy, so ticks must fall
 * between the two.
 */
#include "app/Unit1.h"

#include <array>
#include <vector>

#include "animation/Scales.h"
#include "animation/Stopwatch.h"
#include "animation/Tick.h"
#include "app/GraphForm.h"
#include "app/SceneDescription.h"
#include "app/Texts.h"

TForm1* Form1 = nullptr;

TBitmap* FrameBitmap = nullptr;
TBitmap* BirdBitmap = nullptr;
TBitmap* RunnerBitmap = nullptr;

AnimationState Animation;

namespace {

// What the tick drew on FrameBitmap, so that Image1 repaints only where the frame changed.
FrameChanges Changes;

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner), shown_(Animation) {
  SetDescription(DescribeScene(shown_), false);
}

void TForm1::Describe(const AnimationState& shown, bool announce) {
  // Compared before shown_ is overwritten, or a change of the stopwatches would never be noticed.
  const bool stopwatchChanged = shown.SecondCount != shown_.SecondCount;
  shown_ = shown;
  if (stopwatchChanged || announce) SetDescription(DescribeScene(shown_), announce);
}

// Keeps pointers to the controls' own pictures, so the controls must exist before this runs and
// stay alive as long as ticks do.
void TForm1::ResolvePictures() {
  const std::array<TImage*, kPoses> runner{s1, s2, s3, s4, s5, s6};
  const std::array<TImage*, kPoses> bird{o1, o2, o3, o4, o5, o6};
  const std::array<TImage*, kPoses> digits{t1, t2, t3, t4, t5, t6};
  pictures_.Landscape = &Img_f->Picture();
  pictures_.RunnerMarker = &Img_metka->Picture();
  pictures_.BirdMarker = &Img_metkaO->Picture();
  for (std::size_t n = 0; n < kPoses; ++n) {
    pictures_.Runner[n] = &runner[n]->Picture();
    pictures_.Bird[n] = &bird[n]->Picture();
    pictures_.Digits[n] = &digits[n]->Picture();
  }
}

const Picture& TForm1::ShowDigit(const Picture& digit) {
  t0->SetPicture(digit);
  return t0->Picture();
}

void TForm1::ShowFrame(const Picture& frame) {
  const std::vector<TRect> changed = Changes.EndOfTick();
  Image1->SetPicture(frame, changed);
}

void TForm1::FormCreate(TObject*) {
  FrameBitmap = new TBitmap();
  BirdBitmap = new TBitmap();
  RunnerBitmap = new TBitmap();
  RunnerBitmap->SetTransparent(true);
  BirdBitmap->SetTransparent(true);
  // Image1 has the same 940 by 300 in the stored description, so the two sizes belong together.
  FrameBitmap->SetWidth(940);
  RunnerBitmap->SetWidth(100);
  BirdBitmap->SetWidth(141);
  FrameBitmap->SetHeight(300);
  RunnerBitmap->SetHeight(100);
  BirdBitmap->SetHeight(113);
  // The pen lives on the bitmap's canvas, so it outlasts every picture copied into the bitmap.
  FrameBitmap->Canvas().Pen.Color = clWhite;
  FrameBitmap->Canvas().Pen.Width = 3;
}

void TForm1::FormDestroy(TObject*) {
  delete FrameBitmap;
  // Cleared so that the global does not point at a freed bitmap.
  FrameBitmap = nullptr;
  delete RunnerBitmap;
  RunnerBitmap = nullptr;
  delete BirdBitmap;
  BirdBitmap = nullptr;
}

void TForm1::Timer1Timer(TObject*) {
  TickSurfaces surfaces{*FrameBitmap, *RunnerBitmap, *BirdBitmap, Canvas(), &faces_};
  FrameBitmap->Canvas().OnChange = [](const TRect& placed, const TRect& changed) { Changes.Drawn(placed, changed); };
  // Copied before RunTick moves Animation on: a tick that starts at TickCount 100 is described
  // with 100, not with the count it leaves behind.
  const AnimationState start = Animation;
  RunTick(Animation, pictures_, *this, surfaces);
  Describe(start, !Timer1->Enabled());
  // Comes last, so that the graphs follow a frame the main window already has.
  if (GraphForm) GraphForm->Follow();
}

void TForm1::FormPaint(TObject*) { DrawScales(Canvas()); }

// Until a tick calls ShowDigit, t0 holds the picture loaded with the control, and that one is
// drawn.
void TForm1::FormPainted(TObject*) { DrawStopwatchDigit(Canvas(), t0->Picture()); }

void TForm1::Button1Click(TObject*) {
  // Tag 1 means running, and the lesson's step commands read it to know whether they may act. The
  // caption names what the next click will do.
  if (Button1->Tag() == 1) {
    Button1->SetTag(0);
    Button1->SetCaption(Text("Пуск"));
    Timer1->SetEnabled(false);
    // The frame is the same as before, so only `announce` makes the description be set again.
    Describe(shown_, true);
  } else {
    // The timer first: when it does not start, its error leaves the button saying "Пуск".
    Timer1->SetEnabled(true);
    Button1->SetTag(1);
    Button1->SetCaption(Text("Стоп"));
  }
}

void TForm1::Button2Click(TObject*) { Close(); }

void TForm1::Button3Click(TObject*) {
  // The text to be shown comes first, so the panel never stands empty.
  if (Button3->Tag() == 0) {
    Button3->SetTag(1);
    Label1->Show();
    Label2->Hide();
    Button3->SetCaption(Text("Вопрос"));
  } else {
    Button3->SetTag(0);
    Label2->Show();
    Label1->Hide();
    Button3->SetCaption(Text("Выводы"));
  }
}
