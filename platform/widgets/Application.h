#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/widgets/Component.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Native.h"

// Shows an error that a handler raised: the application's title and the error's text.
using TErrorReporter = std::function<void(const std::string& title, const std::string& message)>;

// The title the desktop shows for a program that sets none: its file's name without directory
// and extension, every letter after the first in lower case.
std::string TitleFromProgramPath(std::string_view path);

// What the windows are shown at, decided when Initialize starts the backend.
struct TScaleRequest {
  int Factor = 0;  // a whole factor asked for, honoured even when the window does not fit; 0: follow the desktop
  TSize Window;    // the main window's client size, which has to fit the screen
};

// The program's one application object: the backend, the forms, the message loop and the
// standard error box. It owns its forms, and lives as long as the process.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  std::string_view ClassName() const override { return "TApplication"; }

  // Starts the backend (once) and chooses the scale every window is shown at: the factor
  // SetScale asks for, else WholeScale's for the desktop's scale and the primary screen's free
  // area. Where there is no desktop to show a window on, the backend says what is missing.
  void Initialize();
  void SetScale(TScaleRequest request) { request_ = request; }
  // The whole factor the windows are shown at.
  int Scale() const { return scale_; }
  // True when the factor was asked for (--scale), and so is kept even where it does not fit.
  bool ScaleAskedFor() const { return request_.Factor > 0; }
  // The program file's name without directory and extension, as its messages begin.
  std::string ProgramName() const;

  // One running copy per user and desktop: false when another copy runs, which has been asked
  // to bring its window to the front; this one should then end. Call after Initialize.
  bool ClaimSingleInstance() { return Native().ClaimSingleInstance(); }

  // Makes a form and sets the reference to it, then has the form read its stored description
  // and runs its OnCreate. The first form made is the main form. A description that cannot
  // be read is shown in the error box; OnCreate does not run and Run ends at once with 1.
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

  // The backend that Initialize started.
  native::Backend& Native() const;

 private:
  void FormCreated(TForm& form);
  void DestroyForms();

  std::unique_ptr<native::Backend> backend_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool failed_ = false;
  std::string title_;
  TErrorReporter reporter_;
  TScaleRequest request_;
  int scale_ = 1;
};

extern TApplication* const Application;
