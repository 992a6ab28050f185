// Clicks on a button by mouse and keyboard, and the error box for a handler that throws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <cstdint>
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

void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key, std::uint64_t time, bool repeat) {
  QKeyEvent event(type, key, Qt::NoModifier, key == Qt::Key_Space ? " " : "\r", repeat);
  event.setTimestamp(time);
  QApplication::sendEvent(widget, &event);
}

// A key held for a while, as X11 delivers it: the first press, then every 40 ms a release
// and a press of the same time, both marked as repeats, then the last release. With
// `missedRepeat` one of those pairs comes unmarked, as when the toolkit misses a repeat.
void Hold(QWidget* widget, Qt::Key key, bool missedRepeat) {
  std::uint64_t time = 1000;
  SendKey(widget, QEvent::KeyPress, key, time, false);
  for (int i = 0; i < 10; ++i) {
    time += 40;
    const bool repeat = !(missedRepeat && i == 4);
    SendKey(widget, QEvent::KeyRelease, key, time, repeat);
    SendKey(widget, QEvent::KeyPress, key, time, repeat);
  }
  SendKey(widget, QEvent::KeyRelease, key, time + 30, false);
}

TEST_F(Button, AHeldKeyIsOneClick) {
  for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
    for (const bool missedRepeat : {false, true}) {
      clicks_ = 0;
      Hold(Widget(), key, missedRepeat);
      EXPECT_EQ(clicks_, 1) << QTest::toString(key) << (missedRepeat ? ", a repeat taken for a press" : "");
      EXPECT_FALSE(static_cast<QPushButton*>(Widget())->isDown());
    }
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
