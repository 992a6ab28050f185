#include "platform/widgets/Form.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "pictures/Decoders.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/QtNative.h"

// The form's window: it runs the form's repaint procedure on what Qt asks for and presents the
// surface, nearest-neighbour, so that at a scale of 200% each pixel becomes a crisp 2x2 block.
//
// Qt merges every update into one dirty region, so the window keeps apart what was only drawn
// outside a repaint (its pixels are already right in the surface) from what was invalidated;
// a place that was both, in either order, is repainted.
class QtFormWindow final : public QWidget {
 public:
  explicit QtFormWindow(TForm& form) : form_(form) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
  }

  // Shown with the next paint, together with whatever else is due by then.
  void Present(const QRect& rect) {
    presentOnly_ += rect;
    update(rect);
  }
  void Invalidate(const QRect& rect) {
    invalidated_ += rect;
    update(rect);
  }
  void Invalidate() {
    invalidated_ = rect();
    update();
  }
  void RepaintNow() {
    invalidated_ = rect();
    repaint();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QRegion& painted = event->region();
    const QRegion presentOnly = presentOnly_.intersected(painted).subtracted(invalidated_);
    // Settled before the repaint procedure runs, so that what it invalidates waits for the next
    // paint.
    presentOnly_ -= painted;
    invalidated_ -= painted;
    for (const QRect& r : painted.subtracted(presentOnly)) form_.RepaintRect(ToTRect(r));

    const TBitmap& surface = form_.Surface();
    if (surface.Empty()) return;
    // The image borrows the surface's pixels; drawing it is the one copy into the backing store.
    const QImage image(reinterpret_cast<const uchar*>(surface.ScanLine(0)), surface.Width(),
                       surface.Height(), qsizetype{surface.Width()} * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // Clipped to one rectangle at a time: under a clip of several rectangles Qt blends span by
    // span on its thread pool, where a single rectangle is a plain copy of rows.
    for (const QRect& r : painted) {
      painter.setClipRect(r);
      painter.drawImage(r, image, r);
    }
  }

  void closeEvent(QCloseEvent* event) override {
    form_.CloseRequested();
    event->accept();
  }

  void resizeEvent(QResizeEvent* event) override {
    const QSize size = event->size();
    if (size.width() != form_.Width() || size.height() != form_.Height())
      form_.SetBounds(form_.Left(), form_.Top(), size.width(), size.height());
  }

 private:
  TForm& form_;
  QRegion presentOnly_;
  QRegion invalidated_;
};

namespace {

QtFormWindow& WindowOf(const TForm& form) { return *static_cast<QtFormWindow*>(WidgetOf(form)); }

// The caption-bar buttons each icon brings, after a title bar that every frame has.
struct IconFlags {
  bool TBorderIcons::*Icon;
  Qt::WindowFlags Flags;
};
const IconFlags kIconFlags[] = {
    {&TBorderIcons::SystemMenu, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
    {&TBorderIcons::Minimize, Qt::WindowMinimizeButtonHint},
    {&TBorderIcons::Maximize, Qt::WindowMaximizeButtonHint},
};

// Restores a flag on leaving a scope, however the scope is left.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), before_(std::exchange(flag, value)) {}
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  ~FlagScope() { flag_ = before_; }

 private:
  bool& flag_;
  bool before_;
};

}  // namespace

TPoint CentredPosition(TSize window, const TRect& screen) {
  const auto half = [](int free) { return std::max(0, free / 2); };
  return {screen.Left + half(screen.Width() - window.Width),
          screen.Top + half(screen.Height() - window.Height)};
}

TPoint CentredClientPosition(TSize client, TFrameExtents frame, const TRect& screen) {
  const TPoint outer = CentredPosition(
      {client.Width + frame.Left + frame.Right, client.Height + frame.Top + frame.Bottom}, screen);
  return {outer.X + frame.Left, outer.Y + frame.Top};
}

TForm::TForm(TComponent* owner)
    : TWinControl(owner, std::make_unique<TNativeWindow>(new QtFormWindow(*this)), false),
      color_(SystemColor(TSystemColor::BtnFace)) {
  SetVisible(false);
  surface_.Canvas().Brush.Color = color_;
  surface_.Canvas().OnChange = [this](const TRect& changed) {
    if (!painting_) Present(changed);
  };
  ApplyFrame();
}

TForm::~TForm() {
  // The controls go while the form is whole, then its window.
  DestroyComponents();
  delete WidgetOf(*this);
}

void TForm::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  WindowOf(*this).setWindowTitle(QString::fromStdString(caption_));
}

void TForm::SetColor(TColor color) {
  color_ = color;
  // Text drawn on the window stands on the window's colour.
  Canvas().Brush.Color = color_;
  Invalidate();
}

void TForm::SetFont(const TFont& font) {
  font_ = font;
  WindowOf(*this).setFont(ToQFont(font_));
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  ApplyFrame();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  borderIcons_ = icons;
  ApplyFrame();
}

void TForm::SetAlphaBlend(bool blend) {
  alphaBlend_ = blend;
  ApplyFrame();
}

void TForm::SetAlphaBlendValue(int value) {
  alphaBlendValue_ = std::clamp(value, 0, 255);
  ApplyFrame();
}

void TForm::SetIcon(std::span<const std::uint8_t> icoFile) {
  // Our own decoder, which applies the icon's mask: Qt's reader drops it.
  const DecodedIcon icon = DecodeIco("значок окна", icoFile);
  WindowOf(*this).setWindowIcon(QIcon(QPixmap::fromImage(ToQImage(icon))));
}

