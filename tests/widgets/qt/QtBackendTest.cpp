// The Qt backend's own native work, on Qt's offscreen platform: what the user does to its
// widgets reaches the core, and what the core says reaches the widgets.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "app/stored/StoredPictures.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/qt/QtBackend.h"

namespace {

void StartQt() { Application->Initialize(Application->Initialized() ? nullptr : qt::MakeBackend("uniform-motion")); }

class QtBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    StartQt();
    form_ = std::make_unique<TForm>(nullptr);
    form_->SetBounds(0, 0, 200, 60);
    form_->SetBorderStyle(TFormBorderStyle::bsSingle);
    form_->SetBorderIcons({.SystemMenu = true, .Minimize = false, .Maximize = false});
    form_->SetCaption("Окно");
    form_->SetColor(RGBColor(10, 20, 30));
    first_ = AddButton(10, "Стоп", firstClicks_);
    second_ = AddButton(100, "Выход", secondClicks_);
    form_->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }

  TButton* AddButton(int left, const char* caption, int& clicks) {
    auto* button = new TButton(form_.get());
    button->SetBounds(left, 10, 75, 25);
    button->SetCaption(caption);
    button->SetParent(form_.get());
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    return button;
  }
  QWidget* Window() const { return QApplication::topLevelWidgets().front(); }
  QPushButton* Widget(const TButton& button) const {
    for (QPushButton* push : Window()->findChildren<QPushButton*>())
      if (push->text().toStdString() == button.Caption()) return push;
    return nullptr;
  }

  std::unique_ptr<TForm> form_;
  TButton* first_ = nullptr;
  TButton* second_ = nullptr;
  int firstClicks_ = 0;
  int secondClicks_ = 0;
};

TEST_F(QtBackend, TheWindowHasTheFrameCaptionAndSizeTheCoreGives) {
  EXPECT_EQ(Window()->windowFlags(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  EXPECT_EQ(Window()->minimumSize(), QSize(200, 60));
  EXPECT_EQ(Window()->maximumSize(), QSize(200, 60));
  EXPECT_EQ(Window()->windowTitle().toStdString(), "Окно");
  ASSERT_NE(Widget(*first_), nullptr);
  EXPECT_EQ(Widget(*first_)->geometry(), QRect(10, 10, 75, 25));
  // Only the focused button shows as the default one; Enter stays the core's (below).
  ASSERT_TRUE(Widget(*first_)->hasFocus());
  EXPECT_TRUE(Widget(*first_)->isDefault());
  EXPECT_FALSE(Widget(*second_)->isDefault());
  EXPECT_FALSE(Widget(*first_)->autoDefault());
  // The presented surface: the window's colour where no button stands.
  QApplication::processEvents();
  EXPECT_EQ(Window()->grab().toImage().pixel(195, 55), QColor(10, 20, 30).rgb());
}

TEST_F(QtBackend, KeysGoToTheCoreAndNotToQtsOwnHandling) {
  ASSERT_TRUE(first_->Focused());
  QTest::keyClick(Widget(*first_), Qt::Key_Space);
  QTest::keyClick(Widget(*first_), Qt::Key_Return);
  EXPECT_EQ(firstClicks_, 2);
  QTest::keyClick(Widget(*first_), Qt::Key_Tab);
  EXPECT_TRUE(second_->Focused());
  EXPECT_TRUE(Widget(*second_)->hasFocus());
  QTest::keyClick(Widget(*second_), Qt::Key_Backtab);
  EXPECT_TRUE(Widget(*first_)->hasFocus());
}

// Letters by their place: the key where a US keyboard has S types "ы" on a Russian layout and
// is S all the same; the key that types S in another place is not.
TEST_F(QtBackend, LettersReachTheCoreByTheirPlaceWithCtrlAndShift) {
  std::vector<native::KeyEvent> keys;
  form_->OnShortcut = [&keys](const native::KeyEvent& key) { keys.push_back(key); };
  struct Press {
    int QtKey;
    const char* Text;
    quint32 ScanCode;
    Qt::KeyboardModifiers Modifiers;
  };
  const Press presses[] = {
      {Qt::Key_unknown, "ы", 39, Qt::ControlModifier},                    // Ctrl+S, Russian layout
      {Qt::Key_unknown, "П", 42, Qt::ShiftModifier},                      // Shift+G
      {Qt::Key_unknown, "е", 28, Qt::ControlModifier | Qt::ShiftModifier},  // Ctrl+Shift+T
      {Qt::Key_S, "s", 38, Qt::NoModifier},                               // S where A stands
      {Qt::Key_Right, "", 114, Qt::NoModifier},
  };
  for (const Press& press : presses) {
    QKeyEvent event(QEvent::KeyPress, press.QtKey, press.Modifiers, press.ScanCode, 0, 0, QString::fromUtf8(press.Text));
    QApplication::sendEvent(Widget(*first_), &event);
  }
  // The S in A's place is no key of the core's and reaches nothing.
  ASSERT_EQ(keys.size(), 4U);
  EXPECT_TRUE(keys[0].Which == native::Key::S && keys[0].Ctrl && !keys[0].Shift);
  EXPECT_TRUE(keys[1].Which == native::Key::G && keys[1].Shift && !keys[1].Ctrl);
  EXPECT_TRUE(keys[2].Which == native::Key::T && keys[2].Ctrl && keys[2].Shift);
  EXPECT_EQ(keys[3].Which, native::Key::Right);
}

// A right click on a button reaches the core as the window's, at the window's point; the
// core's menu is Qt's own, each item with its key, and a pick comes back as its index.
TEST_F(QtBackend, ARightClickAsksForTheMenuAndTheMenuReportsThePick) {
  std::vector<TPoint> asked;
  form_->OnContextPopup = [&asked](TPoint at) { asked.push_back(at); };
  QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), Widget(*second_)->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(Widget(*second_), &click);
  ASSERT_EQ(asked.size(), 1U);
  EXPECT_EQ(asked[0], (TPoint{105, 15}));

  int chosen = -1;
  form_->PopupMenu({{"Шаг вперёд", "→"}, {"График", "G"}}, {20, 20}, [&chosen](int index) { chosen = index; });
  QApplication::processEvents();
  QMenu* menu = nullptr;  // a popup of the window's, a top-level widget of its own
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* popup = qobject_cast<QMenu*>(widget); popup && popup->isVisible()) menu = popup;
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[1]->text().toStdString(), "График\tG");
  menu->actions()[1]->trigger();
  EXPECT_EQ(chosen, 1);
}

