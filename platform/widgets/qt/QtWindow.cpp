// The form's window and its push buttons: Qt widgets that show what the core says and report
// what the user does.
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFocusEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QTimer>
#include <QWindow>

#include "platform/widgets/qt/QtNative.h"

namespace {

struct KeyName {
  int QtKey;
  native::Key Which;
  bool Shift;
};
// Qt reports Shift+Tab as Backtab.
constexpr KeyName kKeys[] = {
    {Qt::Key_Tab, native::Key::Tab, false},       {Qt::Key_Backtab, native::Key::Tab, true},
    {Qt::Key_Space, native::Key::Space, false},   {Qt::Key_Return, native::Key::Enter, false},
    {Qt::Key_Enter, native::Key::Enter, false},   {Qt::Key_Escape, native::Key::Escape, false},
    {Qt::Key_Left, native::Key::Left, false},     {Qt::Key_Right, native::Key::Right, false},
    {Qt::Key_Home, native::Key::Home, false},     {Qt::Key_F1, native::Key::F1, false},
    {Qt::Key_F10, native::Key::F10, false},       {Qt::Key_Menu, native::Key::Menu, false},
};

// Letters by their place: the X keycode (the evdev code plus 8, under X11 and Wayland alike)
// of the key that types S, G or T on a US layout, whatever letter the layout gives it.
struct LetterPlace {
  quint32 ScanCode;
  native::Key Which;
};
constexpr LetterPlace kLetters[] = {{39, native::Key::S}, {42, native::Key::G}, {28, native::Key::T}};

native::KeyEvent ToKeyEvent(const QKeyEvent& event) {
  native::KeyEvent key{.Down = event.type() == QEvent::KeyPress,
                       .Shift = (event.modifiers() & Qt::ShiftModifier) != 0,
                       .Ctrl = (event.modifiers() & Qt::ControlModifier) != 0,
                       .AutoRepeat = event.isAutoRepeat(),
                       .Time = event.timestamp()};
  for (const KeyName& name : kKeys)
    if (name.QtKey == event.key()) {
      key.Which = name.Which;
      key.Shift = key.Shift || name.Shift;
    }
  for (const LetterPlace& letter : kLetters)
    if (letter.ScanCode == event.nativeScanCode()) key.Which = letter.Which;
  return key;
}

bool IsKey(const QEvent& event) { return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease; }

class QtButton final : public QPushButton, public native::NativeButton {
 public:
  QtButton(QWidget& window, native::ButtonEvents& events) : QPushButton(&window), events_(events) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    hide();
    connect(this, &QPushButton::clicked, this, [this] { events_.Clicked(); });
  }

  void Place(const TRect& bounds) override { setGeometry(ToQRect(bounds)); }
  void SetVisible(bool visible) override { setVisible(visible); }
  void SetCaption(std::string_view utf8) override {
    setText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
  }
  void SetFont(const TFont& font) override { setFont(ToQFont(font)); }
  void SetFocus() override {
    setFocus(Qt::OtherFocusReason);
    // Qt's styles draw the focus only after Tab has been pressed in the window; the control
    // that starts with the focus shows it from the start.
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
  }

 protected:
  // Every key goes to the core before Qt's own handling (Tab, Space) sees it. The button only
  // shows itself pushed while Space is held, as a push button does.
  bool event(QEvent* event) override {
    if (!IsKey(*event)) return QPushButton::event(event);
    const auto& key = static_cast<QKeyEvent&>(*event);
    if (key.key() == Qt::Key_Space && !(event->type() == QEvent::KeyRelease && key.isAutoRepeat()))
      setDown(event->type() == QEvent::KeyPress);
    events_.KeyPressed(ToKeyEvent(key));
    return true;
  }

  // The button with the focus is drawn as the default button too, as on Windows, so that the
  // focus shows from across a classroom and not only as the style's thin ring. Being the
  // default changes nothing else here: Enter is the core's, and this window is no dialog.
  void focusInEvent(QFocusEvent* event) override {
    QPushButton::focusInEvent(event);
    setDefault(true);
    if (event->reason() == Qt::MouseFocusReason) events_.FocusGained();
  }

  void focusOutEvent(QFocusEvent* event) override {
    setDown(false);
    setDefault(false);
    QPushButton::focusOutEvent(event);
  }

