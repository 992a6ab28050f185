// The Qt backend on Qt's offscreen platform.
#include <QApplication>
#include <QPushButton>
#include <QWidget>
#include <QtTest/QTest>

#include "platform/widgets/qt/QtBackend.h"
#include "tests/backends/Driver.h"

namespace driver {

// Never freed, as the program's is not: at exit the toolkit's own statics go in an order of
// their own.
native::Backend& Backend() {
  static native::Backend* const backend = [] {
    auto made = qt::MakeBackend("backends-tests");
    made->SetScale(1);
    return made.release();
  }();
  return *backend;
}

TColor ShownAt(native::NativeWindow& window, int x, int y) {
  const QRgb shown = dynamic_cast<QWidget&>(window).grab().toImage().pixel(x, y);
  return RGBColor(static_cast<std::uint8_t>(qRed(shown)), static_cast<std::uint8_t>(qGreen(shown)),
                  static_cast<std::uint8_t>(qBlue(shown)));
}

void PressSpace(native::NativeButton& button) { QTest::keyClick(&dynamic_cast<QPushButton&>(button), Qt::Key_Space); }

}  // namespace driver
