#pragma once
// The backend with no display at all. The widget and app tests drive it: they deliver paints,
// press buttons, send keys, fire timers, run the loop's work and read the pixels presented.
//
// Clauses of Native.h it meets (Backend::Meets):
//   [x] PostRunsAfterTheReport   Run's rounds take one posted task each, in order
//   [x] UpdateIsOnePaint         requests gather in a region until the loop's next round
//   [x] PresentShows             the pixels land in Presented
//   [x] TimerTicks               every running timer ticks once per round (no clock: no waits)
//   [x] StopDropsQueuedTicks
//   [x] QuitEndsRun
//   [x] ScreenAreas              a fixed 1280x1024 screen
//   [x] ButtonsReport            the tests click and press; there is nothing native to act
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/widgets/Native.h"
#include "platform/widgets/Region.h"

namespace headless {

class HeadlessBackend;
class HeadlessWindow;

class HeadlessButton final : public native::NativeButton {
 public:
  HeadlessButton(HeadlessWindow& window, native::ButtonEvents& events);
  ~HeadlessButton() override;

  void Place(const TRect& bounds) override { Bounds = bounds; }
  void SetVisible(bool visible) override { Visible = visible; }
  void SetCaption(std::string_view utf8) override { Caption = utf8; }
  void SetFont(const TFont& font) override { Font = font; }
  void SetFocus() override;

  // What the user does to it: a mouse click (which takes the focus first, as a press does),
  // and a key pressed and let go while it holds the focus, with the desktop's times.
  void Click();
  void Press(native::Key key, bool shift = false);
  void Send(const native::KeyEvent& key) { events_.KeyPressed(key); }

  TRect Bounds;
  bool Visible = false;
  std::string Caption;
  TFont Font;

  bool Focused() const;

 private:
  HeadlessWindow& window_;
  native::ButtonEvents& events_;
};

class HeadlessWindow final : public native::NativeWindow {
 public:
  HeadlessWindow(HeadlessBackend& backend, native::WindowEvents& events, int scale);
  ~HeadlessWindow() override;

  std::unique_ptr<native::NativeButton> MakeButton(native::ButtonEvents& events) override;
  void SetCaption(std::string_view utf8) override { Caption = utf8; }
  void SetIcon(const native::IconPixels& icon) override { IconSize = {icon.Width, icon.Height}; }
  void SetFrame(const native::Frame& frame) override { Frame = frame; }
  void SetClientSize(TSize client) override;
  void Move(TPoint clientTopLeft) override { Position = clientTopLeft; }
  native::FrameExtents Extents() override { return DesktopFrame; }
  void Show() override;
  void Hide() override { Shown = false; }
  void Update(const TRect& area) override { due_.Add(area); }
  void Present(const TRect& area, const TColor* pixels, int stride) override;
  void SetDrawnTexts(const native::DrawnTexts& texts) override;
  // With PassesFocusOn, as a page's window among the host page's links: the focus leaves.
  bool PassFocusOn(bool forward) override {
    if (!PassesFocusOn) return false;
    FocusPassedOn.push_back(forward);
    FocusedButton = nullptr;
    return true;
  }
  void PopupMenu(std::span<const native::MenuItem> items, TPoint at) override;
  void Save(const native::SaveOffer& offer) override;

  // The desktop asks for `area` (an expose).
  void Paint(const TRect& area);
  // The paints that Update asked for, delivered as the loop delivers them.
  void DeliverUpdates();
  bool UpdatesDue() const { return !due_.IsEmpty(); }
  void RequestClose() { events_.CloseRequested(); }
  void Send(const native::KeyEvent& key) { events_.KeyPressed(key); }
  // A key pressed and let go while the window itself has the focus.
  void Press(native::Key key, bool shift = false, bool ctrl = false);
  // A right click on the client area.
  void RightClick(TPoint at) { events_.ContextClicked(at); }
  // The user picks an item of the open menu, which closes.
  void Choose(int index);
  // The user names a path in the open save dialog, which closes.
  void SaveAs(std::string_view path);
  // The layout pixel (x, y) as shown: the top-left device pixel of its block.
  TColor ShownAt(int x, int y) const { return Presented.Pixel(x * Scale, y * Scale); }

