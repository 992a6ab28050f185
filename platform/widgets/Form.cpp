/*
 * Runs a window whose controls are drawn into a surface bitmap of layout size, shown as it is,
 * enlarged by a whole factor or averaged down to fit the screen. Invalidate gathers rectangles in
 * invalid_ and asks the window for an update; the backend's paint comes back through Events to
 * Paint, which redraws the parts due and presents the area asked for. The form also keeps the
 * focused control and the handlers waiting for a menu choice or a save path. The first show
 * settles scale and position, so both are unknown before it.
 */
#include "platform/widgets/Form.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/pictures/Decoders.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Keys.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/WholeScale.h"

// What the backend reports about the window, handed to the form.
class TForm::Events final : public native::WindowEvents {
 public:
  explicit Events(TForm& form) : form_(form) {}

 protected:
  void OnPaint(const TRect& area) override { form_.Paint(area); }
  void OnCloseRequested() override { form_.Close(); }
  void OnKey(const native::KeyEvent& key) override { form_.KeyPressed(key, nullptr); }
  void OnResized(TSize client) override { form_.Resized(client); }
  void OnContextClicked(TPoint at) override { form_.ContextPopup(at); }
  void OnMenuChosen(int index) override {
    // Taken first: what the item does may open another menu.
    const std::function<void(int)> chosen = std::exchange(form_.menuChosen_, nullptr);
    if (chosen) chosen(index);
  }
  void OnSavePathChosen(std::string_view path) override {
    const std::function<void(const std::string&)> write = std::exchange(form_.write_, nullptr);
    if (write) write(std::string(path));
  }

 private:
  TForm& form_;
};

namespace {

// The forms whose description is due to be told.
std::vector<TForm*> describing;

}  // namespace

namespace {

// Restores a flag on leaving a scope, however the scope is left.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), before_(std::exchange(flag, value)) {}
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;
  ~FlagScope() { flag_ = before_; }

 private:
  bool& flag_;
  bool before_;
};

// Listed lowest first. The cast relies on every child that is not a window control being a
// TGraphicControl.
std::vector<TGraphicControl*> ShownGraphics(const TWinControl& parent) {
  std::vector<TGraphicControl*> shown;
  for (TControl* control : parent.Controls())
    if (!control->AsWinControl() && control->Visible()) shown.push_back(static_cast<TGraphicControl*>(control));
  return shown;
}

void PaintGraphic(TCanvas& canvas, TGraphicControl& graphic, const TRect& place, const TRect& area) {
  const TRect clip = Intersect(area, place);
  if (clip.IsEmpty()) return;
  canvas.SetClipRect(clip);
  // The control gets its full corner even when the clip cuts it off. What it throws stops at the
  // guard, so the controls after it are still painted.
  Guarded([&] { graphic.Paint(canvas, {place.Left, place.Top}); });
}

// Four pixels as one value, so that a row is widened four pixels at a time with shuffles and
// wide stores (the compiler's own loop would write one or two pixels a step).
using Four = TColor __attribute__((vector_size(16)));

Four Load(const TColor* from) {
  Four four;
  // Copied with memcpy because a row's address need not be aligned to 16 bytes.
  std::memcpy(&four, from, sizeof four);
  return four;
}

void Store(TColor* to, Four four) { std::memcpy(to, &four, sizeof four); }

// One row of surface pixels, each `scale` times over.
void WidenRow(TColor* __restrict to, const TColor* __restrict from, int count, int scale) {
  // With 6 pixels at scale 2, one wide step turns four into eight and the last loop does the other
  // two. At scales other than 2 and 3 the last loop does the whole row.
  int x = 0;
  if (scale == 2)
    for (; x + 4 <= count; x += 4, to += 8) {
      const Four four = Load(from + x);
      Store(to, __builtin_shufflevector(four, four, 0, 0, 1, 1));
      Store(to + 4, __builtin_shufflevector(four, four, 2, 2, 3, 3));
    }
  else if (scale == 3)
    for (; x + 4 <= count; x += 4, to += 12) {
      const Four four = Load(from + x);
      // Pixels a b c d become aaab, bbcc, cddd.
      Store(to, __builtin_shufflevector(four, four, 0, 0, 0, 1));
      Store(to + 4, __builtin_shufflevector(four, four, 1, 1, 2, 2));
      Store(to + 8, __builtin_shufflevector(four, four, 2, 3, 3, 3));
    }
  for (; x < count; ++x, to += scale) std::fill_n(to, scale, from[x]);
}

