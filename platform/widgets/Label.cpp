/*
 * Draws a label's caption line by line over a filled background. The setters store a value and ask
 * for a repaint if the label is shown. No lines are kept: DrawLines, shared by Paint and
 * PaintScaled, breaks the caption anew each time.
 */
#include "platform/widgets/Label.h"

#include "platform/widgets/Form.h"
#include "platform/widgets/TextLayout.h"

namespace {

// Where a line starts, as a share in halves of the room the line leaves, by TAlignment.
constexpr int kShareOfRoom[] = {0, 2, 1};

}  // namespace

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {}

void TLabel::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  Changed();
}

TFont TLabel::Font() const {
  if (font_) return *font_;
  TFont font;
  if (const TForm* form = Form()) font = form->Font();
  font.Color = SystemColor(TSystemColor::WindowText);
  return font;
}

void TLabel::SetFont(const TFont& font) {
  font_ = font;
  Changed();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Changed();
}

void TLabel::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  Changed();
}

void TLabel::Changed() {
  if (Visible()) Invalidate();
}

void TLabel::Paint(TCanvas& canvas, TPoint at) { DrawLines(canvas, at, 1); }

void TLabel::PaintScaled(TCanvas& device, TPoint at, int scale) { DrawLines(device, at, scale); }

void TLabel::DrawLines(TCanvas& canvas, TPoint at, int scale) {
  const TColor background = Parent() ? Parent()->BackgroundColor() : SystemColor(TSystemColor::BtnFace);
  canvas.Brush.Color = background;
  canvas.FillRect(Bounds(at.X, at.Y, Width() * scale, Height() * scale));

  // The lines are broken at the layout's size, so that they are the same lines at any scale.
  canvas.Font = Font();
  // Reads the canvas's current font, so the lines must be broken before the height below is
  // scaled.
  const auto measure = [&canvas](std::string_view text) { return canvas.TextExtent(text).Width; };
  const std::vector<std::string> lines = BreakLines(caption_, Width(), wordWrap_, measure);
  canvas.Font.Height = -canvas.Font.PixelHeight() * scale;
  // The enumerator is the index, so the table must keep TAlignment's order: left, right, centre.
  const int share = kShareOfRoom[static_cast<int>(alignment_)];
  int top = 0;
  for (const std::string& line : lines) {
    // A line starting above the bottom edge is still drawn, even if it doesn't fit whole.
    if (top >= Height() * scale) break;
    const TSize extent = canvas.TextExtent(line);
    // With width 100, scale 2 and a 140-wide line the room is 60: left adds 0, centre 30, right
    // 60.
    canvas.TextOut(at.X + (Width() * scale - extent.Width) * share / 2, at.Y + top, line);
    top += extent.Height;
  }
}
