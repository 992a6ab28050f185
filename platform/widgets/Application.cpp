#include "platform/widgets/Application.h"

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/widgets/WholeScale.h"


// Never freed: at exit a toolkit's own statics go in an order of their own, and taking the
// backend down among them is unsafe. Run has freed the forms by then; the rest goes with the
// process.
TApplication* const Application = new TApplication();

TApplication::TApplication()
    : TComponent(nullptr), reporter_([this](const std::string& title, const std::string& message) {
        backend_->ShowError(title, message);
      }) {}

TApplication::~TApplication() {
  DestroyForms();
  DestroyComponents();
}

void TApplication::Initialize(std::unique_ptr<native::Backend> backend) {
  if (!backend_) {
    if (!backend) throw std::logic_error("the application is given no backend");
    backend_ = std::move(backend);
    ChooseScale();
  }
  title_ = TitleFromProgramPath(backend_->ProgramPath());
}

void TApplication::SetScale(TScaleRequest request) {
  request_ = request;
  if (backend_) ChooseScale();
}

void TApplication::ChooseScale() {
  const TRect available = backend_->AvailableArea();
  scale_ = request_.Factor > 0 ? request_.Factor
                               : WholeScale(backend_->DesktopScale(), {available.Width(), available.Height()},
                                            request_.Window);
  backend_->SetScale(scale_);
}

native::Backend& TApplication::Native() const {
  if (!backend_) throw std::logic_error("the application is not initialised");
  return *backend_;
}

std::string TApplication::ProgramName() const {
  std::string name = Native().ProgramPath();
  if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos) name.erase(0, slash + 1);
  if (const auto dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

void TApplication::FormCreated(TForm& form) {
  if (!form.Loaded()) failed_ = true;
  if (!mainForm_) mainForm_ = &form;
}

int TApplication::Run() {
  int code = failed_ ? 1 : 0;
  if (mainForm_ && !failed_) {
    mainForm_->Show();
    if (!terminated_) {
      const std::optional<int> ended = backend_->Run();
      if (!ended) {
        loopHandedBack_ = true;
        return 0;
      }
      code = *ended;
    }
  }
  DestroyForms();
  return code;
}

void TApplication::Terminate() {
  if (std::exchange(terminated_, true) || !backend_) return;
  backend_->Quit(0);
  // A page's loop does not return to Run: the forms go once this report has returned, as a
  // desktop program's go once its loop has.
  if (loopHandedBack_) backend_->Post([this] { DestroyForms(); });
}

void TApplication::Post(std::function<void()> task) {
  Native().Post([task = std::move(task)] { Guarded(task); });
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
  failed_ = false;
}

void TApplication::ShowException(const std::string& message) {
  // A modal box opened inside a paint would run a loop that paints the same place again.
  if (painting_ > 0 && backend_) {
    backend_->Post([this, message] { ShowException(message); });
    return;
  }
  if (boxOpen_) {
    std::fprintf(stderr, "%s: %s\n", title_.c_str(), message.c_str());
    return;
  }
  const bool wasOpen = std::exchange(boxOpen_, true);
  try {
    if (reporter_) reporter_(title_, message);
  } catch (...) {
    std::fprintf(stderr, "%s: %s\n", title_.c_str(), message.c_str());
  }
  boxOpen_ = wasOpen;
}

void TApplication::ShowMessage(const std::string& message) {
  if (boxOpen_) return;
  const bool wasOpen = std::exchange(boxOpen_, true);
  Native().ShowMessage(title_, message);
  boxOpen_ = wasOpen;
}

TErrorReporter TApplication::SetErrorReporter(TErrorReporter reporter) {
  return std::exchange(reporter_, std::move(reporter));
}
