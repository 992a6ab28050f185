#include "platform/widgets/Keys.h"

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
};

}  // namespace

TKeyAction TKeys::ActionOf(const native::KeyEvent& key) {
  const int code = static_cast<int>(key.Which);
  for (const KeyRule& rule : kRules) {
    if (rule.Which != key.Which || rule.Shift != key.Shift) continue;
    if (rule.Action != TKeyAction::Click) return key.Down ? rule.Action : TKeyAction::None;
    if (!key.Down) {
      held_.Released(code, key.Time, key.AutoRepeat);
      return TKeyAction::None;
    }
    return held_.Pressed(code, key.Time, key.AutoRepeat) ? TKeyAction::Click : TKeyAction::None;
  }
  return TKeyAction::None;
}
