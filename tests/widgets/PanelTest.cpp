// The panel's border and its children's place, and a label's lines on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QtTest/QTest>
#include <algorithm>
#include <memory>

#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/QtNative.h"

namespace {

class Panel : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(*form_)));
  }

  std::unique_ptr<TForm> form_;
  TPanel* panel_ = nullptr;
  TLabel* label_ = nullptr;
};

TEST_F(Panel, IsWhiteInsideOneFrameLineAndPlacesChildrenInsideThatLine) {
  const QImage shot = WidgetOf(*panel_)->grab().toImage();
  const QRgb frame = ToQColor(SystemColor(TSystemColor::WindowFrame)).rgb();
  const QRgb white = ToQColor(clWhite).rgb();
  EXPECT_EQ(shot.pixel(0, 0), frame);
  EXPECT_EQ(shot.pixel(249, 149), frame);
  EXPECT_EQ(shot.pixel(125, 0), frame);
  EXPECT_EQ(shot.pixel(1, 1), white);
  EXPECT_EQ(shot.pixel(248, 148), white);
  EXPECT_EQ(WidgetOf(*label_)->geometry(), QRect(17, 9, 200, 100));
  EXPECT_EQ(WidgetOf(*panel_)->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(WidgetOf(*label_)->focusPolicy(), Qt::NoFocus);
}

TEST_F(Panel, ALabelCentresEachLineAndStartsANewOneAtCrLf) {
  label_->SetCaption("Ш\r\nШШШ");
  const QImage shot = WidgetOf(*label_)->grab().toImage();
  // The extent of the green text in the rows of each line.
  const int lineHeight = QFontMetrics(ToQFont(label_->Font())).height();
  for (int line = 0; line < 2; ++line) {
    int left = shot.width(), right = -1;
    for (int y = line * lineHeight; y < (line + 1) * lineHeight; ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (QColor(shot.pixel(x, y)).green() > QColor(shot.pixel(x, y)).red() + 60) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    ASSERT_GE(right, left) << "line " << line << " shows nothing";
    EXPECT_NEAR(left + right, shot.width(), 6) << "line " << line;
  }
}

}  // namespace
