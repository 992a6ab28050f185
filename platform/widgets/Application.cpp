#include "platform/widgets/Application.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <utility>

#include "platform/widgets/QtNative.h"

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

}  // namespace

// Never freed: at exit Qt's own statics go in an order of their own, and taking the toolkit
// down among them is unsafe. Run has freed the forms by then; the rest goes with the process.
TApplication* const Application = new TApplication();

struct TApplication::Toolkit {
  std::unique_ptr<QApplication> Owned;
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
    toolkit_->Owned = std::make_unique<QApplication>(argc, argv);
  }
  // Closing a window is the form's business: only the main form's Close ends the loop.
  QApplication::setQuitOnLastWindowClosed(false);
  QGuiApplication::setDesktopFileName(QCoreApplication::applicationName());
  RegisterEmbeddedFonts();
  title_ = TitleFromProgramPath(QCoreApplication::applicationFilePath().toStdString());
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
