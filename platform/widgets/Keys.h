#pragma once
#include "platform/widgets/HeldKey.h"
#include "platform/widgets/Native.h"

enum class TKeyAction { None, FocusNext, FocusPrevious, Click };

// What a key does in a window. Tab and Shift+Tab move the focus, also when held; Space and
// Enter click the focused button when they go down, once however long they are held
// (HeldKey.h); Escape and every other key do nothing (no button is a default or cancel button).
class TKeys {
 public:
  TKeyAction ActionOf(const native::KeyEvent& key);
  // The focus moved: a key held on the control it left starts a new hold on the next.
  void Forget() { held_.Forget(); }

 private:
  THeldKey held_;
};
