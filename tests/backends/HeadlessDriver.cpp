/*
 * Drives the headless backend for the contract suite. The casts are not checked at run time, so
 * windows and buttons must come from this Backend().
 */
#include "platform/widgets/headless/Headless.h"
#include "tests/backends/Driver.h"

namespace driver {

native::Backend& Backend() {
  static const std::unique_ptr<native::Backend> backend = headless::MakeBackend("backends-tests");
  return *backend;
}

TColor ShownAt(native::NativeWindow& window, int x, int y) {
  return static_cast<headless::HeadlessWindow&>(window).ShownAt(x, y);
}

void PressSpace(native::NativeButton& button) {
  static_cast<headless::HeadlessButton&>(button).Press(native::Key::Space);
}

}  // namespace driver
