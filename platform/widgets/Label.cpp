#include "platform/widgets/Label.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "platform/widgets/QtNative.h"
#include "platform/widgets/TextLayout.h"

namespace {

// Where a line starts, as a share in halves of the room the line leaves, by TAlignment.
constexpr int kShareOfRoom[] = {0, 2, 1};

class QtLabel final : public QWidget {
 public:
  explicit QtLabel(TLabel& label) : label_(label) {}

  void SetTextColor(const QColor& color) { color_ = color; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const auto measure = [&metrics](std::string_view text) {
      return metrics.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
    };
    painter.setPen(color_);
    const int share = kShareOfRoom[static_cast<int>(label_.Alignment())];
    int top = 0;
    for (const std::string& line : BreakLines(label_.Caption(), width(), label_.WordWrap(), measure)) {
      if (top >= height()) break;
      const int x = (width() - measure(line)) * share / 2;
      painter.drawText(x, top + metrics.ascent(), QString::fromStdString(line));
      top += metrics.height();
    }
  }

 private:
  TLabel& label_;
  QColor color_ = ToQColor(SystemColor(TSystemColor::WindowText));
};

QtLabel& WindowOf(const TLabel& label) { return static_cast<QtLabel&>(*WidgetOf(label)); }

}  // namespace

TLabel::TLabel(TComponent* owner)
    : TWinControl(owner, std::make_unique<TNativeWindow>(new QtLabel(*this)), false) {}

void TLabel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Changed();
}

void TLabel::SetFont(const TFont& font) {
  font_ = font;
  QtLabel& window = WindowOf(*this);
  window.setFont(ToQFont(font_));
  window.SetTextColor(ToQColor(font_.Color));
  Changed();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

void TLabel::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  Changed();
}

void TLabel::Changed() { WidgetOf(*this)->update(); }
