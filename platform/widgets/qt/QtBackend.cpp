// The Qt 6 backend: the application, the screen, the desktop's colours, the error box, the
// one running copy and the loop.
#include "platform/widgets/qt/QtBackend.h"

#include <QApplication>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QSocketNotifier>
#include <QStringList>
#include <QWidget>
#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "platform/linux/DisplayProblem.h"
#include "platform/linux/InstanceLock.h"
#include "platform/linux/RuntimeDirectory.h"
#include "platform/linux/TerminationSignals.h"
#include "platform/linux/Utf8Locale.h"
#include "platform/widgets/qt/QtNative.h"

namespace {

constexpr native::Clause kMeets[] = {
    native::Clause::PostRunsAfterTheReport, native::Clause::UpdateIsOnePaint, native::Clause::PresentShows,
    native::Clause::TimerTicks, native::Clause::StopDropsQueuedTicks, native::Clause::QuitEndsRun,
    native::Clause::ScreenAreas, native::Clause::ButtonsReport,
};

// The session's runtime directory, or the private one that stands in for it. Qt is given the
// same before it starts, so that it does not warn of its own about a missing one; the
// program's warning waits for the lock, which it is about.
TRuntimeDirectory PrepareRuntimeDirectory(std::string_view programName) {
  TRuntimeDirectory runtime = ProcessRuntimeDirectory(std::string(programName));
  if (!runtime.Path.empty()) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path));
  return runtime;
}

// While the toolkit starts, a display that does not answer is Qt's fatal error, which aborts
// with advice to reinstall; the program says instead what is missing, in one line, and exits
// with code 1. Qt's warnings on the way there are its account of the same failure: they are
// held back, and printed only when the toolkit does start.
class ToolkitStart {
 public:
  explicit ToolkitStart(std::string_view programName) {
    Held().Program = programName;
    qInstallMessageHandler(Handle);
  }
  ToolkitStart(const ToolkitStart&) = delete;
  ToolkitStart& operator=(const ToolkitStart&) = delete;
  ~ToolkitStart() {
    qInstallMessageHandler(nullptr);
    for (const QString& line : Held().Lines) std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    Held() = {};
  }

 private:
  // What the handler, a plain function, works with while the toolkit starts.
  struct HeldState {
    QStringList Lines;
    std::string Program;
  };
  static HeldState& Held() {
    static HeldState state;
    return state;
  }
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Where no private directory could stand in for a missing runtime directory, the
    // program's own line says so, once; Qt would say it again with every start of its own.
    if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR not set")) return;
    if (type != QtFatalMsg) {
      Held().Lines.append(qFormatLogMessage(type, context, message));
      return;
    }
    std::fprintf(stderr, "%s\n", NoDisplayMessage(Held().Program, ProcessDisplayEnvironment()).c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
};

// Under X11 Qt shares its backing store's image with the X server (MIT-SHM) and, before it
// paints into an area the server may still be reading, waits for a round trip to the server:
// with a scene that changes near where it changed the tick before, one round trip and two
// thread wake-ups a frame. Without it each flush sends the changed rectangles in the request
// itself, which costs less than the wait at the program's sizes. A choice the user made
// (QT_XCB_NO_MITSHM set, to anything) stays theirs; the setting is the toolkit's own, read once
// when it connects, and is not handed on to other programs.
class SharedImagesOff {
 public:
  SharedImagesOff() : set_(!qEnvironmentVariableIsSet(kName)) {
    if (set_) qputenv(kName, "1");
  }
  SharedImagesOff(const SharedImagesOff&) = delete;
  SharedImagesOff& operator=(const SharedImagesOff&) = delete;
  ~SharedImagesOff() {
    if (set_) qunsetenv(kName);
  }

