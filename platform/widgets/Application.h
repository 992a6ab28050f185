#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/widgets/Component.h"
#include "platform/widgets/Form.h"

// Shows an error that a handler raised: the application's title and the error's text.
using TErrorReporter = std::function<void(const std::string& title, const std::string& message)>;

// The title the desktop shows for a program that sets none: its file's name without directory
// and extension, every letter after the first in lower case.
std::string TitleFromProgramPath(std::string_view path);

// The program's one application object: the toolkit, the forms, the message loop and the
// standard error box. It owns its forms, and lives as long as the process.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  std::string_view ClassName() const override { return "TApplication"; }

  // Starts the toolkit (once; a toolkit already running is taken as it is) and registers the
  // program's embedded faces with it. The program takes no command line.
  void Initialize();

  // Makes a form and sets the reference to it, then has the form read its stored description
  // and runs its OnCreate. The first form made is the main form.
  template <class F>
  void CreateForm(F*& reference) {
    F* form = new F(this);
    reference = form;
    FormCreated(*form);
  }

  // Shows the main form and runs the message loop until the application is told to end; then
  // frees the forms (OnDestroy first, once each). Returns the loop's exit code.
  int Run();
  // Ends the message loop once the current message is handled; no tick is handled after it.
  void Terminate();
  bool Terminated() const { return terminated_; }

  TForm* MainForm() const { return mainForm_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // The standard error box, with Title as its caption.
  void ShowException(const std::string& message);
  // Replaces the error box (tests do); returns the one it replaces.
  TErrorReporter SetErrorReporter(TErrorReporter reporter);

 private:
  struct Toolkit;

  void FormCreated(TForm& form);
  void DestroyForms();

  std::unique_ptr<Toolkit> toolkit_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  std::string title_;
  TErrorReporter reporter_;
};

extern TApplication* const Application;