// The first focus is shown at once, as after Tab, not only once the keyboard has been used.
TEST_F(QtBackend, TheFirstFocusIsDrawnFromTheStart) {
  const QImage focused = Widget(*first_)->grab().toImage();
  Widget(*first_)->clearFocus();
  EXPECT_NE(Widget(*first_)->grab().toImage(), focused);
}

TEST_F(QtBackend, AMouseClickIsOneClickTakesTheFocusAndADoubleClickIsTwo) {
  const QPoint centre = Widget(*second_)->geometry().center();
  QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, centre);
  QApplication::processEvents();
  EXPECT_EQ(secondClicks_, 1);
  EXPECT_TRUE(second_->Focused());
  QTest::mouseDClick(Window()->windowHandle(), Qt::LeftButton, {}, centre);
  QApplication::processEvents();
  EXPECT_EQ(secondClicks_, 3);
}

TEST(QtTimer, TicksComeFromTheMessageLoopOnlyAndStopWhenDisabled) {
  StartQt();
  TTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(5);
  timer.SetOnTimer([&ticks](TObject*) { ++ticks; });
  ASSERT_TRUE(timer.Running());
  EXPECT_EQ(ticks, 0);
  QTest::qWait(60);
  EXPECT_GT(ticks, 0);

  timer.SetEnabled(false);
  const int stopped = ticks;
  QTest::qWait(30);
  EXPECT_EQ(ticks, stopped);
}

// A picture whose data fails inside Qt's paintEvent: the error box opens once the paint is
// over (not between the form's OnPaint and OnPainted, where the picture is drawn), with the
// application's title, and the loop goes on (a timer still ticks after it).
TEST_F(QtBackend, APaintThatFailsOpensTheErrorBoxAfterThePaintAndTheLoopGoesOn) {
  Application->SetTitle("uniform-motion");
  std::vector<std::string> boxes;
  bool painting = false;
  bool openedInsideAPaint = false;
  form_->OnPaint = [&painting](TObject*) { painting = true; };
  form_->OnPainted = [&painting](TObject*) { painting = false; };
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      boxes.push_back(box->windowTitle().toStdString() + " | " + box->text().toStdString());
      openedInsideAPaint = openedInsideAPaint || painting;
      box->close();
    }
  });
  closer.start(5);
  auto* image = new TImage(form_.get());
  image->SetBounds(0, 40, 200, 20);
  image->SetParent(form_.get());
  const std::span<const std::uint8_t> landscape = StoredFileOf("Img_f").Bytes;
  image->SetPicture(Picture::FromFile("image", PictureKind::Jpeg, landscape.first(landscape.size() / 2)));

  TTimer timer(nullptr);
  int ticks = 0;
  timer.SetInterval(5);
  timer.SetOnTimer([&ticks](TObject*) { ++ticks; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.empty() && ticks > 0; }, 3000));
  EXPECT_EQ(boxes.front().rfind("uniform-motion | ", 0), 0u) << boxes.front();
  EXPECT_FALSE(openedInsideAPaint);
  const int before = ticks;
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > before; }, 1000));
  image->Hide();
}

}  // namespace
