/*
 * Paints a panel as solid fills and has the form, if there is one, repaint the panel's rectangle
 * after a setter. ClientOrigin also gives painting its line thickness.
 */
#include "platform/widgets/Panel.h"

#include "platform/widgets/Form.h"

TPanel::TPanel(TComponent* owner) : TWinControl(owner, false), color_(SystemColor(TSystemColor::BtnFace)) {}

void TPanel::SetColor(TColor color) {
  color_ = color;
  Changed();
}

void TPanel::SetBorderStyle(TBorderStyle style) {
  borderStyle_ = style;
  Changed();
  // The style moves ClientOrigin by a pixel, so what was placed from the old origin must be placed
  // again.
  PlaceNatives();
}

void TPanel::SetBorderWidth(int width) {
  borderWidth_ = width;
  Changed();
}

TPoint TPanel::ClientOrigin() const {
  const int line = borderStyle_ == TBorderStyle::bsSingle ? 1 : 0;
  return {line, line};
}

void TPanel::PaintWindow(TCanvas& canvas, TPoint at) {
  const TRect outer = Bounds(at.X, at.Y, Width(), Height());
  const int line = ClientOrigin().X;
  canvas.Brush.Color = SystemColor(TSystemColor::WindowFrame);
  // The second fill leaves just the edge of this one: of 100 x 50, the inner 98 x 48 is painted
  // over.
  if (line > 0) canvas.FillRect(outer);
  // The BorderWidth frame is in the panel's own colour, so it is part of this one fill.
  canvas.Brush.Color = color_;
  canvas.FillRect({outer.Left + line, outer.Top + line, outer.Right - line, outer.Bottom - line});
}

void TPanel::Changed() {
  if (TForm* form = Form()) form->Invalidate(FormRect());
}
