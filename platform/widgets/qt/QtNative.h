#pragma once
// What the Qt backend's files share. Only platform/widgets/qt/ and the icon tool include it.
#include <QAccessibleInterface>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/widgets/Native.h"

inline QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }
inline TRect ToTRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

// A copy of a decoded icon, its transparency kept.
inline QImage ToQImage(const native::IconPixels& icon) {
  return QImage(reinterpret_cast<const uchar*>(icon.Pixels.data()), icon.Width, icon.Height,
                qsizetype{icon.Width} * 4, QImage::Format_ARGB32)
      .copy();
}

// Registers the program's embedded faces with Qt (once).
void RegisterEmbeddedFonts();
// The embedded face stands in for every font name; its size is the font's character height.
QFont ToQFont(const TFont& font);

// The frame the window manager will draw around the window, in the screen's pixels, asked for
// before it is shown; nothing when no window manager answers.
std::optional<native::FrameExtents> AskFrameExtents(QWidget& window);

// Asks every window of this backend to close, as its close box would; the core decides.
void RequestEveryWindowClosed();

// What a screen reader gets of a window (QtAccessible.cpp): a frame named by its caption, its
// buttons, a static text for each label the core draws and one for the scene in words,
// updated as the core tells them.
class AccessibleTexts {
 public:
  explicit AccessibleTexts(QWidget& window);
  ~AccessibleTexts();
  AccessibleTexts(const AccessibleTexts&) = delete;
  AccessibleTexts& operator=(const AccessibleTexts&) = delete;

  void Set(const native::DrawnTexts& texts);

  int Count() const { return int(texts_.size()); }
  QAccessibleInterface* At(int index) const;
  int IndexOf(const QAccessibleInterface* text) const;

 private:
  class Text;
  QWidget& window_;
  std::vector<Text*> texts_;  // held by Qt's cache under their ids
};

// A window that shows each layout pixel as scale x scale device pixels (Backend::SetScale).
std::unique_ptr<native::NativeWindow> MakeQtWindow(native::WindowEvents& events, int scale);
std::unique_ptr<native::NativeTimer> MakeQtTimer(native::TimerEvents& events);
