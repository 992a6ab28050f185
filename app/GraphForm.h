#pragma once
#include "platform/widgets/Form.h"

// The second window: the graphs of the motion (animation/Graphs.h), drawn by the core on its
// own surface up to the frame the main window shows. G opens and closes it; Escape and its
// close box close it; every other key of the lesson acts as in the main window. Closing only
// hides it.
class TGraphForm : public TForm {
 public:
  explicit TGraphForm(TComponent* owner);
  ~TGraphForm() override;

  std::string_view ClassName() const override { return "TGraphForm"; }

  // The main window has shown another frame: the lines follow it.
  void Follow();
  // Opens it beside the main window, or closes it.
  void Toggle();

 protected:
  void ReadState() override;

 private:
  void FormPaint(TObject* Sender);
};

// Made the first time the graphs are asked for; owned by the application.
extern TGraphForm* GraphForm;
