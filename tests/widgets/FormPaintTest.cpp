// The form's repaint order on its client surface, and drawing outside a repaint.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "app/stored/StoredPictures.h"
#include "tests/widgets/Natives.h"
#include "tests/widgets/ErrorLog.h"

namespace {

constexpr TColor kWindow = RGBColor(10, 20, 30);
constexpr TColor kOnPaint = RGBColor(0, 0, 200);
constexpr TColor kRed = RGBColor(200, 0, 0);
constexpr TColor kGreen = RGBColor(0, 200, 0);
constexpr TColor kYellow = RGBColor(250, 250, 0);

Picture Solid(int width, int height, TColor colour) {
  return Picture::FromBitmap("solid", TBitmap(width, height, colour));
}

class FormPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Start();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(0, 0, 200, 100);
    form_->SetColor(kWindow);
    scene_ = AddImage("scene", Bounds(20, 20, 60, 40), false);
    // OnPaint marks the top-left 4x4 corner of what it may draw on.
    form_->OnPaint = [this](TObject*) {
      TCanvas& canvas = form_->Canvas();
      clips_.push_back(canvas.ClipRect());
      canvas.Brush.Color = kOnPaint;
      canvas.FillRect(Bounds(canvas.ClipRect().Left, canvas.ClipRect().Top, 4, 4));
    };
    form_->Show();
    Loop();
    clips_.clear();
  }

  TImage* AddImage(const char* name, const TRect& bounds, bool transparent) {
    auto* image = new TImage(form_.get());
    image->SetName(name);
    image->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    image->SetTransparent(transparent);
    image->SetParent(form_.get());
    return image;
  }

  // Drawing outside a repaint, as the stopwatch digit is drawn.
  void Mark(int x, int y, TColor colour) {
    TCanvas& canvas = form_->Canvas();
    canvas.Brush.Color = colour;
    canvas.FillRect(Bounds(x, y, 1, 1));
  }

  // What the loop does once the running handler returns: the paints due.
  static void Loop() { headless::Headless().DeliverUpdates(); }
  TColor At(int x, int y) const { return form_->Surface().Pixel(x, y); }
  // What the window shows.
  TColor Shown(int x, int y) const { return headless::WindowOf(*form_).ShownAt(x, y); }

  std::unique_ptr<TForm> form_;
  TImage* scene_ = nullptr;
  std::vector<TRect> clips_;
};

TEST_F(FormPaint, ARepaintOutsideThePicturesClearsAndRunsOnPaintClippedToIt) {
  Mark(150, 50, kGreen);
  Mark(190, 90, kGreen);
  const TRect r = Bounds(120, 30, 60, 40);
  form_->Invalidate(r);
  Loop();

  EXPECT_EQ(clips_, std::vector<TRect>{r});
  EXPECT_EQ(At(120, 30), kOnPaint);
  EXPECT_EQ(At(150, 50), kWindow);  // cleared
  EXPECT_EQ(At(190, 90), kGreen);   // outside R
  EXPECT_EQ(Shown(150, 50), kWindow);
}

TEST_F(FormPaint, AnOpaquePictureThatFillsItsControlRedrawsOnlyThatControl) {
  Mark(10, 10, kGreen);
  scene_->SetPicture(Solid(60, 40, kRed));
  Loop();
  EXPECT_TRUE(clips_.empty());
  EXPECT_EQ(At(25, 25), kRed);
  EXPECT_EQ(Shown(25, 25), kRed);
  EXPECT_EQ(At(10, 10), kGreen);

  // A smaller picture leaves part of the control to the window: the whole procedure runs.
  scene_->SetPicture(Solid(30, 40, kRed));
  Loop();
  EXPECT_EQ(clips_, std::vector<TRect>{scene_->BoundsRect()});
  EXPECT_EQ(At(70, 30), kWindow);
  EXPECT_EQ(At(40, 30), kRed);
}

