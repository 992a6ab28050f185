#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/widgets/Control.h"
#include "platform/widgets/Keys.h"
#include "platform/widgets/Native.h"
#include "platform/widgets/Region.h"

enum class TFormBorderStyle { bsSizeable, bsSingle };  // bsSingle: a fixed frame, no sizing

// The buttons of the caption bar; the system menu brings the close button with it.
struct TBorderIcons {
  bool SystemMenu = true;
  bool Minimize = true;
  bool Maximize = true;
};

enum class TPosition { poDesigned, poScreenCenter };

// Where a window of the given outer size goes to stand in the middle of a screen: each half
// with its fraction dropped, and never beyond the screen's left or top edge.
TPoint CentredPosition(TSize window, const TRect& screen);

// Where the client area goes so that its frame, client and extents together, is centred.
TPoint CentredClientPosition(TSize client, native::FrameExtents frame, const TRect& screen);

// A top-level window. Its client area is a TBitmap, the surface, which the backend shows.
//
// A repaint of a rectangle R (the form was invalidated there):
//   (a) R is cleared to Color; (b) OnPaint runs with Canvas clipped to R; (c) the shown
//   graphic controls are drawn in their order, each clipped to R and to itself; (d) OnPainted
//   runs with Canvas clipped to R; (e) the window controls that the core draws (panels) draw
//   themselves and their own graphic controls over it, so nothing the form draws reaches
//   inside them. When R lies wholly inside a shown graphic control that is opaque, only that
//   control, those above it and (e) are drawn.
// Invalidated rectangles are repainted, and then shown, with the window's next paint, which
// the loop delivers as soon as the running handler returns.
// Drawing on Canvas outside a repaint writes into the surface and is shown with that next
// paint, together with everything else due by then; that rectangle is not repainted for it. A
// repaint of that place asked for before or after the drawing draws over it. Where the desktop
// has lost what it showed, the surface is shown again as it is.
//
// Left and Top are the place of the window's frame on the screen, in its pixels; Width and
// Height are its client size in layout pixels.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  std::string_view ClassName() const override { return "TForm"; }
  TForm* AsForm() const override { return const_cast<TForm*>(this); }

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int width) { SetWidth(width); }
  void SetClientHeight(int height) { SetHeight(height); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TColor Color() const { return color_; }
  // The window's colour; the canvas's brush follows it.
  void SetColor(TColor color);
  TColor BackgroundColor() const override { return color_; }
  // The font of the window and of every control that does not set its own.
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  // With AlphaBlend the whole window has the constant opacity AlphaBlendValue (255 = opaque).
  bool AlphaBlend() const { return alphaBlend_; }
  void SetAlphaBlend(bool blend);
  int AlphaBlendValue() const { return alphaBlendValue_; }
  void SetAlphaBlendValue(int value);
  // The window's icon from a .ico file, decoded here once for every backend; throws
  // std::runtime_error when it cannot be read.
  void SetIcon(std::span<const std::uint8_t> icoFile);
  // The whole factor by which the window is shown, chosen when it is first shown.
  int Scale() const { return scale_; }
  // Below 1 where the window would not fit the screen's free area even at 1x (ShrinkToFit),
  // chosen when it is first shown; the window then shows its surface shrunk smoothly, with
  // its native controls placed and their fonts sized by the same factor.
  double Shrink() const { return shrink_; }
  // A rectangle of layout pixels as the window shows it: the same, or at Shrink the smallest
  // rectangle of the window's pixels that holds it.
  TRect Shown(const TRect& layout) const;
  // A font as the window's native controls show it: at Shrink its height shrinks too.
  TFont Shown(const TFont& font) const;

  // Its brush is Color from the start and follows SetColor, so that text drawn on the window
  // stands on the window's colour.
  TCanvas& Canvas() { return surface_.Canvas(); }
  const TBitmap& Surface() const { return surface_; }

  // Shows and activates the window and gives the focus to its first control in tab order.
  // The first time, the scale is chosen and a poScreenCenter window is centred on the primary
  // screen's full area.
  void Show();
  // Closes the window; closing the application's main window ends the application.
  void Close();
  void Invalidate();
  void Invalidate(const TRect& rect);
  // Repaints the whole window now; it is shown with the next paint.
  void Repaint();

  // The control that holds the keyboard focus, if any.
  TWinControl* ActiveControl() const { return focused_; }
  void FocusControl(TWinControl& control);
  // Moves the focus along the Tab order, forwards or backwards: round at the ends, or on out of
  // the window where the window stands among other content (NativeWindow::PassFocusOn).
  void FocusNext(bool forward);
  // A control leaves the form or hides: the focus leaves it.
  void Forget(const TWinControl& control);
  // What a key does, pressed on the window or on `on` (which holds the focus).
  void KeyPressed(const native::KeyEvent& key, TWinControl* on);

  // A short description of what the window's picture shows, for screen readers, handed to the
  // window with the drawn texts (native::DrawnTexts). With `announce` it is to be said: only
  // when the user changed the picture (stopped it, stepped it); otherwise it is told only when
  // it changed. It is told once the running report has been handled (TellDescriptions), so
  // that a command that runs many steps at once has one description said, the last.
  void SetDescription(std::string description, bool announce);
  // Tells every window whose description is due; the guard calls it after each report.
  static void TellDescriptions();
  const std::string& Description() const { return description_; }
  // Opens the platform's context menu at `at`; `chosen` runs with the index of the item the
  // user picks, if any. A menu opened again forgets the one before.
  void PopupMenu(std::vector<native::MenuItem> items, TPoint at, std::function<void(int)> chosen);
  // Offers `key`'s command on a button beside the window where the platform has room for one
  // (a page); its press comes as the key's.
  void OfferCommand(std::string_view text, native::Key key) { window_->OfferCommand(text, key); }
  // Asks the user where to save `offer` (the platform's save dialog; a page downloads it);
  // `write` runs with the path chosen. What `write` throws is shown in the error box.
  void Save(const native::SaveOffer& offer, std::function<void(const std::string&)> write);

  // The window as it stands, at scale 1: the surface, repainted where it is due, with the
  // native buttons drawn over it by the core (a flat face, a frame line and the caption in
  // the window's font), so that the same picture comes from every edition and from none.
  TBitmap Snapshot();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TNotifyEvent OnPainted;
  // A key that goes down in the window, or on any of its buttons, and that moves no focus and
  // clicks nothing (Keys.h): the window's own commands.
  std::function<void(const native::KeyEvent&)> OnShortcut;
  // The user asks for the context menu at a point of the client area: a right click there,
  // the context-menu key or Shift+F10 (at the middle of the focused control, else of the
  // window).
  std::function<void(TPoint)> OnContextPopup;

 protected:
  // A form class builds itself here from its stored description; the application calls it
  // once the form's reference is set, and OnCreate after it.
  virtual void ReadState() {}

  void BoundsChanged(const TRect& old) override;
  void VisibleChanged() override;

 private:
  friend class TApplication;
  friend class TWinControl;
  friend struct TNativeAccess;
  class Events;

  native::NativeWindow& Window() const { return *window_; }

  // False when the description could not be read; OnCreate then does not run.
  bool Loaded();
  void Destroying();
  void Paint(const TRect& area);
  void RepaintRect(const TRect& area);
  void PaintChildren(const TWinControl& parent, TPoint origin, const TRect& area, bool windowsOnly);
  void PaintClipped(const TNotifyEvent& handler, const TRect& clip);
  void PresentArea(const TRect& area);
  void TellDrawnTexts();
  void Tell(bool announce);
  void ApplyFrame();
  void FirstShow();
  void ShrinkToScreen(const TRect& available);
  TSize ShownClientSize() const;
  void Resized(TSize client);
  void FocusFirst();
  void ContextPopup(TPoint at);
  void RepaintDue(const TRect& area);

  std::unique_ptr<Events> events_;
  std::unique_ptr<native::NativeWindow> window_;
  TBitmap surface_;
  TBitmap device_;  // the surface at the scale, when the scale is more than 1, or shrunk
  TRegion invalid_;
  std::vector<std::string> drawnTexts_;  // as last told to the window
  std::string description_;
  bool descriptionDue_ = false;
  bool announce_ = false;
  std::string caption_;
  TColor color_;
  TFont font_;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_;
  TPosition position_ = TPosition::poDesigned;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  int scale_ = 1;
  double shrink_ = 1;
  native::FrameExtents frame_;  // as the desktop told it when the window was first shown
  TWinControl* focused_ = nullptr;
  TKeys keys_;
  std::function<void(int)> menuChosen_;
  std::function<void(const std::string&)> write_;
  bool painting_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
  bool loaded_ = true;
};