 private:
  static constexpr const char* kName = "QT_XCB_NO_MITSHM";
  bool set_;
};

// The desktop's scale and the screen in its own pixels, looked at through a toolkit started
// with Qt's scaling off so that the screen shows as it is. On Wayland the output scale stays
// the toolkit's own, NativeRatio. A factor the user gave Qt (QT_SCALE_FACTOR) counts as the
// desktop's.
struct DesktopScreen {
  int Depth = 24;
  double Scale = 1;
  double NativeRatio = 1;
  TRect Whole;
  TRect Available;
};

TRect DevicePixels(const QRect& r, qreal ratio) {
  return {qRound(r.left() * ratio), qRound(r.top() * ratio), qRound((r.right() + 1) * ratio),
          qRound((r.bottom() + 1) * ratio)};
}

// The toolkit the screen is looked at through is a whole one, so that where the program's own
// would be started the same way (no factor of its own to apply) it serves as the program's.
std::unique_ptr<QApplication> StartToolkitToLook(int& argc, char** argv, double& userFactor) {
  userFactor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  qunsetenv("QT_SCALE_FACTOR");
  return std::make_unique<QApplication>(argc, argv);
}

DesktopScreen LookAtTheScreen(double userFactor) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const double native = screen->devicePixelRatio();
  // X11's Xft.dpi comes as the logical dots per inch, of which 96 is 1x.
  return {screen->depth(), native * screen->logicalDotsPerInch() / 96.0 * (userFactor > 0 ? userFactor : 1.0), native,
          DevicePixels(screen->geometry(), native), DevicePixels(screen->availableGeometry(), native)};
}

class QtBackend final : public native::Backend {
 public:
  explicit QtBackend(std::string_view programName)
      : programName_(programName), runtime_(PrepareRuntimeDirectory(programName)) {
    if (QApplication::instance()) return;  // a toolkit already running is taken as it is
    {
      const ToolkitStart start(programName_);
      const SharedImagesOff sharedImagesOff;
      double userFactor = 1;
      look_ = StartToolkitToLook(argc_, argv_, userFactor);
      screen_ = LookAtTheScreen(userFactor);
    }
    if (screen_.Depth < kFewestColourBits) {
      std::fprintf(stderr, "%s\n",
                   ColourDepthMessage(programName_, ProcessDisplayEnvironment(), screen_.Depth).c_str());
      std::exit(1);
    }
  }

  std::span<const native::Clause> Meets() const override { return kMeets; }

