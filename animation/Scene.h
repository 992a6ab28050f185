#pragma once
#include <string_view>

#include "pictures/Picture.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"

// What the tick reads and writes of the window: the pictures of its controls by name
// (Img_f, s1..s6, o1..o6, t0..t6, Img_metka, Img_metkaO, Image1). The window implements it
// over its picture controls; tests implement it over the stored pictures alone.
class SceneHolders {
 public:
  virtual ~SceneHolders() = default;
  virtual const Picture& PictureOf(std::string_view holder) const = 0;
  // Replaces the control's picture by a copy of `picture`; the control applies its own
  // Transparent flag, and a shown control repaints its own rectangle.
  virtual void ReplacePicture(std::string_view holder, const Picture& picture) = 0;
};

// The surfaces the tick draws on: the three off-screen bitmaps and the window's own canvas.
struct TickSurfaces {
  TBitmap& FrameBitmap;
  TBitmap& RunnerBitmap;
  TBitmap& BirdBitmap;
  TCanvas& Window;
};
