/*
 * Plays the desktop in memory: windows, buttons and timers record what the core tells them, and
 * the test's calls are turned into the events a user or system would cause. The objects enter
 * themselves in the lists of their window or backend when made and leave them when destroyed, so
 * those lists hold plain pointers and own nothing. Time passes in two ways: Run goes round by
 * round without a clock, while Advance moves Now from one due tick to the next. Both deliver the
 * pending paints through DeliverUpdates.
 */
#include "platform/widgets/headless/Headless.h"

#include <algorithm>
#include <stdexcept>

#include "platform/widgets/DefaultColours.h"

namespace headless {

namespace {
constexpr native::Clause kMeets[] = {
    native::Clause::PostRunsAfterTheReport, native::Clause::UpdateIsOnePaint, native::Clause::PresentShows,
    native::Clause::TimerTicks, native::Clause::StopDropsQueuedTicks, native::Clause::QuitEndsRun,
    native::Clause::ScreenAreas, native::Clause::ButtonsReport,
};
}  // namespace

HeadlessButton::HeadlessButton(HeadlessWindow& window, native::ButtonEvents& events)
    : window_(window), events_(events) {
  window_.Buttons.push_back(this);
}

// Uses the window and, through it, the backend, so a button must be destroyed before both.
HeadlessButton::~HeadlessButton() {
  window_.backend_.Destroyed.push_back("button " + Caption);
  std::erase(window_.Buttons, this);
  if (window_.FocusedButton == this) window_.FocusedButton = nullptr;
}

// Focus set by the program raises no FocusGained; a Click that moves the focus does, ahead of
// Clicked.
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
  std::uint64_t& now = window_.backend_.KeyTime;
  // KeyTime is shared by the backend's buttons: from 0, the first tap is down at 100 and up at
  // 200, and the next goes down at 300 on whichever button.
  events_.KeyPressed({.Which = key, .Down = true, .Shift = shift, .Time = now += 100});
  events_.KeyPressed({.Which = key, .Down = false, .Shift = shift, .Time = now += 100});
}

HeadlessWindow::HeadlessWindow(HeadlessBackend& backend, native::WindowEvents& events, int scale)
    : Scale(scale), backend_(backend), events_(events) {
  backend_.Windows.push_back(this);
}

HeadlessWindow::~HeadlessWindow() {
  // The suffix lets a test see from Destroyed that a window went while buttons were still
  // registered with it.
  backend_.Destroyed.push_back("window " + Caption + (Buttons.empty() ? "" : " before its buttons"));
  std::erase(backend_.Windows, this);
}

std::unique_ptr<native::NativeButton> HeadlessWindow::MakeButton(native::ButtonEvents& events) {
  return std::make_unique<HeadlessButton>(*this, events);
}

