#pragma once
#include <optional>
#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/widgets/Control.h"

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Static text on its parent's colour. The caption is laid out by BreakLines (TextLayout.h) in
// the label's width, each line aligned within that width, the first line at the top edge and
// everything clipped to the label's rectangle. It never takes the focus.
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);

  std::string_view ClassName() const override { return "TLabel"; }
  const std::string* DrawnText() const override { return &caption_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // Until a font is set the label takes its form's, in the desktop's text colour.
  TFont Font() const;
  void SetFont(const TFont& font);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);

  void Paint(TCanvas& canvas, TPoint at) override;
  void PaintScaled(TCanvas& device, TPoint at, int scale) override;

 private:
  void Changed();
  // The lines at the layout's size, drawn `scale` times as large from `at`.
  void DrawLines(TCanvas& canvas, TPoint at, int scale);

  std::string caption_;
  std::optional<TFont> font_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool wordWrap_ = false;
};
