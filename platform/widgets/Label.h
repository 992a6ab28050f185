#pragma once
#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/widgets/Control.h"

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Static text on its parent's background. The caption is laid out by BreakLines
// (TextLayout.h) in the label's width, each line aligned within that width, the first line at
// the top edge and everything clipped to the label's rectangle. It never takes the focus.
class TLabel : public TWinControl {
 public:
  explicit TLabel(TComponent* owner);

  std::string_view ClassName() const override { return "TLabel"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  // Until a font is set the label takes its parent's, in the desktop's text colour.
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wrap);

 private:
  void Changed();

  std::string caption_;
  TFont font_;
  TAlignment alignment_ = TAlignment::taLeftJustify;
  bool wordWrap_ = false;
};
