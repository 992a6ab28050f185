// What the page reports (Page.js), handed to the core. Each report names the C++ object that
// stands for the page's element; the core's side of every call is its one guard (Native.h).
#include <emscripten/emscripten.h>

#include "platform/widgets/web/WebNative.h"

namespace {

// The page sends a key as the number WebBackend told it for the key's name (kPageKeys).
native::KeyEvent Key(int key, int down, int shift, int repeat, double time) {
  const bool known = key >= 0 && key <= static_cast<int>(native::Key::Other);
  return {.Which = known ? static_cast<native::Key>(key) : native::Key::Other,
          .Down = down != 0,
          .Shift = shift != 0,
          .AutoRepeat = repeat != 0,
          .Time = static_cast<std::uint64_t>(time)};
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void um_report_window_paint(web::WebWindow* window) { window->PaintDue(); }

EMSCRIPTEN_KEEPALIVE void um_report_window_key(web::WebWindow* window, int key, int down, int shift,
                                               int repeat, double time) {
  window->Events().KeyPressed(Key(key, down, shift, repeat, time));
}

EMSCRIPTEN_KEEPALIVE void um_report_button_clicked(web::WebButton* button) { button->Events().Clicked(); }

EMSCRIPTEN_KEEPALIVE void um_report_button_focus(web::WebButton* button) { button->Events().FocusGained(); }

EMSCRIPTEN_KEEPALIVE void um_report_button_key(web::WebButton* button, int key, int down, int shift,
                                               int repeat, double time) {
  button->Events().KeyPressed(Key(key, down, shift, repeat, time));
}

EMSCRIPTEN_KEEPALIVE void um_report_timer_tick(web::WebTimer* timer) { timer->Events().Tick(); }

// The next task the core posted (Backend::Post).
EMSCRIPTEN_KEEPALIVE void um_report_task(web::WebTasks* tasks) { tasks->RunNext(); }
}
