// A floor of the running cost: a bare Qt window of the program's size that presents one
// 940x300 image at (0, 64) every 60 ms, as a tick does, and nothing else.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow final : public QWidget {
 public:
  BareWindow() : image_(940, 300, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(940, 569);
    // Not one colour, so that the probe sees a frame arrive.
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x) image_.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { update(QRect(0, 64, 940, 300)); });
    timer_.start(60);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 64), image_);
  }

 private:
  QImage image_;
  QTimer timer_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  BareWindow window;
  window.show();
  return QApplication::exec();
}
