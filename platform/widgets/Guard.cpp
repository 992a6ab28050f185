// The one guard between the core and everything that calls into it: event handlers, and the
// reports of a backend (Native.h).
#include <exception>

#include "platform/widgets/Application.h"
#include "platform/widgets/Native.h"

bool Guarded(const std::function<void()>& action) noexcept {
  try {
    action();
    return true;
  } catch (const std::exception& error) {
    Application->ShowException(error.what());
  } catch (...) {
    Application->ShowException("Неизвестная ошибка");
  }
  return false;
}

void Dispatch(const TNotifyEvent& handler, TObject* sender) {
  if (handler) Guarded([&] { handler(sender); });
}

namespace native {

void WindowEvents::Paint(const TRect& area) noexcept { Guarded([&] { OnPaint(area); }); }
void WindowEvents::CloseRequested() noexcept { Guarded([&] { OnCloseRequested(); }); }
void WindowEvents::KeyPressed(const KeyEvent& key) noexcept { Guarded([&] { OnKey(key); }); }
void WindowEvents::Resized(TSize client) noexcept { Guarded([&] { OnResized(client); }); }

void ButtonEvents::Clicked() noexcept { Guarded([&] { OnClicked(); }); }
void ButtonEvents::KeyPressed(const KeyEvent& key) noexcept { Guarded([&] { OnKey(key); }); }
void ButtonEvents::FocusGained() noexcept { Guarded([&] { OnFocusGained(); }); }

void TimerEvents::Tick() noexcept { Guarded([&] { OnTick(); }); }

}  // namespace native
