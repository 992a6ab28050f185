// What a screen reader gets of a window through Qt's accessibility bridge (AT-SPI on Linux):
// the window as a frame named by its caption, its push buttons as Qt gives them, and one
// static text for each text the core draws on the client area, which Qt knows nothing of.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>
#include <map>

#include "platform/widgets/qt/QtNative.h"

namespace {

// The windows that have drawn texts, so that the factory finds them.
std::map<const QObject*, AccessibleTexts*>& Owners() {
  static std::map<const QObject*, AccessibleTexts*> owners;
  return owners;
}

}  // namespace

// A drawn text: no QObject stands for it, so Qt's cache holds it by the id it is registered
// under, and its owner deletes it by that id.
class AccessibleTexts::Text final : public QAccessibleInterface {
 public:
  Text(QWidget& window, QString text) : window_(window), text_(std::move(text)) {}

  void Set(const QString& text) { text_ = text; }

  bool isValid() const override { return true; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_.windowHandle(); }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(&window_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? text_ : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  // The core says what it draws, not where: the client area it is drawn on.
  QRect rect() const override { return {window_.mapToGlobal(QPoint(0, 0)), window_.size()}; }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !window_.isVisible();
    return state;
  }

 private:
  QWidget& window_;
  QString text_;
};

namespace {

// The window: a frame (Qt makes a plain widget a filler), whose children are its widgets'
// and, after them, the drawn texts, as long as the window has them.
class AccessibleWindow final : public QAccessibleWidget {
 public:
  explicit AccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

  int childCount() const override {
    const AccessibleTexts* texts = Texts();
    return QAccessibleWidget::childCount() + (texts ? texts->Count() : 0);
  }

  QAccessibleInterface* child(int index) const override {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    const AccessibleTexts* texts = Texts();
    return texts ? texts->At(index - widgets) : nullptr;
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const AccessibleTexts* texts = Texts();
    const int text = texts ? texts->IndexOf(child) : -1;
    return text >= 0 ? QAccessibleWidget::childCount() + text : QAccessibleWidget::indexOfChild(child);
  }

 private:
  const AccessibleTexts* Texts() const {
    const auto owner = Owners().find(object());
    return owner == Owners().end() ? nullptr : owner->second;
  }
};

QAccessibleInterface* MakeAccessibleWindow(const QString&, QObject* object) {
  return Owners().contains(object) ? new AccessibleWindow(static_cast<QWidget*>(object)) : nullptr;
}

void Announce(QAccessibleInterface* text, QAccessible::Event what) {
  QAccessibleEvent event(text, what);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

AccessibleTexts::AccessibleTexts(QWidget& window) : window_(window) {
  static const bool installed = (QAccessible::installFactory(MakeAccessibleWindow), true);
  (void)installed;
  Owners()[&window] = this;
}

AccessibleTexts::~AccessibleTexts() {
  Owners().erase(&window_);
  for (Text* text : texts_) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(text));
}

// The labels, then the scene. A text that changes keeps its object and says so (a name change,
// which a screen reader reads again); one that comes or goes is an object made or removed.
// Qt 6.4 has no way to have the scene said (AT-SPI's announcement comes with Qt 6.8): it is
// there to be read, and a stop shows as its name change.
void AccessibleTexts::Set(const native::DrawnTexts& drawn) {
  std::vector<QString> texts;
  for (const std::string& label : drawn.Labels) texts.push_back(QString::fromStdString(label));
  if (!drawn.Scene.empty()) texts.push_back(QString::fromUtf8(drawn.Scene.data(), qsizetype(drawn.Scene.size())));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QString& text = texts[i];
    if (i < texts_.size()) {
      if (texts_[i]->text(QAccessible::Name) == text) continue;
      texts_[i]->Set(text);
      Announce(texts_[i], QAccessible::NameChanged);
      continue;
    }
    texts_.push_back(new Text(window_, text));
    QAccessible::registerAccessibleInterface(texts_.back());
    Announce(texts_.back(), QAccessible::ObjectCreated);
  }
  while (texts_.size() > texts.size()) {
    Text* gone = texts_.back();
    texts_.pop_back();
    Announce(gone, QAccessible::ObjectDestroyed);
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(gone));
  }
}

QAccessibleInterface* AccessibleTexts::At(int index) const {
  return index >= 0 && index < Count() ? texts_[std::size_t(index)] : nullptr;
}

int AccessibleTexts::IndexOf(const QAccessibleInterface* text) const {
  for (std::size_t i = 0; i < texts_.size(); ++i)
    if (texts_[i] == text) return int(i);
  return -1;
}
