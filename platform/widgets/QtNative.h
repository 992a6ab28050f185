#pragma once
// The Qt side of the widget layer: only the layer's own implementation files, its tests and the
// icon tool include this.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>

#include "pictures/Decoders.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Form.h"

struct TNativeWindow {
  explicit TNativeWindow(QWidget* widget) : Widget(widget) {}
  TNativeWindow(const TNativeWindow&) = delete;
  TNativeWindow& operator=(const TNativeWindow&) = delete;
  // A child widget may already have gone with its parent, which the pointer then shows.
  ~TNativeWindow() { delete Widget.data(); }

  QPointer<QWidget> Widget;
};

inline QWidget* WidgetOf(const TWinControl& control) { return control.Native().Widget.data(); }

inline QRect ToQRect(const TRect& r) { return {r.Left, r.Top, r.Width(), r.Height()}; }
inline TRect ToTRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }
inline QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }
inline TColor ToTColor(const QColor& c) {
  return RGBColor(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                  static_cast<std::uint8_t>(c.blue()));
}

// The frame the window manager will draw around the window, asked for before it is shown;
// nothing when no window manager answers.
std::optional<TFrameExtents> AskFrameExtents(QWidget& window);

// A copy of a decoded icon, its transparency kept.
inline QImage ToQImage(const DecodedIcon& icon) {
  return QImage(reinterpret_cast<const uchar*>(icon.Pixels.data()), icon.Width, icon.Height,
                qsizetype{icon.Width} * 4, QImage::Format_ARGB32)
      .copy();
}

// Registers the program's embedded faces with Qt (once).
void RegisterEmbeddedFonts();
// The embedded face stands in for every font name; its size is the font's character height.
QFont ToQFont(const TFont& font);