TEST_F(FormPaint, AKeyedPictureShowsTheWindowColourAndOnPaintThroughItsKey) {
  TBitmap face(10, 10, clFuchsia);  // its bottom-left pixel gives the key
  face.SetPixel(5, 5, kRed);
  TImage* watch = AddImage("watch", Bounds(100, 20, 10, 10), true);
  watch->SetPicture(Picture::FromBitmap("watch", face));
  Loop();

  EXPECT_EQ(clips_, std::vector<TRect>{watch->BoundsRect()});
  EXPECT_EQ(At(101, 21), kOnPaint);
  EXPECT_EQ(At(108, 28), kWindow);
  EXPECT_EQ(At(105, 25), kRed);
}

// Text that OnPaint draws without choosing a brush stands on the window's colour: the
// canvas's brush is the form's colour from the start and follows SetColor.
TEST_F(FormPaint, TextOnTheWindowStandsOnTheWindowColour) {
  TForm fresh(nullptr);
  EXPECT_EQ(fresh.Canvas().Brush.Color, fresh.Color());

  form_->OnPaint = [this](TObject*) {
    form_->Canvas().Font.Color = clNavy;
    form_->Canvas().TextOut(120, 10, "0");
  };
  form_->SetColor(kYellow);
  form_->Repaint();
  // The top row of a text cell is the face's leading, which no glyph reaches.
  EXPECT_EQ(At(120, 10), kYellow);
  EXPECT_EQ(At(124, 10), kYellow);
}

TEST_F(FormPaint, OnPaintedDrawsOverThePicturesButNotOnAPictureOnlyRepaint) {
  int painted = 0;
  form_->OnPainted = [this, &painted](TObject*) {
    ++painted;
    TCanvas& canvas = form_->Canvas();
    canvas.Brush.Color = kYellow;
    canvas.FillRect(Bounds(30, 30, 2, 2));
  };
  scene_->SetPicture(Solid(60, 40, kRed));
  Loop();
  ASSERT_EQ(painted, 0);

  form_->Invalidate(Bounds(10, 10, 100, 60));
  Loop();
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(At(30, 30), kYellow);
  EXPECT_EQ(At(40, 40), kRed);

  // OnPainted was clipped to R: outside it, nothing of it shows.
  form_->Invalidate(Bounds(150, 10, 20, 20));
  Loop();
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(At(30, 30), kYellow);

  scene_->SetPicture(Solid(60, 40, kGreen));
  Loop();
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(At(30, 30), kGreen);
}

TEST_F(FormPaint, DrawingOutsideARepaintShowsWithTheNextPaintAndIsNotRepainted) {
  Mark(150, 80, kGreen);
  Mark(10, 90, kGreen);
  EXPECT_EQ(At(150, 80), kGreen);
  Loop();
  EXPECT_TRUE(clips_.empty());
  EXPECT_EQ(Shown(150, 80), kGreen);
  EXPECT_EQ(Shown(10, 90), kGreen);
}

// The drawn rectangles and the invalidated ones come due in one paint: only the invalidated part
// is repainted, whichever was asked for first, and the rest is shown as drawn.
TEST_F(FormPaint, ARepaintDueTogetherWithDrawingOutsideARepaintDrawsOverItOnlyWhereAsked) {
  const TRect r = Bounds(140, 70, 20, 20);
  for (const bool invalidateFirst : {true, false}) {
    SCOPED_TRACE(invalidateFirst ? "invalidated first" : "drawn first");
    clips_.clear();
    if (invalidateFirst) form_->Invalidate(r);
    Mark(150, 80, kGreen);
    Mark(150, 20, kGreen);
    if (!invalidateFirst) form_->Invalidate(r);
    Loop();
    EXPECT_EQ(clips_, std::vector<TRect>{r});
    EXPECT_EQ(Shown(150, 80), kWindow);
    EXPECT_EQ(Shown(150, 20), kGreen);
  }

  // Repainting the whole window now leaves nothing merely shown.
  clips_.clear();
  Mark(150, 20, kYellow);
  form_->Repaint();
  EXPECT_EQ(clips_, std::vector<TRect>{form_->Surface().BoundsRect()});
  Loop();
  EXPECT_EQ(Shown(150, 20), kWindow);
}

