#include "platform/widgets/Panel.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/widgets/QtNative.h"

namespace {

class QtPanel final : public QWidget {
 public:
  explicit QtPanel(TPanel& panel) : panel_(panel) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int line = panel_.ClientOrigin().X;
    painter.fillRect(rect(), ToQColor(SystemColor(TSystemColor::WindowFrame)));
    // The BorderWidth frame is in the panel's own colour, so it is part of this one fill.
    painter.fillRect(rect().adjusted(line, line, -line, -line), ToQColor(panel_.Color()));
  }

 private:
  TPanel& panel_;
};

}  // namespace

TPanel::TPanel(TComponent* owner)
    : TWinControl(owner, std::make_unique<TNativeWindow>(new QtPanel(*this)), false),
      color_(SystemColor(TSystemColor::BtnFace)) {}

void TPanel::SetColor(TColor color) {
  color_ = color;
  Changed();
}

void TPanel::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  Changed();
  PlaceChildren();
}

void TPanel::SetBorderWidth(int width) {
  borderWidth_ = width;
  Changed();
}

TPoint TPanel::ClientOrigin() const {
  const int line = borderStyle_ == TBorderStyle::bsSingle ? 1 : 0;
  return {line, line};
}

void TPanel::Changed() { WidgetOf(*this)->update(); }