void TForm::ApplyFrame() {
  QWidget& window = WindowOf(*this);
  Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  for (const IconFlags& icon : kIconFlags)
    if (borderIcons_.*icon.Icon) flags |= icon.Flags;
  const bool shown = window.isVisible();
  window.setWindowFlags(flags);  // hides a shown window
  ApplySize();
  window.setWindowOpacity(alphaBlend_ ? alphaBlendValue_ / 255.0 : 1.0);
  if (shown) window.show();
}

void TForm::ApplySize() {
  QWidget& window = WindowOf(*this);
  if (borderStyle_ == TFormBorderStyle::bsSingle) {
    window.setFixedSize(Width(), Height());
    return;
  }
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  window.resize(Width(), Height());
}

void TForm::BoundsChanged(const TRect& old) {
  if (Left() != old.Left || Top() != old.Top) WindowOf(*this).move(Left(), Top());
  if (Width() == old.Width() && Height() == old.Height()) return;
  surface_.SetSize(Width(), Height());
  ApplySize();
  Invalidate();
}

void TForm::VisibleChanged() {
  QWidget& window = WindowOf(*this);
  if (!Visible()) {
    window.hide();
    return;
  }
  if (!std::exchange(shown_, true) && position_ == TPosition::poScreenCenter) Centre();
  window.show();
  Activate();
}

void TForm::Show() {
  if (Visible())
    Activate();
  else
    SetVisible(true);
}

void TForm::BringToFront() {
  Show();
  QWidget& window = WindowOf(*this);
  window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
  window.raise();
  window.activateWindow();
}

void TForm::Activate() {
  WindowOf(*this).activateWindow();
  FocusFirst();
}

void TForm::Centre() {
  QWidget& window = WindowOf(*this);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  window.winId();  // the native window, which the window manager is asked about
  const TRect area = ToTRect(screen->geometry());
  if (const auto frame = AskFrameExtents(window)) {
    const TPoint client = CentredClientPosition({Width(), Height()}, *frame, area);
    SetBounds(client.X - frame->Left, client.Y - frame->Top, Width(), Height());
    // Placed by its client area, which the window manager keeps where it is asked to.
    window.setGeometry(client.X, client.Y, Width(), Height());
    return;
  }
  const QSize outer = window.frameGeometry().size();
  const TPoint at = CentredPosition({outer.width(), outer.height()}, area);
  SetBounds(at.X, at.Y, Width(), Height());
}

void TForm::FocusFirst() {
  QWidget& window = WindowOf(*this);
  if (window.focusWidget()) return;
  for (TWinControl* control : TabOrderList()) {
    if (control->TabStop() && control->Visible()) {
      control->SetFocus();
      // Qt's styles draw the focus only after Tab has been pressed in the window; the control
      // that starts with the focus shows it from the start.
      window.setAttribute(Qt::WA_KeyboardFocusChange);
      return;
    }
  }
}

void TForm::Close() { WindowOf(*this).close(); }

void TForm::CloseRequested() {
  if (Application->MainForm() == this) Application->Terminate();
}

void TForm::Invalidate() { WindowOf(*this).Invalidate(); }

void TForm::Invalidate(const TRect& rect) { WindowOf(*this).Invalidate(ToQRect(rect)); }

void TForm::Repaint() { WindowOf(*this).RepaintNow(); }

void TForm::Loaded() {
  Dispatch([this](TObject*) { ReadState(); }, this);
  Dispatch(OnCreate, this);
}

void TForm::Destroying() {
  if (std::exchange(destroyed_, true)) return;
  WindowOf(*this).hide();
  Dispatch(OnDestroy, this);
}

void TForm::Present(const TRect& rect) {
  QtFormWindow& window = WindowOf(*this);
  if (window.isVisible()) window.Present(ToQRect(rect));
}

void TForm::PaintClipped(const TNotifyEvent& handler, const TRect& clip) {
  TCanvas& canvas = Canvas();
  canvas.SetClipRect(clip);
  Dispatch(handler, this);
  canvas.ResetClipRect();
}

void TForm::RepaintRect(const TRect& area) {
  const TRect r = Intersect(area, surface_.BoundsRect());
  if (r.IsEmpty()) return;
  FlagScope painting(painting_, true);

  std::vector<TGraphicControl*> shown;
  for (TControl* control : Controls())
    if (auto* graphic = dynamic_cast<TGraphicControl*>(control); graphic && graphic->Visible())
      shown.push_back(graphic);
  // The topmost opaque control that holds the whole of R hides everything under it.
  const auto cover = std::find_if(shown.rbegin(), shown.rend(), [&r](const TGraphicControl* c) {
    return c->Opaque() && c->BoundsRect().Contains(r);
  });
  const bool covered = cover != shown.rend();

  TCanvas painter(surface_);
  if (!covered) {
    painter.SetClipRect(r);
    painter.Brush.Color = color_;
    painter.FillRect(r);
    PaintClipped(OnPaint, r);
  }
  const auto first = covered ? std::prev(cover.base()) : shown.begin();
  for (auto it = first; it != shown.end(); ++it) {
    const TRect clip = Intersect(r, (*it)->BoundsRect());
    if (clip.IsEmpty()) continue;
    painter.SetClipRect(clip);
    (*it)->Paint(painter);
  }
  if (!covered) PaintClipped(OnPainted, r);
}
