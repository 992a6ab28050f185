#pragma once
#include <memory>
#include <string>

#include "platform/widgets/Control.h"
#include "platform/widgets/Native.h"

// A push button, native on every desktop. A click is a mouse click, or Space or Enter while the
// button has the focus (Keys.h); the second press of a double click is a click of its own. No
// button is a default button.
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  ~TButton() override;

  std::string_view ClassName() const override { return "TButton"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  // Runs OnClick, as a click by the user does.
  void Click();
  void KeyClick() override { Click(); }

  TNotifyEvent OnClick;

 protected:
  void CreateNative(native::NativeWindow& window) override;
  void DestroyNative() override;
  void PlaceNative(const TRect& onForm, bool showing) override;
  void FocusNative() override;
  void FontChanged() override;

 private:
  friend struct TNativeAccess;
  class Events;

  // The native button, while the button sits on a form.
  native::NativeButton* Native() const { return native_.get(); }

  std::unique_ptr<Events> events_;
  std::unique_ptr<native::NativeButton> native_;
  std::string caption_;
};
