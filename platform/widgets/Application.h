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

  // Takes the backend the program made (the first one handed; later calls keep it and may
  // hand none) and chooses the scale every window is shown at: the factor SetScale asks for,
  // else WholeScale's for the desktop's scale and the primary screen's free area.
  void Initialize(std::unique_ptr<native::Backend> backend);
  bool Initialized() const { return backend_ != nullptr; }
  // Asked for once the backend is there, the scale is chosen again for the windows shown after.
  void SetScale(TScaleRequest request);
  // The whole factor the windows are shown at.
  int Scale() const { return scale_; }
  // True when the factor was asked for (--scale), and so is kept even where it does not fit.
  bool ScaleAskedFor() const { return request_.Factor > 0; }
  // The program file's name without directory and extension, as its messages begin.
  std::string ProgramName() const;

  // One running copy per user and desktop: false when another copy runs, which has been asked
  // to bring its window to the front; this one should then end. Call after Initialize.
  bool ClaimSingleInstance(std::string_view programName) { return Native().ClaimSingleInstance(programName); }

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
  // frees the forms (OnDestroy first, once each). Returns the loop's exit code. Where the
  // loop is the page's, Run returns 0 at once and the forms are freed once Terminate's
  // report has returned.
  int Run();
  // Ends the message loop once the current message is handled; from then on no report of the
  // backend reaches the core (no tick, no click, no paint).
  void Terminate();
  bool Terminated() const { return terminated_; }

  // Runs `task` from the loop once the running report has returned, inside the guard.
  void Post(std::function<void()> task);
  // True while a window's paint runs (WindowEvents::Paint), where no error box may open.
  bool Painting() const { return painting_ > 0; }

  TForm* MainForm() const { return mainForm_; }
  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }

  // The standard error box, with Title as its caption. Asked for inside a paint it opens once
  // the paint has returned; asked for while one is open, the error goes to the standard error
  // stream instead of opening box after box.
  void ShowException(const std::string& message);
  // The same box for a message that is no error, with Title as its caption.
  // Asked for while a box is open, it opens none.
  void ShowMessage(const std::string& message);
  // Replaces the error box (tests do); returns the one it replaces.
  TErrorReporter SetErrorReporter(TErrorReporter reporter);

  // The backend that Initialize started.
  native::Backend& Native() const;

 private:
  friend class native::WindowEvents;
  void FormCreated(TForm& form);
  void DestroyForms();
  void ChooseScale();

  std::unique_ptr<native::Backend> backend_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool failed_ = false;
  bool loopHandedBack_ = false;  // the page's loop runs on after Run
  int painting_ = 0;             // paints running, one inside the other at most by a toolkit's doing
  bool boxOpen_ = false;
  std::string title_;
  TErrorReporter reporter_;
  TScaleRequest request_;
  int scale_ = 1;
};

extern TApplication* const Application;
