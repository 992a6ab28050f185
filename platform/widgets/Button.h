#pragma once
#include <string>

#include "platform/widgets/Control.h"

// A push button. A click is a mouse click, or Space or Enter while the button has the focus;
// the second press of a double click is a click of its own. No button is a default button.
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);

  std::string_view ClassName() const override { return "TButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  // Runs OnClick, as a click by the user does.
  void Click();

  TNotifyEvent OnClick;

 private:
  std::string caption_;
};