  std::string Caption;
  native::Frame Frame;
  TSize Client;
  const int Scale;  // the backend's, when the window was made
  TPoint Position;  // of the client area
  native::FrameExtents DesktopFrame;  // what the desktop says its frame will be
  bool Shown = false;
  int Shows = 0;
  TSize IconSize;
  TBitmap Presented;  // at the scale
  std::vector<HeadlessButton*> Buttons;
  HeadlessButton* FocusedButton = nullptr;
  std::vector<TRect> PresentedAreas;  // every area presented, in order
  // What a screen reader would read, as last told, and every scene told with Announce.
  std::vector<std::string> DrawnLabels;
  std::string Scene;
  int TextsTold = 0;
  std::vector<std::string> Announced;
  bool PassesFocusOn = false;
  std::vector<bool> FocusPassedOn;  // forward (true) or backward, each time the focus left
  std::vector<native::MenuItem> Menu;  // the open menu's items; empty when none is open
  TPoint MenuAt;
  // The open save dialog's offer, the bytes copied; Kind empty when none is open.
  native::SaveOffer Offer;
  std::vector<std::uint8_t> OfferedBytes;

 private:
  friend class HeadlessButton;
  HeadlessBackend& backend_;
  native::WindowEvents& events_;
  TRegion due_;
};

class HeadlessTimer final : public native::NativeTimer {
 public:
  HeadlessTimer(HeadlessBackend& backend, native::TimerEvents& events);
  ~HeadlessTimer() override;

  bool Start(int intervalMs) override;
  void Stop() override { Running = false; ++Stops; }

  // One interval has passed.
  void Fire();

  bool Running = false;
  int Interval = 0;
  std::uint64_t Due = 0;  // on the backend's clock, while it runs
  int Starts = 0;
  int Stops = 0;

 private:
  HeadlessBackend& backend_;
  native::TimerEvents& events_;
};

class HeadlessBackend final : public native::Backend {
 public:
  explicit HeadlessBackend(std::string_view programName = "uniform-motion") : programName_(programName) {}

  std::span<const native::Clause> Meets() const override;
  std::unique_ptr<native::NativeWindow> MakeWindow(native::WindowEvents& events) override;
  std::unique_ptr<native::NativeTimer> MakeTimer(native::TimerEvents& events) override;
  TRect ScreenArea() override { return Screen; }
  TRect AvailableArea() override { return Available; }
  double DesktopScale() override { return Desktop; }
  void SetScale(int scale) override { Scale = scale; }
  bool ClaimSingleInstance(std::string_view) override { return true; }
  TColor SystemColor(native::SystemColour role) override;
  std::string ProgramPath() override { return "/usr/bin/" + programName_; }
  void ShowError(std::string_view title, std::string_view message) override;
  // Work for the loop, in the order posted.
  void Post(std::function<void()> task) override { tasks_.push_back(std::move(task)); }
  void ShowMessage(std::string_view title, std::string_view message) override;
  // Runs the loop until Quit, round after round: the paints due, the next task posted, one
  // tick of every running timer. A loop with nothing left to do throws rather than wait.
  std::optional<int> Run() override;
  void Quit(int code) override;

  // The paints due in every window, and then the tasks those paints posted (an error box
  // that waited for the paint), as the loop would deliver them now.
  void DeliverUpdates();
  // The clock moves on by `ms` milliseconds: every running timer ticks each time one of its
  // intervals ends on the way, and the paints due are delivered after each tick.
  void Advance(std::uint64_t ms);
  std::uint64_t Now = 0;  // the backend's clock, in milliseconds

  TRect Screen{0, 0, 1280, 1024};
  TRect Available{0, 0, 1280, 1024};
  double Desktop = 1.0;
  int Scale = 1;  // what the core chose
  bool RefuseTimers = false;
  std::uint64_t KeyTime = 0;  // the desktop's time of the last key event that Press made
  std::vector<std::string> Errors;  // "title | message"
  std::vector<std::string> Messages;  // "title | message"
  std::vector<std::string> Destroyed;  // "button <caption>", "window <caption>", in order
  std::vector<HeadlessWindow*> Windows;
  std::vector<HeadlessTimer*> Timers;

 private:
  void RunTask();

  std::string programName_;
  std::deque<std::function<void()>> tasks_;
  bool quit_ = false;
  int code_ = 0;
};

std::unique_ptr<native::Backend> MakeBackend(std::string_view programName);
// The answer to the command line (native::WriteToStandardStream says where it goes).
void WriteAnswer(std::string_view text, bool refusal);


}  // namespace headless
