#include "platform/widgets/headless/Headless.h"

#include "platform/pictures/Decoders.h"

#include <algorithm>
#include <stdexcept>

#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Form.h"
#include "platform/widgets/Timer.h"

namespace headless {

HeadlessButton::HeadlessButton(HeadlessWindow& window, native::ButtonEvents& events)
    : window_(window), events_(events) {
  window_.Buttons.push_back(this);
}

HeadlessButton::~HeadlessButton() {
  Headless().Destroyed.push_back("button " + Caption);
  std::erase(window_.Buttons, this);
  if (window_.FocusedButton == this) window_.FocusedButton = nullptr;
}

void HeadlessButton::SetFocus() { window_.FocusedButton = this; }

bool HeadlessButton::Focused() const { return window_.FocusedButton == this; }

void HeadlessButton::Click() {
  if (!Focused()) {
    window_.FocusedButton = this;
    events_.FocusGained();
  }
  events_.Clicked();
}

void HeadlessButton::Press(native::Key key, bool shift) {
  // A tap as the desktop times it: 100 ms down, and 100 ms after the tap before.
  std::uint64_t& now = Headless().KeyTime;
  events_.KeyPressed({.Which = key, .Down = true, .Shift = shift, .Time = now += 100});
  events_.KeyPressed({.Which = key, .Down = false, .Shift = shift, .Time = now += 100});
}

HeadlessWindow::HeadlessWindow(native::WindowEvents& events) : Scale(Headless().Scale), events_(events) {
  Headless().Windows.push_back(this);
}

HeadlessWindow::~HeadlessWindow() {
  Headless().Destroyed.push_back("window " + Caption + (Buttons.empty() ? "" : " before its buttons"));
  std::erase(Headless().Windows, this);
}

std::unique_ptr<native::NativeButton> HeadlessWindow::MakeButton(native::ButtonEvents& events) {
  return std::make_unique<HeadlessButton>(*this, events);
}

void HeadlessWindow::SetIcon(std::span<const std::uint8_t> icoFile) {
  const DecodedIcon icon = DecodeIco("значок окна", icoFile);
  IconSize = {icon.Width, icon.Height};
}

void HeadlessWindow::SetClientSize(TSize client) {
  Client = client;
  Presented.SetSize(Client.Width * Scale, Client.Height * Scale);
}

void HeadlessWindow::Show() {
  Shown = true;
  ++Shows;
}

void HeadlessWindow::SetDrawnTexts(const native::DrawnTexts& texts) {
  DrawnLabels.assign(texts.Labels.begin(), texts.Labels.end());
  Scene = texts.Scene;
  ++TextsTold;
  if (texts.Announce) Announced.push_back(Scene);
}

void HeadlessWindow::Present(const TRect& area, const TColor* pixels, int stride) {
  if (!painting_) throw std::logic_error("Present outside a paint");
  PresentedAreas.push_back(area);
  const int width = area.Width() * Scale;
  for (int row = 0; row < area.Height() * Scale; ++row)
    std::copy_n(pixels + std::ptrdiff_t{row} * stride, width,
                Presented.MutableScanLine(area.Top * Scale + row) + area.Left * Scale);
}

void HeadlessWindow::Paint(const TRect& area) {
  painting_ = true;
  events_.Paint(area);
  painting_ = false;
}

void HeadlessWindow::DeliverUpdates() {
  const std::vector<TRect> due = due_.Rects();
  due_.Clear();
  for (const TRect& area : due) Paint(area);
}

HeadlessTimer::HeadlessTimer(native::TimerEvents& events) : events_(events) { Headless().Timers.push_back(this); }

HeadlessTimer::~HeadlessTimer() { std::erase(Headless().Timers, this); }

bool HeadlessTimer::Start(int intervalMs) {
  ++Starts;
  Running = !Headless().RefuseTimers;
  if (Running) Interval = intervalMs;
  return Running;
}

void HeadlessTimer::Fire() {
  if (Running) events_.Tick();
}

std::unique_ptr<native::NativeWindow> HeadlessBackend::MakeWindow(native::WindowEvents& events) {
  return std::make_unique<HeadlessWindow>(events);
}

std::unique_ptr<native::NativeTimer> HeadlessBackend::MakeTimer(native::TimerEvents& events) {
  return std::make_unique<HeadlessTimer>(events);
}

TColor HeadlessBackend::SystemColor(native::SystemColour role) {
  // Qt's default palette, so that the tests read the colours a desktop typically has.
  static constexpr TColor kColours[] = {RGBColor(239, 239, 239), RGBColor(0, 0, 0), RGBColor(118, 118, 118)};
  return kColours[static_cast<int>(role)];
}

void HeadlessBackend::ShowError(std::string_view title, std::string_view message) {
  Errors.push_back(std::string(title) + " | " + std::string(message));
}

void HeadlessBackend::DeliverUpdates() {
  // A paint may ask for another; the windows settle within a few rounds.
  for (int round = 0; round < 8; ++round) {
    const std::vector<HeadlessWindow*> windows = Windows;
    for (HeadlessWindow* window : windows) window->DeliverUpdates();
    if (std::none_of(Windows.begin(), Windows.end(), [](const HeadlessWindow* w) { return w->UpdatesDue(); }))
      return;
  }
}

int HeadlessBackend::Run() {
  quit_ = false;
  while (!quit_) {
    DeliverUpdates();
    const bool tasked = !tasks_.empty();
    if (tasked) {
      const std::function<void()> task = std::move(tasks_.front());
      tasks_.erase(tasks_.begin());
      task();
    }
    if (quit_) break;
    bool ticked = false;
    // A tick may free a timer; only those still there fire.
    const std::vector<HeadlessTimer*> timers = Timers;
    for (HeadlessTimer* timer : timers)
      if (std::find(Timers.begin(), Timers.end(), timer) != Timers.end() && timer->Running && !quit_) {
        timer->Fire();
        ticked = true;
      }
    if (!tasked && !ticked) throw std::logic_error("the loop has nothing left to do and would wait for ever");
  }
  return code_;
}

void HeadlessBackend::Quit(int code) {
  quit_ = true;
  code_ = code;
}

HeadlessBackend& Headless() { return static_cast<HeadlessBackend&>(Application->Native()); }

HeadlessWindow& WindowOf(const TForm& form) { return static_cast<HeadlessWindow&>(form.Window()); }

HeadlessButton& ButtonOf(const TButton& button) {
  if (!button.Native()) throw std::logic_error("the button is on no form");
  return static_cast<HeadlessButton&>(*button.Native());
}

HeadlessTimer& TimerOf(const TTimer& timer) {
  if (!timer.Native()) throw std::logic_error("the timer has never started");
  return static_cast<HeadlessTimer&>(*timer.Native());
}

}  // namespace headless

std::unique_ptr<native::Backend> native::MakeBackend() { return std::make_unique<headless::HeadlessBackend>(); }
