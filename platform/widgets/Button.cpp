/*
 * Joins a button control to the native button that shows it. The caption is kept here, so it can
 * be set before the native button exists and is applied when CreateNative makes one. Clicks, keys
 * and focus reported by the backend come in through Events and go on to the button or its form.
 */
#include "platform/widgets/Button.h"

#include "platform/widgets/Form.h"

// What the backend reports about the native button, handed to the button and its form.
class TButton::Events final : public native::ButtonEvents {
 public:
  explicit Events(TButton& button) : button_(button) {}

 protected:
  void OnClicked() override { button_.Click(); }
  void OnKey(const native::KeyEvent& key) override {
    if (TForm* form = button_.Form()) form->KeyPressed(key, &button_);
  }
  // The form's record of the focused control has to follow a focus that the desktop moved.
  void OnFocusGained() override { button_.SetFocus(); }

 private:
  TButton& button_;
};

TButton::TButton(TComponent* owner) : TWinControl(owner, true), events_(std::make_unique<Events>(*this)) {}

TButton::~TButton() { DestroyNative(); }

void TButton::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  if (native_) native_->SetCaption(caption_);
}

void TButton::Click() { Dispatch(OnClick, this); }

void TButton::CreateNative(native::NativeWindow& window) {
  native_ = window.MakeButton(*events_);
  native_->SetCaption(caption_);
  FontChanged();
}

void TButton::DestroyNative() { native_.reset(); }

void TButton::PlaceNative(const TRect& onForm, bool showing) {
  if (!native_) return;
  const TForm* form = Form();
  // Layout coordinates become window pixels here, which differ once the form is shrunk.
  native_->Place(form ? form->Shown(onForm) : onForm);
  native_->SetVisible(showing);
}

void TButton::FocusNative() {
  if (native_) native_->SetFocus();
}

void TButton::FontChanged() {
  if (native_)
    if (const TForm* form = Form()) native_->SetFont(form->Shown(form->Font()));
}
