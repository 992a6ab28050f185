// The browser backend: the page's screen and colours, the error box and the loop, which in a
// page is the browser's own.
#include "platform/widgets/web/WebBackend.h"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/graphics/Fonts.h"
#include "platform/widgets/DefaultColours.h"
#include "platform/widgets/WholeScale.h"
#include "platform/widgets/web/Page.h"
#include "platform/widgets/web/WebNative.h"

namespace web {

void WebTasks::Post(std::function<void()> task) {
  tasks_.push_back(std::move(task));
  um_page_post(this);
}

void WebTasks::RunNext() {
  if (tasks_.empty()) return;
  const std::function<void()> task = std::move(tasks_.front());
  tasks_.pop_front();
  task();
}

namespace {

constexpr native::Clause kMeets[] = {
    native::Clause::PostRunsAfterTheReport, native::Clause::UpdateIsOnePaint, native::Clause::PresentShows,
    native::Clause::TimerTicks, native::Clause::StopDropsQueuedTicks, native::Clause::ScreenAreas,
    native::Clause::ButtonsReport,
};

// The keys the core gives a meaning to, by the page's name for them (KeyboardEvent.key).
struct PageKey {
  const char* Name;
  native::Key Which;
};
constexpr PageKey kPageKeys[] = {
    {"Tab", native::Key::Tab}, {" ", native::Key::Space}, {"Enter", native::Key::Enter}, {"Escape", native::Key::Escape}};
// The lesson's keys by their place, whatever the layout types there.
constexpr PageKey kPageCodes[] = {
    {"ArrowLeft", native::Key::Left}, {"ArrowRight", native::Key::Right}, {"Home", native::Key::Home},
    {"F1", native::Key::F1},          {"F10", native::Key::F10},          {"ContextMenu", native::Key::Menu},
    {"KeyS", native::Key::S},         {"KeyG", native::Key::G},           {"KeyT", native::Key::T}};

class WebBackend final : public native::Backend {
 public:
  // Regular first, then italic (Fonts.h), so that the buttons show the surfaces' own faces.
  explicit WebBackend(std::string_view programName) : programName_(programName) {
    int italic = 0;
    for (const EmbeddedFile& file : EmbeddedFonts())
      um_page_register_font(file.Bytes.data(), static_cast<int>(file.Bytes.size()), italic++);
    for (const PageKey& key : kPageKeys) um_page_define_key(key.Name, static_cast<int>(key.Which));
    for (const PageKey& key : kPageCodes) um_page_define_code(key.Name, static_cast<int>(key.Which));
  }

  std::span<const native::Clause> Meets() const override { return kMeets; }

  std::unique_ptr<native::NativeWindow> MakeWindow(native::WindowEvents& events) override {
    return std::make_unique<web::WebWindow>(events, scale_);
  }
  std::unique_ptr<native::NativeTimer> MakeTimer(native::TimerEvents& events) override {
    return std::make_unique<web::WebTimer>(events);
  }

  TRect ScreenArea() override { return Screen(0); }
  // The page's viewport: what the browser leaves the page of the screen.
  TRect AvailableArea() override { return Screen(4); }
  double DesktopScale() override { return um_page_device_pixel_ratio(); }
  void SetScale(int scale) override { scale_ = scale; }

  // The Linux desktop's colours, so that both editions show the same.
  TColor SystemColor(native::SystemColour role) override { return DefaultSystemColor(role); }

  std::string ProgramPath() override { return programName_; }
  // Every tab runs a copy of its own, as every page does.
  bool ClaimSingleInstance(std::string_view) override { return true; }

  void ShowError(std::string_view title, std::string_view message) override {
    um_page_show_error(title.data(), static_cast<int>(title.size()), message.data(),
                       static_cast<int>(message.size()));
  }
  void ShowMessage(std::string_view title, std::string_view message) override {
    um_page_show_message(title.data(), static_cast<int>(title.size()), message.data(),
                         static_cast<int>(message.size()));
  }

  void Post(std::function<void()> task) override { tasks_.Post(std::move(task)); }

  // The page's events drive the program from here on; main returns and the runtime stays.
  std::optional<int> Run() override { return std::nullopt; }
  void Quit(int code) override { um_page_quit(code); }

 private:
  std::string programName_;
  int scale_ = 1;
  WebTasks tasks_;

  static TRect Screen(int first) {
    int area[8] = {};
    um_page_screen(area);
    return Bounds(area[first], area[first + 1], area[first + 2], area[first + 3]);
  }
};

}  // namespace

std::unique_ptr<native::Backend> MakeBackend(std::string_view programName) {
  return std::make_unique<WebBackend>(programName);
}

void WriteAnswer(std::string_view text, bool refusal) { native::WriteToStandardStream(text, refusal); }

}  // namespace web

// The page asks, whenever its viewport or its device pixel ratio changes, at how many device
// pixels for each of its own a window of `width` x `height` is to be shown in a room of
// `roomWidth` x `roomHeight` device pixels: the desktop's whole factor where the window fits
// at 1x, and the desktop's factor below 1 where it does not (the browser shrinks it smoothly).
extern "C" EMSCRIPTEN_KEEPALIVE double um_display_factor(double ratio, int roomWidth, int roomHeight, int width,
                                                         int height) {
  const double shrunk = ShrinkToFit({roomWidth, roomHeight}, {width, height});
  return shrunk < 1 ? shrunk : WholeScale(ratio, {roomWidth, roomHeight}, {width, height});
}