// Each surface pixel of `area` becomes a scale x scale block of the device surface: a row is
// widened once and copied to the block's other rows.
void Enlarge(const TBitmap& surface, TBitmap& device, const TRect& area, int scale) {
  if (area.IsEmpty()) return;
  const TRect block = Scaled(area, scale);
  TColor* to = device.MutableArea(block);
  // Counted in pixels, with the rows of the device taken to follow each other without padding.
  const std::ptrdiff_t stride = device.Width();
  const int width = block.Width();
  for (int y = area.Top; y < area.Bottom; ++y) {
    WidenRow(to, surface.ScanLine(y) + area.Left, area.Width(), scale);
    for (int copy = 1; copy < scale; ++copy) std::copy_n(to, width, to + copy * stride);
    to += scale * stride;
  }
}

// Rounded outwards, where a quotient computed in floating point may fall a hair off a whole number.
int Floor(double value) { return static_cast<int>(std::floor(value + 1e-9)); }
// A quotient of 7.0000000001 gives 7 here, where a plain ceil would give 8.
int Ceil(double value) { return static_cast<int>(std::ceil(value - 1e-9)); }

// The surface pixels that one shown pixel stands for at a factor below 1: [first, last).
struct Span {
  int First;
  int Last;
};
// At factor 0.75 pixel 0 stands for [0, 2) and pixel 1 for [1, 3), so neighbours may share a
// surface pixel. With a limit of at least 1, the span is never empty and never passes the limit.
Span Footprint(int shown, double factor, int limit) {
  const int first = std::min(Floor(shown / factor), limit - 1);
  return {first, std::clamp(Ceil((shown + 1) / factor), first + 1, limit)};
}

// Each shown pixel of `area` becomes the average of the surface pixels it stands for, so that
// lines and letters thin out smoothly instead of dropping out.
void ShrinkOnto(const TBitmap& surface, TBitmap& shown, const TRect& area, double factor) {
  // The column spans are the same for every row, so they are worked out once.
  std::vector<Span> columns;
  columns.reserve(static_cast<std::size_t>(area.Width()));
  for (int x = area.Left; x < area.Right; ++x) columns.push_back(Footprint(x, factor, surface.Width()));
  for (int y = area.Top; y < area.Bottom; ++y) {
    const Span rows = Footprint(y, factor, surface.Height());
    TColor* to = shown.MutableScanLine(y) + area.Left;
    for (const Span& column : columns) {
      unsigned red = 0, green = 0, blue = 0;
      for (int sy = rows.First; sy < rows.Last; ++sy) {
        const TColor* from = surface.ScanLine(sy);
        for (int sx = column.First; sx < column.Last; ++sx) {
          red += (from[sx] >> 16) & 0xFF;
          green += (from[sx] >> 8) & 0xFF;
          blue += from[sx] & 0xFF;
        }
      }
      const unsigned count = static_cast<unsigned>((rows.Last - rows.First) * (column.Last - column.First));
      // Rounds to the nearest: a sum of 7 over 4 pixels gives (7 + 2) / 4 = 2. The count is at
      // least 1, since no footprint is empty.
      const auto mean = [count](unsigned sum) { return (sum + count / 2) / count; };
      *to++ = 0xFF000000u | mean(red) << 16 | mean(green) << 8 | mean(blue);
    }
  }
}

