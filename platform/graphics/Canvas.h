#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

// A font as the surfaces know it. Height < 0 is the character height in pixels (the em,
// without internal leading), as the window descriptions store it; Size is in points and
// converts through PixelsPerInch, rounded to the nearest pixel (14 pt at 96 ppi = 19 px).
// Every name is rendered with the program's embedded sans-serif face.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TColor Color = clBlack;
  bool Italic = false;
  int PixelsPerInch = 96;

  int Size() const;
  void SetSize(int points);
  int PixelHeight() const { return Height < 0 ? -Height : Height; }
};

// One painter over one bitmap. Everything it draws is clipped to ClipRect and the bitmap.
//
// Lines: a pen of width w stamps a w x w square at every point of the line from the start
// point up to, but not including, the end point (as the classic desktop draws it). The
// square around point (x, y) covers columns x - w/2 .. x + (w-1)/2 and the same rows, so a
// 3-pixel horizontal line at y covers rows y-1, y, y+1 and a 2-pixel one rows y-1 and y.
// A pen narrower than 1 draws 1 pixel wide, one wider than kMaxPenWidth draws kMaxPenWidth
// wide. Any int coordinates may be given: a line is cut to the clip rectangle before it is
// drawn, so one from far outside costs no more than the part that shows.
inline constexpr int kMaxPenWidth = 1024;

class TCanvas {
 public:
  explicit TCanvas(TBitmap& target);

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Called after each drawing operation with the rectangle it was placed in and the part of
  // that which it may have changed, both clipped: the same, but for a keyed picture, which
  // leaves the key-coloured rows and columns around its figure alone. The window uses it to
  // show drawing done outside a repaint at once.
  std::function<void(const TRect& placed, const TRect& changed)> OnChange;

  TRect ClipRect() const { return clip_; }
  void SetClipRect(const TRect& clip);  // intersected with the bitmap
  void ResetClipRect();

  TPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void FillRect(const TRect& rect);  // with the brush
  // The text's cell (its advance width by the face's line height) is filled with the brush,
  // then the glyphs are drawn in the font colour with the baseline at y + ascent.
  void TextOut(int x, int y, std::string_view utf8);
  TSize TextExtent(std::string_view utf8);
  // Draws the bitmap at its own size with its top-left pixel at (x, y), by its drawing rule.
  void Draw(int x, int y, const TBitmap& graphic);

 private:
  void Changed(const TRect& placed) { Changed(placed, placed); }
  void Changed(const TRect& placed, const TRect& changed);
  TRect Area() const;                              // the clip rectangle inside the bitmap
  void FillArea(const TRect& area, TColor color);  // area must lie inside Area()

  TBitmap* target_;
  TRect clip_;
  TPoint penPos_;
};
