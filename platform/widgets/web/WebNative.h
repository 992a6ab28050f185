#pragma once
// The browser backend's native objects: the page's window (a canvas with HTML buttons over it)
// and its timer, each standing for what Page.js made in the page.
#include <deque>
#include <functional>
#include <vector>

#include "platform/widgets/Native.h"
#include "platform/widgets/Region.h"

namespace web {

// The tasks the core posted, each run from a microtask the page queues for it.
class WebTasks {
 public:
  void Post(std::function<void()> task);
  void RunNext();

 private:
  std::deque<std::function<void()>> tasks_;
};

class WebWindow final : public native::NativeWindow {
 public:
  WebWindow(native::WindowEvents& events, int scale);
  ~WebWindow() override;

  std::unique_ptr<native::NativeButton> MakeButton(native::ButtonEvents& events) override;
  void SetCaption(std::string_view utf8) override;
  void SetIcon(const native::IconPixels& icon) override;
  void SetFrame(const native::Frame&) override {}  // a page has no frame around its window
  void SetClientSize(TSize client) override;
  void Move(TPoint) override {}  // the page places its window
  native::FrameExtents Extents() override { return {}; }
  void Show() override;
  void Hide() override;
  void Update(const TRect& area) override;
  void Present(const TRect& area, const TColor* pixels, int stride) override;
  void SetDrawnTexts(const native::DrawnTexts& texts) override;
  // A page's window is part of the page: Tab goes on to what follows it.
  bool PassFocusOn(bool forward) override;
  void OfferCommand(std::string_view utf8, native::Key key) override;
  void PopupMenu(std::span<const native::MenuItem> items, TPoint at) override;
  void Save(const native::SaveOffer& offer) override;

  // The page's paint, which Update (or Show) asked for.
  void PaintDue();
  native::WindowEvents& Events() { return events_; }

 private:
  void Resize();
  // The page puts the areas presented since it last did.
  void PutPresented();

  native::WindowEvents& events_;
  TSize client_;
  int scale_ = 1;
  TRegion due_;
  // The areas presented in the running paint, in an ImageData's byte order, one after the
  // other, each row after row; `areas_` holds the left, top, width and height of each.
  std::vector<std::uint32_t> rgba_;
  std::size_t presented_ = 0;  // the words of rgba_ that they take
  std::vector<int> areas_;
};

class WebButton final : public native::NativeButton {
 public:
  WebButton(WebWindow& window, native::ButtonEvents& events);
  ~WebButton() override;

  void Place(const TRect& bounds) override;
  void SetVisible(bool visible) override;
  void SetCaption(std::string_view utf8) override;
  void SetFont(const TFont& font) override;
  void SetFocus() override;

  native::ButtonEvents& Events() { return events_; }

 private:
  native::ButtonEvents& events_;
};

class WebTimer final : public native::NativeTimer {
 public:
  explicit WebTimer(native::TimerEvents& events) : events_(events) {}
  ~WebTimer() override { Stop(); }

  bool Start(int intervalMs) override;
  void Stop() override;

  native::TimerEvents& Events() { return events_; }

 private:
  native::TimerEvents& events_;
  int interval_ = 0;  // the page's setInterval, 0 while stopped
};

}  // namespace web