// The graphic controls under `parent` that draw themselves again at the device's resolution.
void PaintScaledGraphics(const TWinControl& parent, TCanvas& device, const TRect& area, int scale) {
  for (TControl* control : parent.Controls()) {
    if (!control->Visible()) continue;
    if (auto* windowed = control->AsWinControl()) {
      PaintScaledGraphics(*windowed, device, area, scale);
      continue;
    }
    const TRect place = control->FormRect();
    const TRect clip = Intersect(area, place);
    if (clip.IsEmpty()) continue;
    device.SetClipRect(Scaled(clip, scale));
    auto& graphic = static_cast<TGraphicControl&>(*control);
    // The corner is scaled with the clip: a control at (10, 4) is drawn at (20, 8) at scale 2.
    Guarded([&] { graphic.PaintScaled(device, {place.Left * scale, place.Top * scale}, scale); });
  }
}

}  // namespace

TPoint CentredPosition(TSize window, const TRect& screen) {
  // A window larger than the screen starts at the screen's left or top edge instead of beyond it.
  // A width of 800 on a screen of 1920 leaves 560 on the left.
  const auto half = [](int free) { return std::max(0, free / 2); };
  return {screen.Left + half(screen.Width() - window.Width),
          screen.Top + half(screen.Height() - window.Height)};
}

TPoint CentredClientPosition(TSize client, native::FrameExtents frame, const TRect& screen) {
  // The window is centred with its frame around it, and the result then steps inside the frame to
  // the client area's corner.
  const TPoint outer = CentredPosition(
      {client.Width + frame.Left + frame.Right, client.Height + frame.Top + frame.Bottom}, screen);
  return {outer.X + frame.Left, outer.Y + frame.Top};
}

TForm::TForm(TComponent* owner)
    : TWinControl(owner, false),
      events_(std::make_unique<Events>(*this)),
      window_(Application->Native().MakeWindow(*events_)),
      color_(SystemColor(TSystemColor::BtnFace)) {
  // Controls start out visible, so this runs VisibleChanged, which hides the window; window_ has
  // to exist by now.
  SetVisible(false);
  surface_.Canvas().Brush.Color = color_;
  // Drawing on the canvas outside a repaint only asks for an update and adds nothing to invalid_:
  // the next paint presents those pixels instead of drawing over them. During a repaint painting_
  // keeps this quiet.
  surface_.Canvas().OnChange = [this](const TRect&, const TRect& changed) {
    if (!painting_ && Visible() && !changed.IsEmpty()) window_->Update(Shown(changed));
  };
  ApplyFrame();
}

TForm::~TForm() {
  // A form still waiting in the list would leave TellDescriptions with a dangling pointer.
  std::erase(describing, this);
  // The controls go while the form is whole; natives of controls owned elsewhere go before
  // the window.
  DestroyComponents();
  DetachNatives();
  window_.reset();
}

void TForm::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  window_->SetCaption(caption_);
}

void TForm::SetColor(TColor color) {
  color_ = color;
  Canvas().Brush.Color = color_;
  Invalidate();
}

void TForm::SetFont(const TFont& font) {
  font_ = font;
  for (TWinControl* control : TabOrderList()) control->FontChanged();
  Invalidate();
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  ApplyFrame();
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  borderIcons_ = icons;
  ApplyFrame();
}

void TForm::SetAlphaBlend(bool blend) {
  alphaBlend_ = blend;
  ApplyFrame();
}

void TForm::SetAlphaBlendValue(int value) {
  alphaBlendValue_ = std::clamp(value, 0, 255);
  ApplyFrame();
}

void TForm::SetIcon(std::span<const std::uint8_t> icoFile) {
  const DecodedIcon icon = DecodeIco("значок окна", icoFile);
  window_->SetIcon({.Width = icon.Width, .Height = icon.Height, .Pixels = icon.Pixels});
}