TEST_F(FormPaint, PicturesStackInTheirOrderAndHiddenOnesNeverShow) {
  TImage* lower = AddImage("lower", Bounds(120, 40, 20, 20), false);
  TImage* upper = AddImage("upper", Bounds(130, 50, 20, 20), false);
  TImage* hidden = AddImage("hidden", Bounds(150, 10, 20, 20), false);
  lower->SetPicture(Solid(20, 20, kRed));
  upper->SetPicture(Solid(20, 20, kGreen));
  hidden->Hide();
  hidden->SetPicture(Solid(20, 20, kYellow));
  form_->Repaint();

  EXPECT_EQ(At(125, 45), kRed);
  EXPECT_EQ(At(135, 55), kGreen);
  EXPECT_EQ(At(155, 15), kWindow);
  EXPECT_EQ(At(30, 30), kWindow);  // a picture control without a picture draws nothing

  // R inside the lower opaque picture: it and what lies above it are drawn, nothing else.
  clips_.clear();
  form_->Invalidate(lower->BoundsRect());
  Loop();
  EXPECT_TRUE(clips_.empty());
  EXPECT_EQ(At(135, 55), kGreen);
  EXPECT_EQ(At(125, 45), kRed);
}

// Where the desktop lost what it showed, the surface is shown again as it stands: nothing is
// repainted for it, so what was drawn outside a repaint stays.
TEST_F(FormPaint, AnExposeShowsTheSurfaceAgainWithoutRepainting) {
  Mark(150, 80, kGreen);
  Loop();
  headless::WindowOf(*form_).Paint(Bounds(100, 50, 100, 50));
  EXPECT_TRUE(clips_.empty());
  EXPECT_EQ(Shown(150, 80), kGreen);
}

// The landscape cut in half: its header reads, so the picture is taken, and its data fails
// only when the picture is first drawn, inside a paint.
TEST_F(FormPaint, APaintThatFailsGoesToTheErrorBoxAndTheLoopGoesOn) {
  ErrorLog errors;
  const std::span<const std::uint8_t> landscape = StoredFileOf("Img_f").Bytes;
  scene_->SetPicture(Picture::FromFile("scene", PictureKind::Jpeg, landscape.first(landscape.size() / 2)));
  Mark(150, 80, kGreen);
  Loop();
  ASSERT_EQ(errors.Lines.size(), 1u);
  EXPECT_EQ(Shown(150, 80), kGreen);  // the rest of that paint was still shown

  // The next paint runs as usual, and the picture fails once more where it is drawn again.
  form_->Invalidate(Bounds(120, 30, 60, 40));
  form_->Invalidate(scene_->BoundsRect());
  Loop();
  EXPECT_EQ(clips_.back(), Bounds(120, 30, 60, 40));
  EXPECT_EQ(Shown(150, 50), kWindow);
  EXPECT_EQ(errors.Lines.size(), 2u);
}

// Each part of a picture that changed is repainted and shown; the rest of the control is not.
TEST_F(FormPaint, APictureThatChangedInPartsShowsOnlyThoseParts) {
  scene_->SetPicture(Solid(60, 40, kRed));
  Loop();
  auto& window = headless::WindowOf(*form_);
  window.PresentedAreas.clear();
  TBitmap next(60, 40, kRed);
  next.SetPixel(5, 5, kGreen);
  next.SetPixel(50, 30, kGreen);
  const TRect changed[] = {Bounds(5, 5, 1, 1), Bounds(50, 30, 1, 1)};
  scene_->SetPicture(Picture::FromBitmap("scene", next), changed);
  Loop();
  EXPECT_EQ(window.PresentedAreas, (std::vector<TRect>{Bounds(25, 25, 1, 1), Bounds(70, 50, 1, 1)}));
  EXPECT_EQ(Shown(25, 25), kGreen);
  EXPECT_EQ(Shown(70, 50), kGreen);
  EXPECT_TRUE(clips_.empty());
}

