/*
 * Keeps a control's own copy of a picture and repaints no more than a change calls for: both
 * SetPicture forms go through Take, whose answer lets the second choose between a full and a
 * partial repaint.
 */
#include "platform/widgets/Image.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {}

void TImage::SetPicture(const ::Picture& picture) {
  Take(picture);
  if (Visible()) Invalidate();
}

void TImage::SetPicture(const ::Picture& picture, std::span<const TRect> changed) {
  const bool reshaped = Take(picture);
  if (!Visible()) return;
  // Only a picture of the same size in the same place can be shown part by part.
  if (reshaped)
    Invalidate();
  else
    Invalidate(changed);
}

// The old size and bounds are read first, since the copy and FitToPicture overwrite them.
bool TImage::Take(const ::Picture& picture) {
  const TSize size{picture_.Width(), picture_.Height()};
  const TRect bounds = BoundsRect();
  picture_ = picture.CopyFor(Name());
  picture_.SetTransparent(transparent_);
  FitToPicture();
  return size != TSize{picture_.Width(), picture_.Height()} || bounds != BoundsRect();
}

void TImage::SetTransparent(bool transparent) {
  transparent_ = transparent;
  picture_.SetTransparent(transparent_);
  if (Visible()) Invalidate();
}

void TImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  FitToPicture();
}

void TImage::FitToPicture() {
  if (autoSize_ && picture_.Width() > 0 && picture_.Height() > 0)
    SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
}

void TImage::Paint(TCanvas& canvas, TPoint at) {
  if (!picture_.Empty()) canvas.Draw(at.X, at.Y, picture_.Bitmap());
}

// The picture must cover both directions: one of 50x50 in a 60x50 control leaves a strip undrawn,
// so the answer is false.
bool TImage::Opaque() const {
  return !picture_.Empty() && !picture_.Keyed() && picture_.Width() >= Width() &&
         picture_.Height() >= Height();
}