// Sends the whole frame state each time any part of it changes. While blending is off the window
// gets full opacity, and alphaBlendValue_ waits until blending is turned on.
void TForm::ApplyFrame() {
  window_->SetFrame({.Sizeable = borderStyle_ == TFormBorderStyle::bsSizeable,
                     .SystemMenu = borderIcons_.SystemMenu,
                     .Minimize = borderIcons_.Minimize,
                     .Maximize = borderIcons_.Maximize,
                     .Opacity = alphaBlend_ ? alphaBlendValue_ : 255});
  window_->SetClientSize(ShownClientSize());
}

TSize TForm::ShownClientSize() const { return shrink_ < 1 ? ShrunkSize({Width(), Height()}, shrink_) : TSize{Width(), Height()}; }

TRect TForm::Shown(const TRect& layout) const {
  if (shrink_ >= 1) return layout;
  // Rounded outwards so that each window pixel that mixes in a changed layout pixel is covered: at
  // 0.75 the columns 1 to 3 become 0 to 3.
  return {Floor(layout.Left * shrink_), Floor(layout.Top * shrink_), Ceil(layout.Right * shrink_),
          Ceil(layout.Bottom * shrink_)};
}

TFont TForm::Shown(const TFont& font) const {
  TFont shown = font;
  // Never below one pixel. A pixel height of 13 at 0.75 comes to 9.75 and gives a Height of -10.
  if (shrink_ < 1) shown.Height = -std::max(1, static_cast<int>(std::lround(font.PixelHeight() * shrink_)));
  return shown;
}

// A fixed frame keeps its size whatever a window manager imposes (a fullscreen or maximise
// request it honours anyway): the size is asked for again.
void TForm::Resized(TSize client) {
  const TSize own = ShownClientSize();
  // The size the form itself asked for needs no answer. Converting it back from a shrunk window
  // could also round to another layout size.
  if (client == own) return;
  if (borderStyle_ == TFormBorderStyle::bsSingle) {
    window_->SetClientSize(own);
    return;
  }
  // A client width of 300 at 0.75 stands for a layout width of 400.
  const TSize layout = shrink_ < 1 ? TSize{static_cast<int>(std::lround(client.Width / shrink_)),
                                           static_cast<int>(std::lround(client.Height / shrink_))}
                                   : client;
  SetBounds(Left(), Top(), layout.Width, layout.Height);
}

void TForm::BoundsChanged(const TRect& old) {
  // Left and Top place the outer frame, while Move takes the client area's corner. With a frame of
  // 8 on the left, a Left of 552 moves the client area to 560.
  if (Left() != old.Left || Top() != old.Top) window_->Move({Left() + frame_.Left, Top() + frame_.Top});
  if (Width() == old.Width() && Height() == old.Height()) return;
  surface_.SetSize(Width(), Height());
  if (scale_ > 1) device_.SetSize(Width() * scale_, Height() * scale_);
  // device_ holds either the enlarged or the shrunk picture, never both: the form shrinks only at
  // scale 1.
  if (shrink_ < 1) device_.SetSize(ShownClientSize().Width, ShownClientSize().Height);
  window_->SetClientSize(ShownClientSize());
  Invalidate();
}

void TForm::VisibleChanged() {
  if (!Visible()) {
    window_->Hide();
    return;
  }
  // Run once, and before the window shows, so that it appears at its final size and place. A scale
  // chosen later does not reach a form that has been shown.
  if (!std::exchange(shown_, true)) FirstShow();
  Invalidate();
  window_->Show();
  FocusFirst();
}

