#include "platform/widgets/Button.h"

#include <QKeyEvent>
#include <QPushButton>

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
  // Outside dialogs QPushButton leaves Enter alone; here it clicks the focused button.
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      button_.Click();
      return;
    }
    QPushButton::keyPressEvent(event);
  }

 private:
  TButton& button_;
};

}  // namespace

TButton::TButton(TComponent* owner)
    : TWinControl(owner, std::make_unique<TNativeWindow>(new QtButton(*this)), true) {}

void TButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  static_cast<QPushButton*>(WidgetOf(*this))->setText(QString::fromStdString(caption_));
}

void TButton::Click() { Dispatch(OnClick, this); }
