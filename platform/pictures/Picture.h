#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"

enum class PictureKind { Bmp, Jpeg, Gif };

// A stored picture (or a bitmap handed to a picture control), decoded to 24-bit colour, with
// its drawing rule and the name of the control that holds it.
//
// The rule follows from the kind and the holder's Transparent flag:
//   BMP  - keyed by the colour of its bottom-left pixel when the holder is Transparent, else opaque;
//   JPEG - always opaque;
//   GIF  - keyed by the colour of its transparent colour-table entry when the holder is
//          Transparent and the file gives a usable transparent index, else opaque.
// Copies share the decoded pixels; drawing on a copy never reaches its source.
class Picture {
 public:
  Picture();  // no picture: Empty(), 0 x 0

  // Reads a stored file. BMP and GIF are decoded at once; a JPEG has only its header read
  // here and is decompressed once, on first use. `file` must outlive the picture and its
  // copies (the stored files are compiled into the program). Throws PictureError.
  static Picture FromFile(std::string holder, PictureKind kind, std::span<const std::uint8_t> file);
  // A picture made from a bitmap composed at run time: kind BMP, pixels shared with it, its
  // Transparent flag taken from the bitmap and then applied as for a BMP (bottom-left key).
  static Picture FromBitmap(std::string holder, const TBitmap& bitmap);

  bool Empty() const;
  PictureKind Kind() const;
  const std::string& Holder() const { return holder_; }
  int Width() const;
  int Height() const;

  // The holder's Transparent flag, applied to the picture by the rule above.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool Keyed() const;
  TColor KeyColor() const;  // meaningful when Keyed()

  // The decoded pixels carrying the drawing rule; what TCanvas::Draw and TBitmap::Assign take.
  // Decompresses a JPEG on the first call.
  const TBitmap& Bitmap() const;

  // A copy for another holder, which then applies its own Transparent flag.
  Picture CopyFor(std::string holder) const;

 private:
  struct Source;
  std::shared_ptr<Source> source_;
  std::string holder_;
  bool transparent_ = false;
  mutable std::shared_ptr<TBitmap> ruled_;  // Bitmap() with this picture's rule, made on demand
};