void TForm::FirstShow() {
  scale_ = Application->Scale();
  // Earlier size changes found scale_ at 1 and left device_ alone, so it gets its size here.
  if (scale_ > 1) device_.SetSize(Width() * scale_, Height() * scale_);
  frame_ = window_->Extents();
  const TRect available = Application->Native().AvailableArea();
  const TSize frame{frame_.Left + frame_.Right, frame_.Top + frame_.Bottom};
  const TSize outer{Width() * scale_ + frame.Width, Height() * scale_ + frame.Height};
  const bool fits = outer.Width <= available.Width() && outer.Height <= available.Height();
  // A factor that was asked for is kept and only reported. Shrinking is left to a scale of 1 that
  // nobody asked for.
  if (!fits && Application->ScaleAskedFor())
    std::fprintf(stderr, "%s: the window (%dx%d) is larger than the screen's free area (%dx%d)\n",
                 Application->ProgramName().c_str(), outer.Width, outer.Height, available.Width(), available.Height());
  else if (!fits && scale_ == 1)
    ShrinkToScreen(available);
  if (position_ != TPosition::poScreenCenter) return;
  // A shrunk window stands in the free area, clear of the panels.
  const TSize shown = ShownClientSize();
  const TPoint client = CentredClientPosition({shown.Width * scale_, shown.Height * scale_}, frame_,
                                              shrink_ < 1 ? available : Application->Native().ScreenArea());
  // Taking the frame off gives the outer corner that Left and Top stand for; BoundsChanged adds it
  // again for Move.
  SetBounds(client.X - frame_.Left, client.Y - frame_.Top, Width(), Height());
}

void TForm::ShrinkToScreen(const TRect& available) {
  const TSize frame{frame_.Left + frame_.Right, frame_.Top + frame_.Bottom};
  shrink_ = ShrinkToFit({available.Width(), available.Height()}, {Width(), Height()}, frame);
  if (shrink_ >= 1) return;
  const TSize shown = ShownClientSize();
  std::fprintf(stderr, "%s: the window (%dx%d) is larger than the screen's free area (%dx%d); shown at %d %% (%dx%d)\n",
               Application->ProgramName().c_str(), Width() + frame.Width, Height() + frame.Height, available.Width(),
               available.Height(), static_cast<int>(shrink_ * 100), shown.Width + frame.Width,
               shown.Height + frame.Height);
  device_.SetSize(shown.Width, shown.Height);
  window_->SetClientSize(shown);
  // The native parts were placed and given fonts at layout size; both now have to follow shrink_.
  PlaceNatives();
  for (TWinControl* control : TabOrderList()) control->FontChanged();
}

void TForm::Show() {
  if (!Visible()) {
    SetVisible(true);
    return;
  }
  // SetVisible does nothing on a form that is visible already, so the window is asked directly.
  window_->Show();
  FocusFirst();
}

void TForm::FocusFirst() {
  // A form shown again keeps the focus it had.
  if (focused_) return;
  for (TWinControl* control : TabOrderList()) {
    if (control->TabStop() && control->Showing()) {
      FocusControl(*control);
      return;
    }
  }
}

void TForm::FocusControl(TWinControl& control) {
  // What keys_ remembers belongs to the control focused until now and must not carry over to
  // another.
  if (focused_ != &control) keys_.Forget();
  // Recorded before the native part takes the focus, so that a focus report coming back from it
  // finds this control already set.
  focused_ = &control;
  control.FocusNative();
}

void TForm::FocusNext(bool forward) {
  std::vector<TWinControl*> stops = TabOrderList();
  std::erase_if(stops, [](const TWinControl* c) { return !c->TabStop() || !c->Showing(); });
  if (stops.empty()) return;
  const auto at = std::find(stops.begin(), stops.end(), focused_);
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  // With nothing focused, forward starts at the first stop and backward at the last.
  std::ptrdiff_t next = forward ? 0 : count - 1;
  if (at != stops.end()) {
    const bool atEnd = at == (forward ? stops.end() - 1 : stops.begin());
    // At either end the window may hand the focus on beyond the form, which then has no focused
    // control. When it declines, the focus wraps round.
    if (atEnd && window_->PassFocusOn(forward)) {
      focused_ = nullptr;
      keys_.Forget();
      return;
    }
    // Going back adds count - 1 instead of taking 1 away, which keeps the value from going
    // negative: from stop 0 of 3, (0 + 2) % 3 is 2.
    next = ((at - stops.begin()) + (forward ? 1 : count - 1)) % count;
  }
  FocusControl(*stops[static_cast<std::size_t>(next)]);
}

