// A floor of the running cost: a bare Qt window of the program's size that presents one 64x64
// square every 60 ms, moving it along the scene's middle row, and nothing else: what a window
// costs that presents about what a tick changes.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

constexpr int kSide = 64;
constexpr int kTop = 64 + 150 - kSide / 2;  // across the row where the probe looks for a frame

class BareWindow final : public QWidget {
 public:
  BareWindow() : image_(kSide, kSide, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(940, 569);
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) image_.setPixel(x, y, qRgb(x * 4, y * 4, 128));
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
      x_ = (x_ + 4) % (940 - kSide);
      update(QRect(x_, kTop, kSide, kSide));
    });
    timer_.start(60);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(QPoint(x_, kTop), image_);
  }

 private:
  QImage image_;
  QTimer timer_;
  int x_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  BareWindow window;
  window.show();
  return QApplication::exec();
}
