#include "platform/graphics/Bitmap.h"

#include <algorithm>
#include <stdexcept>

#include "platform/graphics/Canvas.h"

namespace {
// A side longer than this is refused: no picture of the program comes near it, and it keeps
// width * height far from overflowing.
constexpr int kMaxSide = 32768;

void CheckSize(int width, int height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
    throw std::invalid_argument("bitmap size out of range: " + std::to_string(width) + "x" +
                                std::to_string(height));
}

}  // namespace

std::shared_ptr<TBitmap::Block> TBitmap::NewPixels(int width, int height, TColor fill) {
  CheckSize(width, height);
  return std::make_shared<Block>(Block{std::vector<TColor>(std::size_t(width) * std::size_t(height), fill), {}, {}});
}

std::shared_ptr<TBitmap::Block> TBitmap::AdoptPixels(int width, int height, std::vector<TColor>&& pixels) {
  CheckSize(width, height);
  if (pixels.size() != std::size_t(width) * std::size_t(height))
    throw std::invalid_argument("a " + std::to_string(width) + "x" + std::to_string(height) +
                                " bitmap given " + std::to_string(pixels.size()) + " pixels");
  return std::make_shared<Block>(Block{std::move(pixels), {}, {}});
}

TBitmap::TBitmap() : pixels_(NewPixels(0, 0, clWhite)) {}

TBitmap::TBitmap(int width, int height, TColor fill)
    : width_(width), height_(height), pixels_(NewPixels(width, height, fill)) {}

TBitmap::TBitmap(int width, int height, std::vector<TColor>&& pixels)
    : width_(width), height_(height), pixels_(AdoptPixels(width, height, std::move(pixels))) {}

TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_),
      transparent_(other.transparent_),
      mode_(other.mode_),
      fixedKey_(other.fixedKey_) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
  Assign(other);
  return *this;
}

TBitmap::~TBitmap() = default;

void TBitmap::Assign(const TBitmap& source) {
  if (&source == this) return;
  if (source.pixels_ != pixels_) LetGo();
  width_ = source.width_;
  height_ = source.height_;
  pixels_ = source.pixels_;
  transparent_ = source.transparent_;
  mode_ = source.mode_;
  fixedKey_ = source.fixedKey_;
  if (canvas_) canvas_->ResetClipRect();
}

void TBitmap::SetWidth(int width) { Resize(width, height_); }
void TBitmap::SetHeight(int height) { Resize(width_, height); }
void TBitmap::SetSize(int width, int height) { Resize(width, height); }

void TBitmap::Resize(int width, int height) {
  if (width == width_ && height == height_) return;
  auto pixels = NewPixels(width, height, clWhite);
  const int keepW = std::min(width, width_);
  const int keepH = std::min(height, height_);
  for (int y = 0; y < keepH; ++y)
    std::copy_n(ScanLine(y), keepW, pixels->Pixels.data() + std::size_t(y) * width);
  LetGo();
  spares_.clear();  // of the old size
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
  if (canvas_) canvas_->ResetClipRect();
}

TColor TBitmap::TransparentColor() const {
  if (mode_ == TTransparentMode::Fixed || Empty()) return fixedKey_;
  return Pixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor key) {
  fixedKey_ = key;
  mode_ = TTransparentMode::Fixed;
}

TColor* TBitmap::MutableScanLine(int y) {
  MakeOwn();
  own_.Everywhere = true;  // a row pointer may be stepped anywhere
  return pixels_->Pixels.data() + std::size_t(y) * width_;
}

TColor* TBitmap::MutableArea(const TRect& area) {
  MakeOwn();
  Note(area);
  return pixels_->Pixels.data() + std::size_t(area.Top) * width_ + area.Left;
}

TRect TBitmap::UnkeyedBounds() const {
  const TColor key = TransparentColor();
  Block& block = *pixels_;
  if (block.Key == key) return block.Unkeyed;
  TRect bounds;
  for (int y = 0; y < height_; ++y) {
    const TColor* row = ScanLine(y);
    const TColor* first = std::find_if(row, row + width_, [key](TColor c) { return c != key; });
    if (first == row + width_) continue;
    const TColor* last = std::find_if(std::make_reverse_iterator(row + width_), std::make_reverse_iterator(first),
                                      [key](TColor c) { return c != key; })
                             .base();
    bounds = Union(bounds, {int(first - row), y, int(last - row), y + 1});
  }
  block.Key = key;
  block.Unkeyed = bounds;
  return bounds;
}

void TBitmap::MakeOwn() {
  // The pixels are about to change: what was known of them goes.
  if (pixels_.use_count() == 1) {
    pixels_->Key.reset();
    return;
  }
  const std::shared_ptr<Block> source = pixels_;
  const auto spare = std::find_if(spares_.begin(), spares_.end(), [&source](const Written& w) {
    return !w.Everywhere && w.Pixels.use_count() == 1 && w.Source.lock() == source;
  });
  if (spare == spares_.end()) {
    pixels_ = std::make_shared<Block>(Block{source->Pixels, {}, {}});
    own_ = {nullptr, source, {}, false};
    return;
  }
  for (const TRect& area : spare->Areas)
    for (int y = area.Top; y < area.Bottom; ++y) {
      const std::size_t at = std::size_t(y) * width_ + area.Left;
      std::copy_n(source->Pixels.data() + at, area.Width(), spare->Pixels->Pixels.data() + at);
    }
  pixels_ = std::move(spare->Pixels);
  pixels_->Key.reset();
  spares_.erase(spare);
  own_ = {nullptr, source, {}, false};
}

void TBitmap::Note(const TRect& area) {
  // Beyond this many places a whole copy is as cheap as putting them back one by one.
  constexpr std::size_t kMostAreas = 512;
  // A place on the same rows as the last one and close to it joins it: a trail's dashes are
  // put back as one strip, a few long copies instead of many short ones. The pixels between
  // them were never written, so putting them back changes nothing.
  constexpr int kJoinGap = 16;
  if (own_.Everywhere || area.IsEmpty()) return;
  if (!own_.Areas.empty()) {
    TRect& last = own_.Areas.back();
    if (OnSameRowsWithin(last, area, kJoinGap)) {
      last = Union(last, area);
      return;
    }
  }
  if (own_.Areas.size() == kMostAreas) {
    own_.Everywhere = true;
    return;
  }
  own_.Areas.push_back(area);
}

void TBitmap::LetGo() {
  // Two spares: one that an image made from this bitmap still shows, and one free again.
  constexpr std::size_t kSpares = 2;
  if (!own_.Everywhere) {
    if (spares_.size() == kSpares) spares_.erase(spares_.begin());
    spares_.push_back({pixels_, own_.Source, std::move(own_.Areas), false});
  }
  own_ = {};
}

void TBitmap::Fill(TColor c) {
  LetGo();
  if (pixels_.use_count() > 1) {
    pixels_ = NewPixels(width_, height_, c);
  } else {
    std::fill(pixels_->Pixels.begin(), pixels_->Pixels.end(), c);
    pixels_->Key.reset();
  }
}

TCanvas& TBitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<TCanvas>(*this);
  return *canvas_;
}