void HeadlessWindow::SetClientSize(TSize client) {
  Client = client;
  // Held in device pixels: a 300 x 200 client area at scale 2 needs a 600 x 400 bitmap.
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

// The area is in layout pixels, while the pixels and the stride are in device pixels, and the
// first pixel given is the area's own corner. At scale 2 an area with Top 10 and height 5 fills
// rows 20 to 29. Nothing is clipped here, so the area must lie inside the client area.
void HeadlessWindow::Present(const TRect& area, const TColor* pixels, int stride) {
  PresentedAreas.push_back(area);
  const int width = area.Width() * Scale;
  for (int row = 0; row < area.Height() * Scale; ++row)
    std::copy_n(pixels + std::ptrdiff_t{row} * stride, width,
                Presented.MutableScanLine(area.Top * Scale + row) + area.Left * Scale);
}

void HeadlessWindow::PopupMenu(std::span<const native::MenuItem> items, TPoint at) {
  Menu.assign(items.begin(), items.end());
  MenuAt = at;
}

void HeadlessWindow::Save(const native::SaveOffer& offer) {
  OfferedBytes.assign(offer.Bytes.begin(), offer.Bytes.end());
  Offer = offer;
  // Points the kept offer at the window's own copy, so that it can still be read after the
  // caller's bytes are gone.
  Offer.Bytes = OfferedBytes;
}

void HeadlessWindow::Press(native::Key key, bool shift, bool ctrl) {
  events_.KeyPressed({.Which = key, .Down = true, .Shift = shift, .Ctrl = ctrl});
  events_.KeyPressed({.Which = key, .Down = false, .Shift = shift, .Ctrl = ctrl});
}

void HeadlessWindow::Choose(int index) {
  if (Menu.empty()) throw std::logic_error("no menu is open");
  // Closed before the report, so that a menu opened by the handler is not wiped afterwards. SaveAs
  // clears its offer first for the same reason.
  Menu.clear();
  events_.MenuChosen(index);
}

void HeadlessWindow::SaveAs(std::string_view path) {
  if (Offer.Kind.empty()) throw std::logic_error("no save dialog is open");
  Offer = {};
  events_.SavePathChosen(path);
}

void HeadlessWindow::Paint(const TRect& area) { events_.Paint(area); }

void HeadlessWindow::DeliverUpdates() {
  // Taken and cleared before painting: an Update made during a paint then stays in due_ for the
  // next round instead of being lost.
  const std::vector<TRect> due = due_.Rects();
  due_.Clear();
  for (const TRect& area : due) Paint(area);
}

HeadlessTimer::HeadlessTimer(HeadlessBackend& backend, native::TimerEvents& events)
    : backend_(backend), events_(events) {
  backend_.Timers.push_back(this);
}

HeadlessTimer::~HeadlessTimer() { std::erase(backend_.Timers, this); }

bool HeadlessTimer::Start(int intervalMs) {
  // Counts refused starts too. A refusal leaves Interval and Due as they were, which does no harm
  // while Running is false.
  ++Starts;
  Running = !backend_.RefuseTimers;
  if (Running) {
    Interval = intervalMs;
    Due = backend_.Now + static_cast<std::uint64_t>(intervalMs);
  }
  return Running;
}

void HeadlessTimer::Fire() {
  if (Running) events_.Tick();
}

std::span<const native::Clause> HeadlessBackend::Meets() const { return kMeets; }

std::unique_ptr<native::NativeWindow> HeadlessBackend::MakeWindow(native::WindowEvents& events) {
  return std::make_unique<HeadlessWindow>(*this, events, Scale);
}

std::unique_ptr<native::NativeTimer> HeadlessBackend::MakeTimer(native::TimerEvents& events) {
  return std::make_unique<HeadlessTimer>(*this, events);
}

TColor HeadlessBackend::SystemColor(native::SystemColour role) { return DefaultSystemColor(role); }

void HeadlessBackend::ShowError(std::string_view title, std::string_view message) {
  Errors.push_back(std::string(title) + " | " + std::string(message));
}

void HeadlessBackend::ShowMessage(std::string_view title, std::string_view message) {
  Messages.push_back(std::string(title) + " | " + std::string(message));
}

// Picks the earliest due timer afresh after each tick, since a handler may start, stop or free
// timers. With intervals of 30 and 50 started at 0, Advance(100) ticks at 30, 50, 60, 90 and 100,
// the end included. An interval of 0 is passed over because its Due would never move on.
void HeadlessBackend::Advance(std::uint64_t ms) {
  const std::uint64_t end = Now + ms;
  for (;;) {
    HeadlessTimer* next = nullptr;
    for (HeadlessTimer* timer : Timers)
      if (timer->Running && timer->Interval > 0 && timer->Due <= end && (!next || timer->Due < next->Due)) next = timer;
    if (!next) break;
    Now = next->Due;
    // Moved on before the tick, because the handler may restart the timer, which sets a new Due,
    // or free it, after which next must not be touched.
    next->Due += static_cast<std::uint64_t>(next->Interval);
    next->Fire();
    DeliverUpdates();
  }
  Now = end;
}

void HeadlessBackend::DeliverUpdates() {
  const std::size_t before = tasks_.size();
  // A paint may ask for another; the windows settle within a few rounds.
  for (int round = 0; round < 8; ++round) {
    // A copy, since a paint that opens a window adds to Windows during the loop.
    const std::vector<HeadlessWindow*> windows = Windows;
    for (HeadlessWindow* window : windows) window->DeliverUpdates();
    if (std::none_of(Windows.begin(), Windows.end(), [](const HeadlessWindow* w) { return w->UpdatesDue(); }))
      break;
  }
  // What the paints posted comes right after them; tasks posted before wait their turn.
  std::deque<std::function<void()>> posted(tasks_.begin() + static_cast<std::ptrdiff_t>(std::min(before, tasks_.size())),
                                           tasks_.end());
  // Cut from the queue before they run, so that Run does not repeat them. With two tasks waiting
  // and one posted by a paint, the third runs now and two stay. The minimum covers a queue that
  // became shorter during the paints.
  tasks_.resize(std::min(before, tasks_.size()));
  for (const std::function<void()>& task : posted) task();
}

void HeadlessBackend::RunTask() {
  // Moved out and popped first, so that the task can post others or enter the loop again without
  // meeting itself. The queue must not be empty.
  const std::function<void()> task = std::move(tasks_.front());
  tasks_.pop_front();
  task();
}

std::optional<int> HeadlessBackend::Run() {
  // A Quit from before this call is forgotten; one made during the loop ends it before any further
  // task or tick.
  quit_ = false;
  while (!quit_) {
    DeliverUpdates();
    const bool tasked = !tasks_.empty();
    if (tasked) RunTask();
    if (quit_) break;
    bool ticked = false;
    // A tick may free a timer; only those still there fire.
    const std::vector<HeadlessTimer*> timers = Timers;
    for (HeadlessTimer* timer : timers)
      if (std::find(Timers.begin(), Timers.end(), timer) != Timers.end() && timer->Running && !quit_) {
        // Fires whatever the interval and leaves Now and Due unchanged.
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

std::unique_ptr<native::Backend> MakeBackend(std::string_view programName) {
  return std::make_unique<HeadlessBackend>(programName);
}

}  // namespace headless

void headless::WriteAnswer(std::string_view text, bool refusal) { native::WriteToStandardStream(text, refusal); }

std::unique_ptr<native::Backend> native::MakeOffscreenBackend(std::string_view programName) {
  return headless::MakeBackend(programName);
}