// A screen whose free area is half the window's size each way: the window is shown at half
// size, each shown pixel the average of the 2 x 2 surface pixels it stands for, its button
// placed and its caption sized at half too.
class ShrunkForm : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Start();
    headless::Headless().Available = {0, 0, 100, 50};
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(0, 0, 200, 100);
    form_->SetPosition(TPosition::poScreenCenter);
    // Columns of white and black, one pixel wide.
    form_->OnPaint = [this](TObject*) {
      TCanvas& canvas = form_->Canvas();
      for (int x = 0; x < 200; ++x) {
        canvas.Brush.Color = x % 2 ? clBlack : clWhite;
        canvas.FillRect(Bounds(x, 0, 1, 100));
      }
    };
    button_ = new TButton(form_.get());
    button_->SetBounds(20, 40, 50, 20);
    button_->SetParent(form_.get());
    form_->Show();
    headless::Headless().DeliverUpdates();
  }
  void TearDown() override {
    form_.reset();
    headless::Headless().Available = headless::Headless().Screen;
  }

  std::unique_ptr<TForm> form_;
  TButton* button_ = nullptr;
};

TEST_F(ShrunkForm, ShowsTheWholeWindowAtTheFactorSmoothly) {
  const headless::HeadlessWindow& window = headless::WindowOf(*form_);
  EXPECT_EQ(form_->Shrink(), 0.5);
  EXPECT_EQ(window.Client, (TSize{100, 50}));
  EXPECT_EQ(window.Position, (TPoint{0, 0}));
  EXPECT_EQ(window.ShownAt(10, 10), RGBColor(128, 128, 128)) << "white and black columns average to grey";
  EXPECT_EQ(window.ShownAt(99, 49), RGBColor(128, 128, 128));

  const headless::HeadlessButton& button = headless::ButtonOf(*button_);
  EXPECT_EQ(button.Bounds, Bounds(10, 20, 25, 10));
  EXPECT_EQ(button.Font.PixelHeight(), 6) << "11 pixels at half, rounded";

  // Drawing outside a repaint is shown where the shrunk window shows it.
  TCanvas& canvas = form_->Canvas();
  canvas.Brush.Color = clBlack;
  canvas.FillRect(Bounds(150, 50, 2, 2));
  headless::Headless().DeliverUpdates();
  EXPECT_EQ(window.ShownAt(75, 25), RGBColor(0, 0, 0));
  EXPECT_EQ(window.ShownAt(76, 25), RGBColor(128, 128, 128));
}

// At a whole factor every layout pixel is shown as a factor x factor block of device pixels,
// over rows of any width (a picture 7 pixels wide, an odd place) and when a single pixel changes.
TEST(ScaledForm, ShowsEachPixelAsABlockOfTheFactor) {
  for (const int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    headless::Start();
    Application->SetScale({.Factor = scale, .Window = {}});
    TForm form(nullptr);
    form.SetBounds(0, 0, 20, 10);
    form.SetColor(kWindow);
    const auto pattern = [](int x, int y) { return RGBColor(std::uint8_t(x * 30), std::uint8_t(y * 40), 77); };
    TBitmap picture(7, 5);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) picture.SetPixel(x, y, pattern(x, y));
    auto* image = new TImage(&form);
    image->SetBounds(3, 2, 7, 5);
    image->SetPicture(Picture::FromBitmap("pattern", picture));
    image->SetParent(&form);
    form.Show();
    headless::Headless().DeliverUpdates();
    // Drawing outside a repaint, on one pixel at an odd place.
    form.Canvas().Brush.Color = kRed;
    form.Canvas().FillRect(Bounds(13, 7, 1, 1));
    headless::Headless().DeliverUpdates();

    const TBitmap& shown = headless::WindowOf(form).Presented;
    ASSERT_EQ(shown.Width(), 20 * scale);
    ASSERT_EQ(shown.Height(), 10 * scale);
    int wrong = 0;
    for (int y = 0; y < shown.Height(); ++y)
      for (int x = 0; x < shown.Width(); ++x) {
        const TPoint layout{x / scale, y / scale};
        const TColor expected = layout == TPoint{13, 7}                  ? kRed
                                : Bounds(3, 2, 7, 5).Contains(layout) ? pattern(layout.X - 3, layout.Y - 2)
                                                                        : kWindow;
        if (shown.Pixel(x, y) != expected && ++wrong <= 5) ADD_FAILURE() << "device pixel " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0);
    Application->SetScale({});
  }
}

}  // namespace
