#pragma once
#include "platform/widgets/Control.h"

enum class TBorderStyle { bsNone, bsSingle };

// A flat rectangle in its colour that holds other controls, drawn by the core on the form's
// surface. With bsSingle it has a 1-pixel line in the desktop's window-frame colour round it,
// and its children's coordinates start inside that line; BorderWidth is a frame in the panel's
// own colour just inside it. It draws no bevel, no caption, and paints its own background
// whatever the desktop's style.
class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);

  std::string_view ClassName() const override { return "TPanel"; }

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  int BorderWidth() const { return borderWidth_; }
  void SetBorderWidth(int width);

  TPoint ClientOrigin() const override;
  TColor BackgroundColor() const override { return color_; }
  void PaintWindow(TCanvas& canvas, TPoint at) override;

 private:
  void Changed();

  TColor color_;
  TBorderStyle borderStyle_ = TBorderStyle::bsNone;
  int borderWidth_ = 0;
};
