#pragma once
#include <cstdint>
#include <functional>

#include "platform/widgets/HeldKey.h"
#include "platform/widgets/Native.h"

enum class TKeyAction { None, FocusNext, FocusPrevious, Click, ContextMenu, Shortcut };

// What a key does in a window. Tab and Shift+Tab move the focus, also when held; Space and
// Enter click the focused button when they go down, once however long they are held
// (HeldKey.h); the context-menu key and Shift+F10 open the context menu; every other key that
// goes down is the window's own to give a meaning to (Shortcut), Escape included, which no
// button takes (no button is a default or cancel button).
class TKeys {
 public:
  // The core's clock in milliseconds, which says when a key event arrived: by default a
  // steady clock; a test sets its own.
  using TClock = std::function<std::uint64_t()>;
  static TClock& Clock();

  TKeyAction ActionOf(const native::KeyEvent& key);
  // The focus moved: a key held on the control it left starts a new hold on the next.
  void Forget() { held_.Forget(); }

 private:
  THeldKey held_;
};
