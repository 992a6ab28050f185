#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/widgets/Control.h"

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

// The widths of the frame that the window manager draws around a client area.
struct TFrameExtents {
  int Left = 0;
  int Right = 0;
  int Top = 0;
  int Bottom = 0;
  friend bool operator==(const TFrameExtents&, const TFrameExtents&) = default;
};
// Where the client area goes so that its frame, client and extents together, is centred.
TPoint CentredClientPosition(TSize client, TFrameExtents frame, const TRect& screen);

// A top-level window. Its client area is a TBitmap, the surface, which the window presents.
//
// A repaint of a rectangle R (the desktop asks for it, or something was invalidated):
//   (a) R is cleared to Color; (b) OnPaint runs with Canvas clipped to R; (c) the shown
//   graphic controls are drawn in their order, each clipped to R and to itself; (d) OnPainted
//   runs with Canvas clipped to R. When R lies wholly inside a shown graphic control that is
//   opaque, only that control and those above it are drawn.
// Drawing on Canvas outside a repaint writes into the surface and shows that rectangle with the
// window's next paint, which the event loop delivers as soon as the running handler returns,
// together with everything else due by then; that rectangle is not repainted for it. A repaint
// of that place asked for before or after the drawing draws over it.
//
// Left and Top are the place of the window's frame; Width and Height are its client size.
class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  std::string_view ClassName() const override { return "TForm"; }

  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int width) { SetWidth(width); }
  void SetClientHeight(int height) { SetHeight(height); }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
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
  // The window's icon from a .ico file; throws std::runtime_error when it cannot be read.
  void SetIcon(std::span<const std::uint8_t> icoFile);

  // Its brush is Color from the start and follows SetColor, so that text drawn on the window
  // stands on the window's colour.
  TCanvas& Canvas() { return surface_.Canvas(); }
  const TBitmap& Surface() const { return surface_; }

  // Shows and activates the window and gives the focus to its first control in tab order.
  // The first time, a poScreenCenter window is centred on the primary screen's full area.
  void Show();
  // Shows the window if it is hidden or minimised, above the others, and activates it.
  void BringToFront();
  // Closes the window; closing the application's main window ends the application.
  void Close();
  void Invalidate();
  void Invalidate(const TRect& rect);
  // Repaints the whole window now.
  void Repaint();

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnPaint;
  TNotifyEvent OnPainted;

 protected:
  // A form class builds itself here from its stored description; the application calls it
  // once the form's reference is set, and OnCreate after it.
  virtual void ReadState() {}

  void BoundsChanged(const TRect& old) override;
  void VisibleChanged() override;

 private:
  friend class TApplication;
  friend class QtFormWindow;

  void Loaded();
  void Destroying();
  void RepaintRect(const TRect& area);
  void PaintClipped(const TNotifyEvent& handler, const TRect& clip);
  void Present(const TRect& rect);
  void CloseRequested();
  void ApplyFrame();
  void ApplySize();
  void Centre();
  void Activate();
  void FocusFirst();

  TBitmap surface_;
  std::string caption_;
  TColor color_;
  TFont font_;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::bsSizeable;
  TBorderIcons borderIcons_;
  TPosition position_ = TPosition::poDesigned;
  bool alphaBlend_ = false;
  int alphaBlendValue_ = 255;
  bool painting_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
};
