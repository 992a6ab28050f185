/*
 * Turns a key event into an action by looking up the key and its Shift state in a table; rules
 * that click also go through the held-key state, so that one hold clicks once.
 */
#include "platform/widgets/Keys.h"

#include <chrono>

namespace {

struct KeyRule {
  native::Key Which;
  bool Shift;
  TKeyAction Action;
};

// What each key does when it goes down; Space and Enter only when they start a hold.
constexpr KeyRule kRules[] = {
    {native::Key::Tab, false, TKeyAction::FocusNext},   {native::Key::Tab, true, TKeyAction::FocusPrevious},
    {native::Key::Space, false, TKeyAction::Click},     {native::Key::Space, true, TKeyAction::Click},
    {native::Key::Enter, false, TKeyAction::Click},     {native::Key::Enter, true, TKeyAction::Click},
    {native::Key::Menu, false, TKeyAction::ContextMenu}, {native::Key::Menu, true, TKeyAction::ContextMenu},
    {native::Key::F10, true, TKeyAction::ContextMenu},
};

}  // namespace

// Returned by reference, so assigning to the result replaces the clock for every TKeys.
TKeys::TClock& TKeys::Clock() {
  static TClock clock = [] {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
  };
  return clock;
}

TKeyAction TKeys::ActionOf(const native::KeyEvent& key) {
  const int code = static_cast<int>(key.Which);
  const std::uint64_t arrived = Clock()();
  for (const KeyRule& rule : kRules) {
    if (rule.Which != key.Which || rule.Shift != key.Shift) continue;
    if (rule.Action != TKeyAction::Click) return key.Down ? rule.Action : TKeyAction::None;
    // A release gives no action but must reach held_, or the next press would not click. Space and
    // Enter have rows for both Shift states, so this holds even if Shift changed during the hold.
    if (!key.Down) {
      held_.Released(code, key.Time, arrived, key.AutoRepeat);
      return TKeyAction::None;
    }
    return held_.Pressed(code, key.Time, arrived, key.AutoRepeat) ? TKeyAction::Click : TKeyAction::None;
  }
  // F10 without Shift matches no rule and ends here as Shortcut.
  return key.Down && key.Which != native::Key::Other ? TKeyAction::Shortcut : TKeyAction::None;
}