void TForm::Forget(const TWinControl& control) {
  // Climbs from the focused control, so that hiding or removing a panel also drops the focus of a
  // button inside it.
  for (const TControl* c = focused_; c; c = c->Parent())
    if (c == &control) {
      focused_ = nullptr;
      return;
    }
}

void TForm::KeyPressed(const native::KeyEvent& key, TWinControl* on) {
  switch (keys_.ActionOf(key)) {
    case TKeyAction::FocusNext: FocusNext(true); break;
    case TKeyAction::FocusPrevious: FocusNext(false); break;
    case TKeyAction::Click:
      // Null when the window itself reported the key, and then no control is clicked.
      if (on) on->KeyClick();
      break;
    case TKeyAction::ContextMenu: {
      // A key has no place of its own, so the menu opens in the middle of the focused control, or
      // of the form when none is focused.
      const TRect place = focused_ ? focused_->FormRect() : surface_.BoundsRect();
      ContextPopup({(place.Left + place.Right) / 2, (place.Top + place.Bottom) / 2});
      break;
    }
    case TKeyAction::Shortcut:
      if (OnShortcut) OnShortcut(key);
      break;
    case TKeyAction::None: break;
  }
}

void TForm::ContextPopup(TPoint at) {
  if (OnContextPopup) OnContextPopup(at);
}

void TForm::PopupMenu(std::vector<native::MenuItem> items, TPoint at, std::function<void(int)> chosen) {
  const int count = static_cast<int>(items.size());
  // Only an index the menu had reaches the handler, whatever the backend reports.
  menuChosen_ = [count, chosen = std::move(chosen)](int index) {
    if (index >= 0 && index < count && chosen) chosen(index);
  };
  // Called after the handler is stored, so that a choice reported from inside this call finds it.
  // A new menu replaces the handler of one still open.
  window_->PopupMenu(items, at);
}

void TForm::Save(const native::SaveOffer& offer, std::function<void(const std::string&)> write) {
  write_ = std::move(write);
  window_->Save(offer);
}

TBitmap TForm::Snapshot() {
  // Parts settled here still reach the screen, since Paint presents all of the area asked for,
  // whether due or not.
  RepaintDue(surface_.BoundsRect());
  TBitmap picture(Width(), Height());
  // Buttons are drawn on a copy because the surface never holds them: their native parts lie over
  // it.
  for (int y = 0; y < Height(); ++y) std::copy_n(surface_.ScanLine(y), Width(), picture.MutableScanLine(y));
  TCanvas canvas(picture);
  canvas.Font = font_;
  canvas.Font.Color = SystemColor(TSystemColor::WindowText);
  // The lambda is handed to itself as `self`, as it cannot name itself to go down into nested
  // controls.
  const auto draw = [&](const TWinControl& parent, const auto& self) -> void {
    for (TControl* control : parent.Controls()) {
      if (!control->Showing()) continue;
      if (const auto* button = dynamic_cast<const TButton*>(control)) {
        const TRect place = button->FormRect();
        canvas.SetClipRect(place);
        canvas.Brush.Color = SystemColor(TSystemColor::WindowFrame);
        canvas.FillRect(place);
        canvas.Brush.Color = SystemColor(TSystemColor::BtnFace);
        // One pixel less on each side leaves the colour filled before as a border.
        canvas.FillRect({place.Left + 1, place.Top + 1, place.Right - 1, place.Bottom - 1});
        const TSize text = canvas.TextExtent(button->Caption());
        canvas.TextOut(place.Left + (place.Width() - text.Width) / 2, place.Top + (place.Height() - text.Height) / 2,
                       button->Caption());
      } else if (const auto* windowed = dynamic_cast<const TWinControl*>(control)) {
        self(*windowed, self);
      }
    }
  };
  draw(*this, draw);
  return picture;
}

void TForm::Close() {
  if (Application->MainForm() == this)
    Application->Terminate();
  else
    Hide();
}

void TForm::Invalidate() { Invalidate(surface_.BoundsRect()); }

