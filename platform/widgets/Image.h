#pragma once
#include "pictures/Picture.h"
#include "platform/widgets/Control.h"

// A picture control: it draws its picture at its top-left corner at the picture's own size, by
// the picture's drawing rule, clipped to itself. A control without a picture draws nothing.
class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner);

  std::string_view ClassName() const override { return "TImage"; }

  const ::Picture& Picture() const { return picture_; }
  // Takes a copy of the picture for this holder and applies Transparent to it; with AutoSize a
  // picture of positive width and height gives the control its size. A shown control then
  // repaints its own rectangle.
  void SetPicture(const ::Picture& picture);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  void Paint(TCanvas& canvas) override;
  bool Opaque() const override;

 private:
  void FitToPicture();

  ::Picture picture_;
  bool transparent_ = false;
  bool autoSize_ = false;
};
