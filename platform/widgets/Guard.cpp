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

namespace {

// A report's handling, then what it left for the windows to tell. Once the application has
// been told to end, whatever the backend still had queued is dropped.
void Report(const std::function<void()>& handling) noexcept {
  if (Application->Terminated()) return;
  Guarded(handling);
  Guarded(TForm::TellDescriptions);
}

}  // namespace

namespace native {

void WindowEvents::Paint(const TRect& area) noexcept {
  if (Application->Terminated()) return;
  // Counted outside the guard, so that an error box the paint raised waits for its end.
  ++Application->painting_;
  Guarded([&] { OnPaint(area); });
  --Application->painting_;
  Guarded(TForm::TellDescriptions);
}
void WindowEvents::CloseRequested() noexcept { Report([&] { OnCloseRequested(); }); }
void WindowEvents::KeyPressed(const KeyEvent& key) noexcept { Report([&] { OnKey(key); }); }
void WindowEvents::Resized(TSize client) noexcept { Report([&] { OnResized(client); }); }
void WindowEvents::ContextClicked(TPoint at) noexcept { Report([&] { OnContextClicked(at); }); }
void WindowEvents::MenuChosen(int index) noexcept { Report([&] { OnMenuChosen(index); }); }
void WindowEvents::SavePathChosen(std::string_view path) noexcept { Report([&] { OnSavePathChosen(path); }); }

void ButtonEvents::Clicked() noexcept { Report([&] { OnClicked(); }); }
void ButtonEvents::KeyPressed(const KeyEvent& key) noexcept { Report([&] { OnKey(key); }); }
void ButtonEvents::FocusGained() noexcept { Report([&] { OnFocusGained(); }); }

void TimerEvents::Tick() noexcept { Report([&] { OnTick(); }); }

}  // namespace native