 private:
  native::ButtonEvents& events_;
};

struct IconFlags {
  bool native::Frame::*Icon;
  Qt::WindowFlags Flags;
};
// The caption-bar buttons each icon brings, after a title bar that every frame has.
const IconFlags kIconFlags[] = {
    {&native::Frame::SystemMenu, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
    {&native::Frame::Minimize, Qt::WindowMinimizeButtonHint},
    {&native::Frame::Maximize, Qt::WindowMaximizeButtonHint},
};

// The window presents the core's pixels one rectangle at a time, as they are: at a scale of 2
// the core hands over pixels at twice the resolution, which Qt copies without scaling.
class QtWindow final : public QWidget, public native::NativeWindow {
 public:
  QtWindow(native::WindowEvents& events, int scale) : events_(events), scale_(scale) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
  }

  std::unique_ptr<native::NativeButton> MakeButton(native::ButtonEvents& events) override {
    return std::make_unique<QtButton>(*this, events);
  }

  void SetCaption(std::string_view utf8) override {
    setWindowTitle(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
  }

  // The core's decoding applies the icon's mask, which Qt's own reader drops.
  void SetIcon(const native::IconPixels& icon) override { setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(icon)))); }

  void SetFrame(const native::Frame& frame) override {
    frame_ = frame;
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    for (const IconFlags& icon : kIconFlags)
      if (frame.*icon.Icon) flags |= icon.Flags;
    const bool shown = isVisible();
    setWindowFlags(flags);  // hides a shown window
    ApplySize();
    setWindowOpacity(frame.Opacity / 255.0);
    if (shown) show();
  }

  void SetClientSize(TSize client) override {
    client_ = client;
    ApplySize();
  }

  // Placed by its client area, which the window manager keeps where it is asked to.
  void Move(TPoint clientTopLeft) override {
    const qreal ratio = devicePixelRatioF();
    setGeometry(qRound(clientTopLeft.X / ratio), qRound(clientTopLeft.Y / ratio), client_.Width, client_.Height);
  }

  native::FrameExtents Extents() override {
    winId();  // the native window, which the window manager is asked about
    if (const auto frame = AskFrameExtents(*this)) return *frame;
    // Without an answer: the frame as far as Qt knows it, which is none before it is mapped.
    const qreal ratio = devicePixelRatioF();
    const QMargins margins(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
                           frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    return {qRound(margins.left() * ratio), qRound(margins.right() * ratio), qRound(margins.top() * ratio),
            qRound(margins.bottom() * ratio)};
  }

  void Show() override {
    show();
    activateWindow();
  }
  void Hide() override { hide(); }

  void Update(const TRect& area) override { update(ToQRect(area)); }

  void SetDrawnTexts(const native::DrawnTexts& texts) override { accessibleTexts_.Set(texts); }

  // Only from inside paintEvent, which the core keeps to.
  void Present(const TRect& area, const TColor* pixels, int stride) override {
    // The image borrows the core's pixels; drawing it is the one copy into the backing store.
    const QImage image(reinterpret_cast<const uchar*>(pixels), area.Width() * scale_, area.Height() * scale_,
                       qsizetype{stride} * 4, QImage::Format_RGB32);
    painter_->drawImage(QRectF(ToQRect(area)), image, QRectF(image.rect()));
  }

  // The shortcut text after a tab stands at the item's right, as Qt's menus show keys.
  void PopupMenu(std::span<const native::MenuItem> items, TPoint at) override {
    menu_ = std::make_unique<QMenu>(this);
    for (std::size_t index = 0; index < items.size(); ++index) {
      const native::MenuItem& item = items[index];
      QAction* action = menu_->addAction(QString::fromStdString(item.Text + "\t" + item.Key));
      connect(action, &QAction::triggered, this, [this, index] { events_.MenuChosen(static_cast<int>(index)); });
    }
    menu_->popup(mapToGlobal(QPoint(at.X, at.Y)));
  }

  void Save(const native::SaveOffer& offer) override {
    const QString kind = QString::fromStdString(offer.Kind);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog = new QFileDialog(this, kind, QDir(folder).filePath(QString::fromStdString(offer.FileName)),
                                   kind + " (*." + QString::fromStdString(offer.Extension) + ")");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QString::fromStdString(offer.Extension));
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { events_.SavePathChosen(path.toStdString()); });
    dialog->open();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter_ = &painter;
    // One rectangle at a time: under a clip of several rectangles Qt blends span by span on
    // its thread pool, where a single rectangle is a plain copy of rows.
    for (const QRect& r : event->region()) {
      painter.setClipRect(r);
      events_.Paint(ToTRect(r));
    }
    painter_ = nullptr;
  }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();  // the core decides whether and when the window goes
    events_.CloseRequested();
  }

  void resizeEvent(QResizeEvent* event) override {
    const QSize size = event->size();
    if (size.width() != client_.Width || size.height() != client_.Height)
      events_.Resized({size.width(), size.height()});
  }

  // A window of fixed size has no maximised or fullscreen state, though an X11 window manager
  // may impose one (a pager's request): it is left again, and the core keeps the size. A
  // window manager that insists is asked again at most once a second, never in a loop. On
  // Wayland a compositor shows a fullscreen window that is smaller in the middle of the
  // screen, as a kiosk's does with every window, and is left to it.
  void changeEvent(QEvent* event) override {
    QWidget::changeEvent(event);
    const Qt::WindowStates imposed = Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() != QEvent::WindowStateChange || frame_.Sizeable || !(windowState() & imposed) ||
        QGuiApplication::platformName().startsWith("wayland"))
      return;
    if (left_.isValid() && left_.elapsed() < 1000) return;
    left_.start();
    QTimer::singleShot(0, this, [this, imposed] { setWindowState(windowState() & ~imposed); });
  }

  // On Wayland the title bar is Qt's own, drawn by the window itself, and its maximise and
  // minimise buttons ask the compositor for that state whatever the window's flags say. A
  // maximised window must take the size the compositor gives it, and weston ends the
  // connection of one that keeps its fixed size; a minimised one may have no way back where no
  // task bar shows it. Qt sends the request on the next flush and cannot take it back, so a
  // window without that button is shown anew: the request goes with the surface it was made
  // for, and the new surface is shown in the normal state.
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    connect(windowHandle(), &QWindow::windowStateChanged, this, &QtWindow::WindowStateChanged,
            Qt::UniqueConnection);
  }

  void WindowStateChanged(Qt::WindowState state) {
    if (!(state & RefusedStates()) || !QGuiApplication::platformName().startsWith("wayland")) return;
    // Not from inside the title bar's own handling of the click, which the new surface
    // replaces; but before the compositor's answer is applied, which Qt also posts, later.
    QMetaObject::invokeMethod(this, [this] {
      const Qt::WindowStates refused = RefusedStates();
      if (!(windowHandle()->windowStates() & refused)) return;
      windowHandle()->setWindowStates(windowHandle()->windowStates() & ~refused);
      hide();
      show();
      activateWindow();
    }, Qt::QueuedConnection);
  }

  Qt::WindowStates RefusedStates() const {
    Qt::WindowStates refused;
    if (!frame_.Sizeable) refused |= Qt::WindowMaximized;
    if (!frame_.Minimize) refused |= Qt::WindowMinimized;
    return refused;
  }

  void keyPressEvent(QKeyEvent* event) override { events_.KeyPressed(ToKeyEvent(*event)); }
  void keyReleaseEvent(QKeyEvent* event) override { events_.KeyPressed(ToKeyEvent(*event)); }

  // A right click on the window or on a button, which passes it on; the menu key comes as a key.
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (event->reason() == QContextMenuEvent::Mouse) events_.ContextClicked({event->pos().x(), event->pos().y()});
  }

 private:
  void ApplySize() {
    if (!frame_.Sizeable) {
      setFixedSize(client_.Width, client_.Height);
      return;
    }
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(client_.Width, client_.Height);
  }

  native::WindowEvents& events_;
  native::Frame frame_;
  TSize client_;
  int scale_;
  QPainter* painter_ = nullptr;
  QElapsedTimer left_;  // since an imposed state was last left
  AccessibleTexts accessibleTexts_{*this};
  std::unique_ptr<QMenu> menu_;
};

}  // namespace

void RequestEveryWindowClosed() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (dynamic_cast<QtWindow*>(window)) window->close();
}

std::unique_ptr<native::NativeWindow> MakeQtWindow(native::WindowEvents& events, int scale) {
  return std::make_unique<QtWindow>(events, scale);
}
