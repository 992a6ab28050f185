// What the page reports (Page.js), handed to the core. Each report names the C++ object that
// stands for the page's element; the core's side of every call is its one guard (Native.h).
#include <emscripten/emscripten.h>

#include "platform/widgets/web/WebNative.h"

namespace {

// The page sends a key as the number WebBackend told it for the key's name (kPageKeys).
// The modifiers come in one number: 1 Shift, 2 Ctrl.
native::KeyEvent Key(int key, int down, int modifiers, int repeat, double time) {
  const bool known = key >= 0 && key <= static_cast<int>(native::Key::Other);
  return {.Which = known ? static_cast<native::Key>(key) : native::Key::Other,
          .Down = down != 0,
          .Shift = (modifiers & 1) != 0,
          .Ctrl = (modifiers & 2) != 0,
          .AutoRepeat = repeat != 0,
          .Time = static_cast<std::uint64_t>(time)};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void um_report_window_paint(web::WebWindow* window) { window->PaintDue(); }

EMSCRIPTEN_KEEPALIVE void um_report_window_key(web::WebWindow* window, int key, int down, int modifiers,
                                               int repeat, double time) {
  window->Events().KeyPressed(Key(key, down, modifiers, repeat, time));
}

EMSCRIPTEN_KEEPALIVE void um_report_window_context(web::WebWindow* window, int x, int y) {
  window->Events().ContextClicked({x, y});
}

EMSCRIPTEN_KEEPALIVE void um_report_window_menu(web::WebWindow* window, int index) {
  window->Events().MenuChosen(index);
}

EMSCRIPTEN_KEEPALIVE void um_report_button_clicked(web::WebButton* button) { button->Events().Clicked(); }

EMSCRIPTEN_KEEPALIVE void um_report_button_focus(web::WebButton* button) { button->Events().FocusGained(); }

EMSCRIPTEN_KEEPALIVE void um_report_button_key(web::WebButton* button, int key, int down, int modifiers,
                                               int repeat, double time) {
  button->Events().KeyPressed(Key(key, down, modifiers, repeat, time));
}

EMSCRIPTEN_KEEPALIVE void um_report_timer_tick(web::WebTimer* timer) { timer->Events().Tick(); }

// The next task the core posted (Backend::Post).
EMSCRIPTEN_KEEPALIVE void um_report_task(web::WebTasks* tasks) { tasks->RunNext(); }
}
