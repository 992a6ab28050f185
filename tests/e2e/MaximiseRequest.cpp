// A window of the program's kind, fixed in size, with neither a minimise nor a maximise box,
// repainted every 60 ms, whose buttons of the title bar that Qt draws itself on Wayland are
// pressed: maximise at 0.5 s and again at 1.5 s, minimise at 2.5 s, each asking the
// compositor for that state as the button does.
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include "platform/widgets/qt/QtNative.h"

namespace {

class Events final : public native::WindowEvents {
  void OnPaint(const TRect&) override {}
  void OnCloseRequested() override {}
  void OnKey(const native::KeyEvent&) override {}
  void OnResized(TSize) override {}
  void OnContextClicked(TPoint) override {}
  void OnMenuChosen(int) override {}
  void OnSavePathChosen(std::string_view) override {}
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  Events events;
  const auto window = MakeQtWindow(events, 1);
  window->SetCaption("Равномерное движение с разной скоростью");
  window->SetFrame({.Sizeable = false, .SystemMenu = true, .Minimize = false, .Maximize = false});
  window->SetClientSize({940, 569});
  window->Show();
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&window] { window->Update(Bounds(0, 64, 940, 300)); });
  tick.start(60);
  const auto press = [](Qt::WindowState button) {
    for (QWindow* shown : QGuiApplication::topLevelWindows())
      shown->setWindowStates(button == Qt::WindowMinimized ? Qt::WindowMinimized : shown->windowStates() ^ button);
  };
  QTimer::singleShot(500, [&press] { press(Qt::WindowMaximized); });
  QTimer::singleShot(1500, [&press] { press(Qt::WindowMaximized); });
  QTimer::singleShot(2500, [&press] { press(Qt::WindowMinimized); });
  return QApplication::exec();
}
