// The browser backend: the page's screen and colours, the error box and the loop, which in a
// page is the browser's own.
#include <emscripten/emscripten.h>

#include "platform/graphics/Fonts.h"
#include "platform/widgets/web/Page.h"
#include "platform/widgets/web/WebNative.h"

namespace {

class WebBackend final : public native::Backend {
 public:
  // Regular first, then italic (Fonts.h), so that the buttons show the surfaces' own faces.
  WebBackend() {
    int italic = 0;
    for (const EmbeddedFile& file : EmbeddedFonts())
      um_page_register_font(file.Bytes.data(), static_cast<int>(file.Bytes.size()), italic++);
  }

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

  // The Linux desktop's colours (Qt's default palette), so that both editions show the same.
  TColor SystemColor(native::SystemColour role) override {
    static constexpr TColor kColours[] = {RGBColor(239, 239, 239), RGBColor(0, 0, 0),
                                          RGBColor(118, 118, 118)};
    return kColours[static_cast<int>(role)];
  }

  std::string ProgramPath() override { return "uniform-motion"; }
  // Every tab runs a copy of its own, as every page does.
  bool ClaimSingleInstance() override { return true; }

  void ShowError(std::string_view title, std::string_view message) override {
    um_page_show_error(title.data(), static_cast<int>(title.size()), message.data(),
                       static_cast<int>(message.size()));
  }

  // The page's events drive the program from here on; main's frame is given up, the runtime
  // stays.
  int Run() override { emscripten_exit_with_live_runtime(); }
  void Quit(int code) override { um_page_quit(code); }

 private:
  int scale_ = 1;

  static TRect Screen(int first) {
    int area[8] = {};
    um_page_screen(area);
    return Bounds(area[first], area[first + 1], area[first + 2], area[first + 3]);
  }
};

}  // namespace

std::unique_ptr<native::Backend> native::MakeBackend() { return std::make_unique<WebBackend>(); }