void TForm::Invalidate(const TRect& rect) {
  const TRect r = Intersect(rect, surface_.BoundsRect());
  if (r.IsEmpty()) return;
  // Kept for a hidden form too, so the part is redrawn when the form is painted later.
  invalid_.Add(r);
  if (Visible()) window_->Update(Shown(r));
}

void TForm::Repaint() {
  // Cleared before the redraw, so that what a handler invalidates meanwhile stays due.
  invalid_.Clear();
  RepaintRect(surface_.BoundsRect());
  if (Visible()) window_->Update(Shown(surface_.BoundsRect()));
}

bool TForm::Loaded() {
  // loaded_ also decides in Destroying whether OnDestroy runs: a form whose OnCreate never ran
  // gets no OnDestroy either.
  loaded_ = Guarded([this] { ReadState(); });
  if (loaded_) Dispatch(OnCreate, this);
  return loaded_;
}

void TForm::Destroying() {
  if (std::exchange(destroyed_, true)) return;
  window_->Hide();
  if (loaded_) Dispatch(OnDestroy, this);
}

void TForm::Paint(const TRect& area) {
  // Shrunk, the area is in the window's pixels; the surface pixels behind it are repainted.
  const TSize shown = ShownClientSize();
  const TRect asked = Intersect(area, Bounds(0, 0, shown.Width, shown.Height));
  // At 0.75 window columns 1 to 2 need surface columns 1 to 3. Rounding inwards would average in
  // pixels that had not been redrawn.
  const TRect r = shrink_ < 1 ? Intersect({Floor(asked.Left / shrink_), Floor(asked.Top / shrink_),
                                           Ceil(asked.Right / shrink_), Ceil(asked.Bottom / shrink_)},
                                          surface_.BoundsRect())
                              : asked;
  if (r.IsEmpty() || asked.IsEmpty()) return;
  // Settled before the repaint procedure runs, so that what it invalidates waits for the next
  // paint.
  const std::vector<TRect> due = invalid_.Within(r);
  invalid_.Subtract(r);
  for (const TRect& part : due) RepaintRect(part);
  // PresentArea takes window pixels when shrunk and layout pixels otherwise.
  PresentArea(shrink_ < 1 ? asked : r);
  TellDrawnTexts();
}

// Settled before the repaint procedure runs, so that what it invalidates waits for the next
// paint.
void TForm::RepaintDue(const TRect& area) {
  const std::vector<TRect> due = invalid_.Within(area);
  invalid_.Subtract(area);
  for (const TRect& part : due) RepaintRect(part);
}

// A label shows or hides, or changes its caption, only with a repaint of its place.
void TForm::TellDrawnTexts() {
  std::vector<std::string> texts;
  const auto collect = [&texts](const TWinControl& parent, const auto& self) -> void {
    for (TControl* control : parent.Controls()) {
      if (!control->Visible()) continue;
      if (const std::string* text = control->DrawnText()) texts.push_back(*text);
      if (const auto* windowed = control->AsWinControl()) self(*windowed, self);
    }
  };
  collect(*this, collect);
  // Texts are sent on only when they differ from the last ones told, not with every paint.
  if (texts == drawnTexts_) return;
  drawnTexts_ = std::move(texts);
  Tell(false);
}

// Told after the report, not with a paint: a stop changes no pixel of the form.
void TForm::SetDescription(std::string description, bool announce) {
  if (description == description_ && !announce) return;
  description_ = std::move(description);
  // Once asked for, an announcement stays due until told, even if a quiet change follows first.
  announce_ = announce_ || announce;
  if (!std::exchange(descriptionDue_, true)) describing.push_back(this);
}

void TForm::TellDescriptions() {
  // The list is emptied before the telling, so a description set meanwhile queues its form afresh.
  for (TForm* form : std::exchange(describing, {})) {
    form->descriptionDue_ = false;
    form->Tell(std::exchange(form->announce_, false));
  }
}

void TForm::Tell(bool announce) {
  window_->SetDrawnTexts({.Labels = drawnTexts_, .Scene = description_, .Announce = announce});
}

