#pragma once
#include <span>

#include "platform/pictures/Picture.h"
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
  // The same, when the new picture differs from the one it replaces only in `changed` (in the
  // picture's coordinates): only those parts are repainted.
  void SetPicture(const ::Picture& picture, std::span<const TRect> changed);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  void Paint(TCanvas& canvas, TPoint at) override;
  bool Opaque() const override;

 private:
  // Takes the picture; true when its size or the control's place changed.
  bool Take(const ::Picture& picture);
  void FitToPicture();

  ::Picture picture_;
  bool transparent_ = false;
  bool autoSize_ = false;
};
