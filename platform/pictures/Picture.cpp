#include "platform/pictures/Picture.h"

#include <optional>

#include "platform/pictures/Decoders.h"

// What a stored file gives once, shared by every copy: the decoded pixels (a JPEG's on first
// use) and the key the file itself can offer.
struct Picture::Source {
  PictureKind Kind = PictureKind::Bmp;
  std::string Name;  // the holder that read the file, named when a late decode fails
  std::span<const std::uint8_t> File;
  TSize Size;
  // BMP: always, its bottom-left pixel; GIF: when its table holds the transparent index,
  // that entry's colour; JPEG: never.
  bool OffersKey = false;
  TTransparentMode KeyMode = TTransparentMode::Auto;
  TColor FixedKey = clBlack;
  std::optional<TBitmap> Decoded;

  const TBitmap& Pixels() {
    if (!Decoded) Decoded = DecodeJpeg(Name, File);
    return *Decoded;
  }
};

Picture::Picture() = default;

Picture Picture::FromFile(std::string holder, PictureKind kind,
                          std::span<const std::uint8_t> file) {
  auto source = std::make_shared<Source>();
  source->Kind = kind;
  source->Name = holder;
  source->File = file;
  switch (kind) {
    case PictureKind::Bmp:
      source->Decoded = DecodeBmp(holder, file);
      source->OffersKey = true;
      break;
    case PictureKind::Jpeg:
      source->Size = ReadJpegSize(holder, file);
      break;
    case PictureKind::Gif: {
      DecodedGif gif = DecodeGif(holder, file);
      source->Decoded = gif.Image;
      source->OffersKey = gif.HasKey;
      source->KeyMode = TTransparentMode::Fixed;
      source->FixedKey = gif.Key;
      break;
    }
  }
  if (source->Decoded) source->Size = {source->Decoded->Width(), source->Decoded->Height()};
  Picture picture;
  picture.source_ = std::move(source);
  picture.holder_ = std::move(holder);
  return picture;
}

Picture Picture::FromBitmap(std::string holder, const TBitmap& bitmap) {
  auto source = std::make_shared<Source>();
  source->Name = holder;
  source->Decoded = bitmap;
  source->Decoded->SetTransparent(false);
  source->Size = {bitmap.Width(), bitmap.Height()};
  source->OffersKey = true;
  Picture picture;
  picture.source_ = std::move(source);
  picture.holder_ = std::move(holder);
  picture.transparent_ = bitmap.Transparent();
  return picture;
}

bool Picture::Empty() const {
  return !source_ || source_->Size.Width == 0 || source_->Size.Height == 0;
}
PictureKind Picture::Kind() const { return source_ ? source_->Kind : PictureKind::Bmp; }
int Picture::Width() const { return source_ ? source_->Size.Width : 0; }
int Picture::Height() const { return source_ ? source_->Size.Height : 0; }

void Picture::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  ruled_.reset();
}

bool Picture::Keyed() const { return source_ && transparent_ && source_->OffersKey; }

TColor Picture::KeyColor() const { return Bitmap().TransparentColor(); }

const TBitmap& Picture::Bitmap() const {
  if (ruled_) return *ruled_;
  // A fresh bitmap rather than a change to the old one: copies of this picture may hold it.
  auto ruled = source_ ? std::make_shared<TBitmap>(source_->Pixels()) : std::make_shared<TBitmap>();
  ruled->SetTransparent(Keyed());
  if (source_ && source_->KeyMode == TTransparentMode::Fixed)
    ruled->SetTransparentColor(source_->FixedKey);
  else
    ruled->SetTransparentMode(TTransparentMode::Auto);
  ruled_ = std::move(ruled);
  return *ruled_;
}

Picture Picture::CopyFor(std::string holder) const {
  Picture copy;
  copy.source_ = source_;
  copy.holder_ = std::move(holder);
  return copy;
}
