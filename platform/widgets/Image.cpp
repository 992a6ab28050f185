#include "platform/widgets/Image.h"

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {}

void TImage::SetPicture(const ::Picture& picture) {
  picture_ = picture.CopyFor(Name());
  picture_.SetTransparent(transparent_);
  FitToPicture();
  if (Visible()) Invalidate();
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

void TImage::Paint(TCanvas& canvas) {
  if (!picture_.Empty()) canvas.Draw(Left(), Top(), picture_.Bitmap());
}

bool TImage::Opaque() const {
  return !picture_.Empty() && !picture_.Keyed() && picture_.Width() >= Width() &&
         picture_.Height() >= Height();
}
