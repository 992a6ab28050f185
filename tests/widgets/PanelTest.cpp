// The panel's border and its children's place, a label's lines on it, and a picture on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "tests/widgets/Natives.h"

namespace {

constexpr TColor kFrame = RGBColor(118, 118, 118);  // the headless desktop's window-frame colour

class Panel : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Start();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(0, 0, 300, 200);
    panel_ = new TPanel(form_.get());
    panel_->SetBounds(10, 10, 250, 150);
    panel_->SetColor(clWhite);
    panel_->SetBorderStyle(TBorderStyle::bsSingle);
    panel_->SetBorderWidth(1);
    panel_->SetParent(form_.get());
    label_ = new TLabel(panel_);
    label_->SetBounds(16, 8, 200, 100);
    label_->SetFont({.Height = -19, .Color = clGreen, .Italic = true});
    label_->SetAlignment(TAlignment::taCenter);
    label_->SetWordWrap(true);
    label_->SetParent(panel_);
    form_->Show();
    Loop();
  }

  static void Loop() { headless::Headless().DeliverUpdates(); }
  TColor Shown(int x, int y) const { return headless::WindowOf(*form_).ShownAt(x, y); }
  static bool Green(TColor c) { return GreenOf(c) > RedOf(c) + 60; }

  std::unique_ptr<TForm> form_;
  TPanel* panel_ = nullptr;
  TLabel* label_ = nullptr;
};

TEST_F(Panel, IsWhiteInsideOneFrameLineAndPlacesChildrenInsideThatLine) {
  EXPECT_EQ(Shown(10, 10), kFrame);
  EXPECT_EQ(Shown(259, 159), kFrame);
  EXPECT_EQ(Shown(135, 10), kFrame);
  EXPECT_EQ(Shown(11, 11), clWhite);
  EXPECT_EQ(Shown(258, 158), clWhite);
  EXPECT_EQ(Shown(9, 9), form_->Color());
  EXPECT_EQ(label_->FormRect(), Bounds(27, 19, 200, 100));
  EXPECT_FALSE(panel_->TabStop());
}

TEST_F(Panel, ALabelCentresEachLineStartsANewOneAtCrLfAndStaysInsideItself) {
  label_->SetCaption("Ш\r\nШШШ\r\nШ\r\nШ\r\nШ\r\nШ\r\nШ");
  Loop();
  const TRect place = label_->FormRect();
  // The extent of the green text in the rows of each line; line height from the glyphs' own
  // spacing, so the first two lines are found wherever the face puts them.
  std::vector<std::pair<int, int>> lines;
  int top = -1;
  for (int y = place.Top; y <= place.Bottom; ++y) {
    bool ink = false;
    for (int x = place.Left; x < place.Right; ++x) ink = ink || Green(Shown(x, y));
    if (ink && top < 0) top = y;
    if (!ink && top >= 0) {
      lines.emplace_back(top, y);
      top = -1;
    }
  }
  ASSERT_GE(lines.size(), 2u);
  for (std::size_t line = 0; line < 2; ++line) {
    int left = place.Right, right = -1;
    for (int y = lines[line].first; y < lines[line].second; ++y)
      for (int x = place.Left; x < place.Right; ++x)
        if (Green(Shown(x, y))) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    EXPECT_NEAR(left - place.Left + right + 1 - place.Left, place.Width(), 3) << "line " << line;
  }
  // Seven lines of 19-pixel text do not fit in 100 rows: what falls below is clipped.
  for (int x = place.Left; x < place.Right; ++x) EXPECT_FALSE(Green(Shown(x, place.Bottom))) << x;
}

// Whatever window control a graphic control sits on paints it: here a picture on the panel.
TEST_F(Panel, PaintsAPictureThatSitsOnIt) {
  auto* image = new TImage(form_.get());
  image->SetBounds(100, 50, 20, 10);
  image->SetParent(panel_);
  image->SetPicture(Picture::FromBitmap("red", TBitmap(20, 10, RGBColor(200, 0, 0))));
  Loop();
  EXPECT_EQ(Shown(111, 61), RGBColor(200, 0, 0));  // 10 + 1 + 100, 10 + 1 + 50
  EXPECT_EQ(Shown(130, 70), RGBColor(200, 0, 0));
  EXPECT_EQ(Shown(131, 70), clWhite);
  image->Hide();
  Loop();
  EXPECT_EQ(Shown(111, 61), clWhite);
}

}  // namespace
