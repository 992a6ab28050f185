#pragma once
// The headless backend behind the core's objects, for the tests that drive it: they reach a
// form's window, a button's native button and a timer's system timer through TNativeAccess,
// which the core's classes befriend for this alone.
#include <stdexcept>

#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Timer.h"
#include "platform/widgets/headless/Headless.h"

struct TNativeAccess {
  static native::NativeWindow& Window(const TForm& form) { return form.Window(); }
  static native::NativeButton* Button(const TButton& button) { return button.Native(); }
  static native::NativeTimer* Timer(const TTimer& timer) { return timer.Native(); }
};

namespace headless {

// Hands the application a headless backend, once per test process.
inline void Start() {
  Application->Initialize(Application->Initialized() ? nullptr : MakeBackend("uniform-motion"));
}

// The backend of the test process, which Start handed over.
inline HeadlessBackend& Headless() { return static_cast<HeadlessBackend&>(Application->Native()); }

inline HeadlessWindow& WindowOf(const TForm& form) {
  return static_cast<HeadlessWindow&>(TNativeAccess::Window(form));
}

inline HeadlessButton& ButtonOf(const TButton& button) {
  native::NativeButton* native = TNativeAccess::Button(button);
  if (!native) throw std::logic_error("the button is on no form");
  return static_cast<HeadlessButton&>(*native);
}

inline HeadlessTimer& TimerOf(const TTimer& timer) {
  native::NativeTimer* native = TNativeAccess::Timer(timer);
  if (!native) throw std::logic_error("the timer has never started");
  return static_cast<HeadlessTimer&>(*native);
}

}  // namespace headless
