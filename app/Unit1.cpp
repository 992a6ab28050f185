#include "app/Unit1.h"

#include <stdexcept>
#include <string>

#include "animation/Scales.h"
#include "animation/Stopwatch.h"
#include "animation/Tick.h"

TForm1* Form1 = nullptr;

TBitmap* FrameBitmap = nullptr;
TBitmap* BirdBitmap = nullptr;
TBitmap* RunnerBitmap = nullptr;

namespace {

TImage& ImageOf(const TForm1& form, std::string_view holder) {
  auto* image = dynamic_cast<TImage*>(form.FindComponent(holder));
  if (!image) throw std::invalid_argument("Нет элемента с рисунком " + std::string(holder));
  return *image;
}

}  // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {}

const Picture& TForm1::PictureOf(std::string_view holder) const {
  return ImageOf(*this, holder).Picture();
}

void TForm1::ReplacePicture(std::string_view holder, const Picture& picture) {
  ImageOf(*this, holder).SetPicture(picture);
}

void TForm1::FormCreate(TObject*) {
  FrameBitmap = new TBitmap();
  BirdBitmap = new TBitmap();
  RunnerBitmap = new TBitmap();
  RunnerBitmap->SetTransparent(true);
  BirdBitmap->SetTransparent(true);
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
  FrameBitmap = nullptr;
  delete RunnerBitmap;
  RunnerBitmap = nullptr;
  delete BirdBitmap;
  BirdBitmap = nullptr;
}

void TForm1::Timer1Timer(TObject*) {
  TickSurfaces surfaces{*FrameBitmap, *RunnerBitmap, *BirdBitmap, Canvas()};
  RunTick(*this, surfaces);
}

void TForm1::FormPaint(TObject*) { DrawScales(Canvas()); }

void TForm1::FormPainted(TObject*) { DrawStopwatchDigit(Canvas(), t0->Picture()); }

void TForm1::Button1Click(TObject*) {
  if (Button1->Tag() == 1) {
    Button1->SetTag(0);
    Button1->SetCaption("Пуск");
    Timer1->SetEnabled(false);
  } else {
    // The timer first: when it does not start, its error leaves the button saying "Пуск".
    Timer1->SetEnabled(true);
    Button1->SetTag(1);
    Button1->SetCaption("Стоп");
  }
}

void TForm1::Button2Click(TObject*) { Close(); }

void TForm1::Button3Click(TObject*) {
  // The text to be shown comes first, so the panel never stands empty.
  if (Button3->Tag() == 0) {
    Button3->SetTag(1);
    Label1->Show();
    Label2->Hide();
    Button3->SetCaption("Вопрос");
  } else {
    Button3->SetTag(0);
    Label2->Show();
    Label1->Hide();
    Button3->SetCaption("Выводы");
  }
}
