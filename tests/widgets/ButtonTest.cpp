// Clicks on a button by mouse and keyboard, and the error box for a handler that throws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/QtNative.h"
#include "tests/widgets/ErrorLog.h"

namespace {

class Button : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->Initialize();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(0, 0, 200, 60);
    button_ = new TButton(form_.get());
    button_->SetBounds(10, 10, 75, 25);
    button_->SetCaption("Стоп");
    button_->SetParent(form_.get());
    button_->OnClick = [this](TObject*) { ++clicks_; };
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(*form_)));
    ASSERT_TRUE(button_->Focused());
  }
  QWidget* Widget() const { return WidgetOf(*button_); }
  QPoint Centre() const { return Widget()->geometry().center(); }

  std::unique_ptr<TForm> form_;
  TButton* button_ = nullptr;
  int clicks_ = 0;
  ErrorLog errors_;
};

TEST_F(Button, SpaceAndEnterClickTheFocusedButtonOtherKeysDoNot) {
  const std::pair<Qt::Key, int> cases[] = {
      {Qt::Key_Space, 1}, {Qt::Key_Return, 1}, {Qt::Key_Enter, 1}, {Qt::Key_Escape, 0}, {Qt::Key_A, 0}};
  for (const auto& [key, expected] : cases) {
    clicks_ = 0;
    QTest::keyClick(Widget(), key);
    EXPECT_EQ(clicks_, expected) << QTest::toString(key);
  }
  const auto* push = static_cast<QPushButton*>(Widget());
  EXPECT_FALSE(push->isDefault());
  EXPECT_FALSE(push->autoDefault());
}

// The first focus is shown at once, as after Tab, not only once the keyboard has been used.
TEST_F(Button, TheFirstFocusIsDrawnFromTheStart) {
  const QImage focused = Widget()->grab().toImage();
  Widget()->clearFocus();
  ASSERT_FALSE(button_->Focused());
  EXPECT_NE(Widget()->grab().toImage(), focused);
}

TEST_F(Button, AMouseClickIsOneClickAndADoubleClickIsTwo) {
  QWindow* window = WidgetOf(*form_)->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, {}, Centre());
  QApplication::processEvents();
  EXPECT_EQ(clicks_, 1);
  QTest::mouseDClick(window, Qt::LeftButton, {}, Centre());
  QApplication::processEvents();
  EXPECT_EQ(clicks_, 3);
}

TEST_F(Button, AnErrorInAHandlerGoesToTheErrorBoxAndTheLoopGoesOn) {
  Application->SetTitle("uniform-motion");
  button_->OnClick = [](TObject*) { throw std::runtime_error("сбой"); };
  QTest::keyClick(Widget(), Qt::Key_Space);
  button_->OnClick = [](TObject*) { throw 42; };
  QTest::keyClick(Widget(), Qt::Key_Space);
  EXPECT_EQ(errors_.Lines, (std::vector<std::string>{"uniform-motion | сбой",
                                              "uniform-motion | Неизвестная ошибка"}));

  bool later = false;
  QTimer::singleShot(0, [&later] { later = true; });
  QTest::qWait(10);
  EXPECT_TRUE(later);
}

}  // namespace
