#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

class TCanvas;

// How a transparent bitmap finds its key colour.
enum class TTransparentMode {
  Auto,   // the colour of the bottom-left pixel (x 0, y Height-1) of the current pixels
  Fixed,  // a colour set once (the GIF's transparent colour)
};

// An image of 32-bit pixels with its drawing rule, and the drawing surface (canvas) that
// belongs to it. Copies share the pixels; the first write through a bitmap that shares its
// pixels gives it its own (copy on write). The canvas is the bitmap's own: copying or
// assigning another image into a bitmap replaces the image and the rule, never the canvas
// and its pen, brush and font.
class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height, TColor fill = clWhite);
  // Takes over width * height pixels, row by row, so that a decoder need not fill a bitmap
  // before it writes every pixel.
  TBitmap(int width, int height, std::vector<TColor>&& pixels);
  TBitmap(const TBitmap& other);             // shares the pixels and the rule; a canvas of its own
  TBitmap& operator=(const TBitmap& other);  // Assign
  ~TBitmap();

  // Takes over the source's size, pixels (shared) and drawing rule; the canvas stays.
  void Assign(const TBitmap& source);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TRect BoundsRect() const { return {0, 0, width_, height_}; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  // Resizing keeps the pixels that stay inside and fills new ones with white.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetSize(int width, int height);

  // The drawing rule: opaque, or keyed with one colour (no tolerance, no alpha).
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent) { transparent_ = transparent; }
  TTransparentMode TransparentMode() const { return mode_; }
  void SetTransparentMode(TTransparentMode mode) { mode_ = mode; }
  // The key: in Auto mode the bottom-left pixel, in Fixed mode the colour set here.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor key);  // switches to Fixed mode

  // Pixel access. Rows are Width() words long and start at ScanLine(y).
  const TColor* ScanLine(int y) const { return pixels_->Pixels.data() + std::size_t(y) * width_; }
  TColor* MutableScanLine(int y);  // makes the pixels this bitmap's own first
  // The same for writing inside `area` only: the pixel at the area's top-left corner, rows
  // Width() words apart. A bitmap that knows where it was written can get its former pixels
  // back from the source they were copied from by copying only those places (see below).
  TColor* MutableArea(const TRect& area);
  TColor Pixel(int x, int y) const { return ScanLine(y)[x]; }
  void SetPixel(int x, int y, TColor c) { MutableScanLine(y)[x] = c; }
  void Fill(TColor c);

  bool SharesPixelsWith(const TBitmap& other) const { return pixels_ == other.pixels_; }

  // The smallest rectangle that holds every pixel not of the key colour (TransparentColor()):
  // a keyed drawing of the bitmap writes nothing outside it. Found once for the pixels and
  // the key, and known to every bitmap that shares the pixels.
  TRect UnkeyedBounds() const;

  TCanvas& Canvas();

 private:
  // The pixels, shared by the bitmaps that show them, with what is known of them until one
  // of them changes.
  struct Block {
    std::vector<TColor> Pixels;
    std::optional<TColor> Key;  // the key that Unkeyed was found for
    TRect Unkeyed;
  };

  // Pixels this bitmap made its own by copying a source it shared, and where it wrote on them
  // since. When the bitmap lets them go (taking another image) it keeps them as a spare; when
  // it next has to copy that same source and a spare is no longer shared with anyone, the
  // spare is restored from the source where it was written and taken instead of a new copy.
  // A frame composed each tick from one landscape so costs the places drawn on, not a whole
  // copy.
  struct Written {
    std::shared_ptr<Block> Pixels;  // a spare's; for own_ they are pixels_
    std::weak_ptr<Block> Source;
    std::vector<TRect> Areas;
    bool Everywhere = true;
  };

  static std::shared_ptr<Block> NewPixels(int width, int height, TColor fill);
  static std::shared_ptr<Block> AdoptPixels(int width, int height, std::vector<TColor>&& pixels);
  void Resize(int width, int height);
  void MakeOwn();
  void Note(const TRect& area);
  void LetGo();

  int width_ = 0;
  int height_ = 0;
  std::shared_ptr<Block> pixels_;
  bool transparent_ = false;
  TTransparentMode mode_ = TTransparentMode::Auto;
  TColor fixedKey_ = clWhite;
  std::unique_ptr<TCanvas> canvas_;
  Written own_;                  // about pixels_, while they are this bitmap's own copy
  std::vector<Written> spares_;
};
