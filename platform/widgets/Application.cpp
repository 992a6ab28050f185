#include "platform/widgets/Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QSocketNotifier>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <utility>

#include "platform/widgets/DisplayProblem.h"
#include "platform/widgets/InstanceLock.h"
#include "platform/widgets/QtNative.h"
#include "platform/widgets/Utf8Locale.h"
#include "platform/widgets/WholeScale.h"

namespace {

// The box is modal; an error raised while one is open (a repaint under it, say) goes to the
// log instead of opening box after box.
void ShowErrorBox(const std::string& title, const std::string& message) {
  static bool open = false;
  if (open) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    return;
  }
  open = true;
  QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(title),
                        QString::fromStdString(message));
  open = false;
}

// While the toolkit starts, a display that does not answer is Qt's fatal error, which aborts
// with advice to reinstall; the program says instead what is missing, in one line, and exits
// with code 1. Qt's warnings on the way there are its account of the same failure: they are
// held back, and printed only when the toolkit does start.
class ToolkitStart {
 public:
  ToolkitStart() { qInstallMessageHandler(Handle); }
  ToolkitStart(const ToolkitStart&) = delete;
  ToolkitStart& operator=(const ToolkitStart&) = delete;
  ~ToolkitStart() {
    qInstallMessageHandler(nullptr);
    for (const QString& line : HeldBack()) std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    HeldBack().clear();
  }

 private:
  static QStringList& HeldBack() {
    static QStringList lines;
    return lines;
  }
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
      HeldBack().append(qFormatLogMessage(type, context, message));
      return;
    }
    std::fprintf(stderr, "%s\n", NoDisplayMessage(program_invocation_short_name, ProcessDisplayEnvironment()).c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
};

// The desktop's scale and the screen's available area in its own pixels, looked at through a
// toolkit started only for that, with Qt's scaling off so that the screen shows as it is. On
// Wayland the output scale stays the toolkit's own, NativeRatio.
struct DesktopScreen {
  double Scale = 1;
  double NativeRatio = 1;
  TSize Available;
};

DesktopScreen LookAtTheScreen(int& argc, char** argv) {
  QGuiApplication look(argc, argv);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const double native = screen->devicePixelRatio();
  const QSize available = screen->availableGeometry().size() * native;
  // X11's Xft.dpi comes as the logical dots per inch, of which 96 is 1x.
  return {native * screen->logicalDotsPerInch() / 96.0, native, {available.width(), available.height()}};
}

}  // namespace

// Never freed: at exit Qt's own statics go in an order of their own, and taking the toolkit
// down among them is unsafe. Run has freed the forms by then; the rest goes with the process.
TApplication* const Application = new TApplication();

struct TApplication::Toolkit {
  std::unique_ptr<QApplication> Owned;
  std::unique_ptr<TInstanceLock> Instance;
  std::unique_ptr<QSocketNotifier> Knocks;
};

void Dispatch(const TNotifyEvent& handler, TObject* sender) {
  if (!handler) return;
  try {
    handler(sender);
  } catch (const std::exception& error) {
    Application->ShowException(error.what());
  } catch (...) {
    Application->ShowException("Неизвестная ошибка");
  }
}

std::string TitleFromProgramPath(std::string_view path) {
  const QString name = QFileInfo(QString::fromUtf8(path.data(), qsizetype(path.size()))).completeBaseName();
  return (name.left(1) + name.mid(1).toLower()).toStdString();
}

TApplication::TApplication() : TComponent(nullptr), toolkit_(std::make_unique<Toolkit>()), reporter_(ShowErrorBox) {}

TApplication::~TApplication() {
  DestroyForms();
  DestroyComponents();
}

void TApplication::Initialize() {
  if (!QApplication::instance()) {
    // Qt keeps the arguments for the application's whole life.
    static int argc = 1;
    static char* argv[] = {program_invocation_name, nullptr};
    const ToolkitStart start;
    // A factor the user gave Qt counts as the desktop's.
    const double userFactor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    const DesktopScreen screen = LookAtTheScreen(argc, argv);
    const int factor = scale_.Factor > 0 ? scale_.Factor
                                         : WholeScale(screen.Scale * (userFactor > 0 ? userFactor : 1.0), screen.Available, scale_.Window);
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor / screen.NativeRatio));
    toolkit_->Owned = std::make_unique<QApplication>(argc, argv);
    // Qt has set the locale from the environment; the windows come after this.
    UseUtf8CharacterType();
  }
  // Closing a window is the form's business: only the main form's Close ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
  RegisterEmbeddedFonts();
  title_ = TitleFromProgramPath(QCoreApplication::applicationFilePath().toStdString());
}

bool TApplication::ClaimSingleInstance() {
  const QString platform = QGuiApplication::platformName();
  const QByteArray display = qgetenv(platform.startsWith("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY");
  const std::string name = InstanceName(program_invocation_short_name, platform.toStdString(), display.toStdString());
  toolkit_->Instance = std::make_unique<TInstanceLock>(qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString(), name);
  if (toolkit_->Instance->Outcome() == TInstanceLock::TOutcome::Knocked) return false;
  if (toolkit_->Instance->Socket() >= 0) {
    toolkit_->Knocks = std::make_unique<QSocketNotifier>(toolkit_->Instance->Socket(), QSocketNotifier::Read);
    QObject::connect(toolkit_->Knocks.get(), &QSocketNotifier::activated, [this] {
      if (toolkit_->Instance->TakeKnocks() && mainForm_) mainForm_->BringToFront();
    });
  }
  return true;
}

int TApplication::Scale() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(screen->devicePixelRatio() + 0.5) : 1;
}

void TApplication::FormCreated(TForm& form) {
  form.Loaded();
  if (!mainForm_) mainForm_ = &form;
}

int TApplication::Run() {
  int code = 0;
  if (mainForm_) {
    mainForm_->Show();
    if (!terminated_) code = QApplication::exec();
  }
  DestroyForms();
  return code;
}

void TApplication::Terminate() {
  terminated_ = true;
  QCoreApplication::exit(0);
}

void TApplication::DestroyForms() {
  std::vector<TForm*> forms;
  for (TComponent* component : Components())
    if (auto* form = dynamic_cast<TForm*>(component)) forms.push_back(form);
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    (*it)->Destroying();
    delete *it;
  }
  mainForm_ = nullptr;
  terminated_ = false;
}

void TApplication::ShowException(const std::string& message) {
  try {
    if (reporter_) reporter_(title_, message);
  } catch (...) {
    std::fprintf(stderr, "%s: %s\n", title_.c_str(), message.c_str());
  }
}

TErrorReporter TApplication::SetErrorReporter(TErrorReporter reporter) {
  return std::exchange(reporter_, std::move(reporter));
}
