#include "platform/widgets/Button.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>

#include "platform/widgets/HeldKey.h"
#include "platform/widgets/QtNative.h"

namespace {

class QtButton final : public QPushButton {
 public:
  explicit QtButton(TButton& button) : button_(button) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { button_.Click(); });
  }

 protected:
  // Space and Enter click the focused button when they go down (outside dialogs QPushButton
  // leaves Enter alone), once for every hold; the button shows pushed while Space is held.
  void keyPressEvent(QKeyEvent* event) override {
    if (!Clicks(*event)) return QPushButton::keyPressEvent(event);
    const bool click = held_.Pressed(event->key(), event->timestamp(), event->isAutoRepeat());
    if (event->key() == Qt::Key_Space) setDown(true);
    if (click) button_.Click();
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    if (!Clicks(*event)) return QPushButton::keyReleaseEvent(event);
    held_.Released(event->key(), event->timestamp(), event->isAutoRepeat());
    if (!event->isAutoRepeat() && event->key() == Qt::Key_Space) setDown(false);
  }
  void focusOutEvent(QFocusEvent* event) override {
    held_.Forget();
    setDown(false);
    QPushButton::focusOutEvent(event);
  }

 private:
  static bool Clicks(const QKeyEvent& event) {
    const int key = event.key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
  }

  TButton& button_;
  THeldKey held_;
};

}  // namespace

TButton::TButton(TComponent* owner)
    : TWinControl(owner, std::make_unique<TNativeWindow>(new QtButton(*this)), true) {}

void TButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  static_cast<QPushButton*>(WidgetOf(*this))->setText(QString::fromStdString(caption_));
}

void TButton::Click() { Dispatch(OnClick, this); }