void TForm::PresentArea(const TRect& area) {
  // Application counts the running paints; presenting is allowed only inside one.
  if (!Application->Painting()) throw std::logic_error("the window is presented outside a paint");
  if (shrink_ < 1) {
    ShrinkOnto(surface_, device_, area, shrink_);
    window_->Present(area, device_.ScanLine(area.Top) + area.Left, device_.Width());
    return;
  }
  if (scale_ == 1) {
    window_->Present(area, surface_.ScanLine(area.Top) + area.Left, surface_.Width());
    return;
  }
  // The enlarged copy goes first, and the controls that would look coarse in it, such as text, are
  // then drawn over it at device resolution.
  Enlarge(surface_, device_, area, scale_);
  TCanvas device(device_);
  PaintScaledGraphics(*this, device, area, scale_);
  // The area stays in layout pixels, while the pointer and the row length count device pixels.
  window_->Present(area, device_.ScanLine(area.Top * scale_) + area.Left * scale_, device_.Width());
}

void TForm::PaintClipped(const TNotifyEvent& handler, const TRect& clip) {
  TCanvas& canvas = Canvas();
  canvas.SetClipRect(clip);
  // Dispatch lets no exception through, so the clip on the form's lasting canvas is always reset.
  Dispatch(handler, this);
  canvas.ResetClipRect();
}

void TForm::RepaintRect(const TRect& area) {
  const TRect r = Intersect(area, surface_.BoundsRect());
  if (r.IsEmpty()) return;
  // Keeps the canvas's OnChange from asking for updates while handlers draw, and puts the flag
  // back as it was for a repaint inside another.
  FlagScope painting(painting_, true);

  const std::vector<TGraphicControl*> shown = ShownGraphics(*this);
  // The topmost opaque control that holds the whole of R hides everything under it.
  const auto cover = std::find_if(shown.rbegin(), shown.rend(), [&r](const TGraphicControl* c) {
    return c->Opaque() && c->BoundsRect().Contains(r);
  });
  const bool covered = cover != shown.rend();

  TCanvas painter(surface_);
  if (!covered) {
    painter.SetClipRect(r);
    painter.Brush.Color = color_;
    painter.FillRect(r);
    // OnPaint draws beneath the graphic controls, and OnPainted, further down, above them.
    PaintClipped(OnPaint, r);
  }
  // base() points one past the cover in forward order, so stepping back lands on it: with A, B, C
  // and B covering, B and C are painted.
  for (auto it = covered ? std::prev(cover.base()) : shown.begin(); it != shown.end(); ++it)
    PaintGraphic(painter, **it, (*it)->BoundsRect(), r);
  if (!covered) PaintClipped(OnPainted, r);
  // The form's own graphic controls are done, so only window controls are left at this level.
  PaintChildren(*this, {}, r, true);
}

void TForm::PaintChildren(const TWinControl& parent, TPoint origin, const TRect& area, bool windowsOnly) {
  TCanvas painter(surface_);
  for (TControl* control : parent.Controls()) {
    if (!control->Visible()) continue;
    const TRect place = Offset(control->BoundsRect(), origin);
    const TRect clip = Intersect(area, place);
    if (clip.IsEmpty()) continue;
    auto* windowed = control->AsWinControl();
    if (!windowed) {
      if (!windowsOnly) PaintGraphic(painter, static_cast<TGraphicControl&>(*control), place, area);
      continue;
    }
    painter.SetClipRect(clip);
    Guarded([&] { windowed->PaintWindow(painter, {place.Left, place.Top}); });
    // Children count from here: a panel at (10, 20) with a client origin of (2, 2) puts them at
    // (12, 22). Passing the clip on keeps them inside the panel, and `false` has its graphic
    // controls painted too.
    const TPoint inner = windowed->ClientOrigin();
    PaintChildren(*windowed, {place.Left + inner.X, place.Top + inner.Y}, clip, false);
  }
}