  void SetScale(int scale) override {
    scale_ = scale;
    if (look_ || !QApplication::instance()) {
      const double factor = scale / screen_.NativeRatio;
      if (look_ && factor == 1) {
        owned_ = std::move(look_);
      } else {
        // Qt's font database ends fontconfig's configuration when its toolkit goes, loading it
        // first if nothing had, and the program's toolkit would then load it again from the
        // files. One more reference keeps the configuration across, for the program's
        // toolkit, whose font database ends it in its turn.
        if (look_) FcConfigReference(nullptr);
        look_.reset();
        const ToolkitStart start(programName_);
        const SharedImagesOff sharedImagesOff;
        qputenv("QT_SCALE_FACTOR", QByteArray::number(factor));
        owned_ = std::make_unique<QApplication>(argc_, argv_);
      }
      // Qt has set the locale from the environment; the windows come after this.
      UseUtf8CharacterType();
    }
    // Closing a window is the core's business: only the main form's Close ends the loop.
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QString::fromStdString(programName_));
    RegisterEmbeddedFonts();
    WatchSignals();
  }

  std::unique_ptr<native::NativeWindow> MakeWindow(native::WindowEvents& events) override {
    return MakeQtWindow(events, scale_);
  }
  std::unique_ptr<native::NativeTimer> MakeTimer(native::TimerEvents& events) override {
    return MakeQtTimer(events);
  }

  TRect ScreenArea() override { return Current(&QScreen::geometry, screen_.Whole); }
  TRect AvailableArea() override { return Current(&QScreen::availableGeometry, screen_.Available); }
  double DesktopScale() override { return screen_.Scale; }

  TColor SystemColor(native::SystemColour role) override {
    // Qt has no role for the thin frame line; Shadow is its colour for dark edges.
    static constexpr QPalette::ColorRole kRoles[] = {QPalette::Button, QPalette::WindowText, QPalette::Shadow};
    const QColor c = QApplication::palette().color(kRoles[static_cast<int>(role)]);
    return RGBColor(static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                    static_cast<std::uint8_t>(c.blue()));
  }

  std::string ProgramPath() override { return QCoreApplication::applicationFilePath().toStdString(); }

  bool ClaimSingleInstance(std::string_view program) override {
    const QString platform = QGuiApplication::platformName();
    const QByteArray display = qgetenv(platform.startsWith("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY");
    const std::string name = InstanceName(program, platform.toStdString(), display.toStdString());
    if (!runtime_.Warning.empty()) std::fprintf(stderr, "%s\n", runtime_.Warning.c_str());
    instance_ = &HoldInstanceLockUntilExit(runtime_.Path, name);
    switch (instance_->Outcome()) {
      case TInstanceLock::TOutcome::Knocked: return false;
      case TInstanceLock::TOutcome::Unanswered:
        std::fprintf(stderr, "%s: the copy already running on this display did not answer within %lld s (stopped or busy?)\n",
                     programName_.c_str(), static_cast<long long>(TInstanceLock::kKnockLimit.count() / 1000));
        return false;
      case TInstanceLock::TOutcome::First:
      case TInstanceLock::TOutcome::Unlocked: break;
    }
    if (instance_->Socket() >= 0) {
      knocks_ = std::make_unique<QSocketNotifier>(instance_->Socket(), QSocketNotifier::Read);
      QObject::connect(knocks_.get(), &QSocketNotifier::activated, [this] {
        if (instance_->TakeKnocks()) BringShownWindowsToFront();
      });
    }
    return true;
  }

  void ShowError(std::string_view title, std::string_view message) override {
    QMessageBox::critical(QApplication::activeWindow(), QString::fromUtf8(title.data(), qsizetype(title.size())),
                          QString::fromUtf8(message.data(), qsizetype(message.size())));
  }
  void ShowMessage(std::string_view title, std::string_view message) override {
    QMessageBox::information(QApplication::activeWindow(), QString::fromUtf8(title.data(), qsizetype(title.size())),
                             QString::fromUtf8(message.data(), qsizetype(message.size())));
  }

  // Posted events to one object are delivered in the order posted, by whatever loop runs.
  void Post(std::function<void()> task) override {
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
  }

  std::optional<int> Run() override { return QApplication::exec(); }
  void Quit(int code) override { QCoreApplication::exit(code); }

 private:
  // The screen as Qt shows it now, in device pixels; as first looked at when no toolkit runs.
  static TRect Current(QRect (QScreen::*area)() const, const TRect& looked) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? DevicePixels((screen->*area)(), screen->devicePixelRatio()) : looked;
  }

  static void BringShownWindowsToFront() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible()) continue;
      window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
      window->raise();
      window->activateWindow();
    }
  }

  void WatchSignals() {
    if (signals_) return;
    const int fd = WatchTerminationSignals();
    if (fd < 0) return;
    signals_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    QObject::connect(signals_.get(), &QSocketNotifier::activated, [fd] {
      if (TakeTerminationSignals(fd)) RequestEveryWindowClosed();
    });
  }

  std::string programName_;
  // Qt keeps the arguments for the application's whole life.
  int argc_ = 1;
  char* argv_[2] = {program_invocation_name, nullptr};
  TRuntimeDirectory runtime_;
  // Held until the process ends, as the backend itself is.
  TInstanceLock* instance_ = nullptr;
  DesktopScreen screen_;
  std::unique_ptr<QApplication> look_;  // until the program's toolkit is started or found in it
  std::unique_ptr<QApplication> owned_;
  std::unique_ptr<QSocketNotifier> knocks_;
  std::unique_ptr<QSocketNotifier> signals_;
  int scale_ = 1;
};

}  // namespace

std::unique_ptr<native::Backend> qt::MakeBackend(std::string_view programName) {
  return std::make_unique<QtBackend>(programName);
}

void qt::WriteAnswer(std::string_view text, bool refusal) { native::WriteToStandardStream(text, refusal); }
