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

// How the toolkit scales the windows, read when Initialize starts it.
struct TScaleRequest {
  int Factor = 0;  // a whole factor asked for, honoured even when the window does not fit; 0: follow the desktop
  TSize Window;    // the main window's client size, which has to fit the screen
};

// The program's one application object: the toolkit, the forms, the message loop and the
// standard error box. It owns its forms, and lives as long as the process.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  std::string_view ClassName() const override { return "TApplication"; }

  // Starts the toolkit (once; a toolkit already running is taken as it is) and registers the
  // program's embedded faces with it. The toolkit shows everything at a whole factor: the one
  // SetScale asks for, else WholeScale's for the primary screen. When no display answers it
  // says what is missing in one line and ends the process with code 1.
  void Initialize();
  void SetScale(TScaleRequest request) { scale_ = request; }
  // The factor the toolkit shows the windows at.
  int Scale() const;

  // Makes a form and sets the reference to it, then has the form read its stored description
  // and runs its OnCreate. The first form made is the main form.
  template <class F>
  void CreateForm(F*& reference) {
    F* form = new F(this);
    reference = form;
    FormCreated(*form);
  }

  // One running copy per user and display: false when another copy runs, which has been asked
  // to bring its window to the front; this one should then end. The copy that runs brings its
  // main form to the front whenever a later start asks. Call after Initialize.
  bool ClaimSingleInstance();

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
  TScaleRequest scale_;
};

extern TApplication* const Application;
