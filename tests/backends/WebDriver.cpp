// The browser backend in a page of its own (tests/backends/CMakeLists.txt), run in Chromium by
// contract.test.mjs. The page's loop is the browser's: the backend's Run hands it back at once,
// so the suite's loop here hands the browser its turn (emscripten_sleep, over Asyncify) until
// the test quits, and the page's own Quit, which ends the program's page, is not called.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <optional>

#include "platform/widgets/web/WebBackend.h"
#include "tests/backends/Driver.h"

// What only the page can look at or touch.
EM_JS(int, um_contract_shown_at, (int x, int y), {
  // The suite makes one window at a time: the page's newest canvas is its.
  const canvases = document.querySelectorAll('.um-window canvas');
  const pixel = canvases[canvases.length - 1].getContext('2d').getImageData(x, y, 1, 1).data;
  return (pixel[0] << 16) | (pixel[1] << 8) | pixel[2];
});
EM_JS(void, um_contract_press_space, (), {
  // Space on the page's newest shown button, as the browser sends it to the focused element;
  // an event made by a script has no default action, so the browser's own (a click once
  // Space is released) is taken here unless the page prevented it.
  const buttons = document.querySelectorAll('.um-button:not([hidden])');
  const button = buttons[buttons.length - 1];
  button.focus();
  let prevented = false;
  for (const type of ['keydown', 'keyup']) {
    const event = new KeyboardEvent(type, {key: ' ', code: 'Space', bubbles: true, cancelable: true});
    prevented = !button.dispatchEvent(event) || prevented;
  }
  if (!prevented) button.click();
});
EM_JS(void, um_contract_done, (int failed), { window.umContract = failed; });

namespace driver {

namespace {

class PageLoop final : public native::Backend {
 public:
  explicit PageLoop(std::unique_ptr<native::Backend> page) : page_(std::move(page)) {}

  std::span<const native::Clause> Meets() const override { return page_->Meets(); }
  std::unique_ptr<native::NativeWindow> MakeWindow(native::WindowEvents& events) override {
    return page_->MakeWindow(events);
  }
  std::unique_ptr<native::NativeTimer> MakeTimer(native::TimerEvents& events) override {
    return page_->MakeTimer(events);
  }
  TRect ScreenArea() override { return page_->ScreenArea(); }
  TRect AvailableArea() override { return page_->AvailableArea(); }
  double DesktopScale() override { return page_->DesktopScale(); }
  void SetScale(int scale) override { page_->SetScale(scale); }
  TColor SystemColor(native::SystemColour role) override { return page_->SystemColor(role); }
  std::string ProgramPath() override { return page_->ProgramPath(); }
  bool ClaimSingleInstance(std::string_view name) override { return page_->ClaimSingleInstance(name); }
  void ShowError(std::string_view title, std::string_view message) override { page_->ShowError(title, message); }
  void ShowMessage(std::string_view title, std::string_view message) override { page_->ShowMessage(title, message); }
  void Post(std::function<void()> task) override { page_->Post(std::move(task)); }

  std::optional<int> Run() override {
    if (const std::optional<int> code = page_->Run()) return code;
    quit_.reset();
    while (!quit_) emscripten_sleep(1);
    return quit_;
  }
  void Quit(int code) override { quit_ = code; }

 private:
  std::unique_ptr<native::Backend> page_;
  std::optional<int> quit_;
};

}  // namespace

native::Backend& Backend() {
  static native::Backend* const backend = [] {
    auto made = std::make_unique<PageLoop>(web::MakeBackend("backends-tests"));
    made->SetScale(1);
    return made.release();
  }();
  return *backend;
}

TColor ShownAt(native::NativeWindow&, int x, int y) {
  const int shown = um_contract_shown_at(x, y);
  return RGBColor(static_cast<std::uint8_t>(shown >> 16), static_cast<std::uint8_t>(shown >> 8),
                  static_cast<std::uint8_t>(shown));
}

void PressSpace(native::NativeButton&) { um_contract_press_space(); }

}  // namespace driver

// The page reads the outcome from window.umContract once every test has run.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int failed = RUN_ALL_TESTS();
  um_contract_done(failed);
  return failed;
}
