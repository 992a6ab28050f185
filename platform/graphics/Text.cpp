#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Fonts.h"

namespace {

// The height a font without one gets, as a new TFont has.
constexpr int kDefaultPixelHeight = 11;
// Glyph bitmaps grow with the square of the height; no text of the program comes near this.
constexpr int kMaxPixelHeight = 2048;
constexpr char32_t kReplacement = 0xFFFD;

// The regular and the italic face, loaded once from the program's own bytes. FreeType runs
// none of our code: it reads the faces through its own memory stream and allocator, so every
// failure comes back as a return code and is thrown here, outside its frames.
class Faces {
 public:
  Faces() {
    if (FT_Init_FreeType(&library_) != 0) throw std::runtime_error("FreeType could not be started");
    const auto fonts = EmbeddedFonts();
    for (std::size_t i = 0; i < 2; ++i) {
      if (i >= fonts.size() ||
          FT_New_Memory_Face(library_, fonts[i].Bytes.data(), static_cast<FT_Long>(fonts[i].Bytes.size()),
                             0, &faces_[i]) != 0) {
        FT_Done_FreeType(library_);
        throw std::runtime_error("the embedded font face " + std::to_string(i) + " cannot be read");
      }
    }
  }
  ~Faces() { FT_Done_FreeType(library_); }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;

  FT_Face Face(bool italic) const { return faces_[italic ? 1 : 0]; }

 private:
  FT_Library library_ = nullptr;
  FT_Face faces_[2] = {};
};

int Pixels(FT_Pos value26_6) { return static_cast<int>((value26_6 + 32) >> 6); }

struct SizedFace {
  FT_Face Face;
  int Ascent;
  int Height;
};

SizedFace SizeFace(const TFont& font) {
  static const Faces faces;
  const int pixels = font.PixelHeight() > 0 ? font.PixelHeight() : kDefaultPixelHeight;
  if (pixels > kMaxPixelHeight)
    throw std::invalid_argument("font height of " + std::to_string(pixels) + " pixels is out of range");
  const FT_Face face = faces.Face(font.Italic);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) != 0)
    throw std::runtime_error("the font cannot be set to " + std::to_string(pixels) + " pixels");
  const FT_Size_Metrics& metrics = face->size->metrics;
  const int ascent = Pixels(metrics.ascender);
  return {face, ascent, ascent - Pixels(metrics.descender)};
}

struct Utf8Form {
  unsigned char LeadMask;  // the lead byte's bits that are not part of the code point
  unsigned char Lead;
  int Length;
  char32_t Smallest;  // a shorter form must be used below this
};
constexpr Utf8Form kUtf8Forms[] = {
    {0x80, 0x00, 1, 0}, {0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// Reads one code point and moves past it; a malformed sequence reads as U+FFFD and is
// skipped one byte at a time.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  for (const Utf8Form& form : kUtf8Forms) {
    if ((lead & form.LeadMask) != form.Lead) continue;
    if (text.size() - at < std::size_t(form.Length)) break;
    char32_t code = lead & static_cast<unsigned char>(~form.LeadMask);
    for (int i = 1; i < form.Length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) {
        ++at;
        return kReplacement;
      }
      code = (code << 6) | (next & 0x3F);
    }
    if (code < form.Smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) break;
    at += form.Length;
    return code;
  }
  ++at;
  return kReplacement;
}

// Loads every glyph of the text with `flags`, hands it to `each` with its origin's offset from
// the start of the text, and returns the advance width of the whole text.
template <class Each>
int WalkGlyphs(FT_Face face, std::string_view utf8, FT_Int32 flags, Each&& each) {
  FT_Pos pen = 0;
  FT_UInt previous = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const FT_UInt glyph = FT_Get_Char_Index(face, NextCodePoint(utf8, at));
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kerning{};
      if (FT_Get_Kerning(face, previous, glyph, FT_KERNING_DEFAULT, &kerning) == 0) pen += kerning.x;
    }
    previous = glyph;
    if (FT_Load_Glyph(face, glyph, flags) != 0) continue;
    each(face->glyph, Pixels(pen));
    pen += face->glyph->advance.x;
  }
  return Pixels(pen);
}

const unsigned char* CoverageRow(const FT_Bitmap& bitmap, int row) {
  const int rows = static_cast<int>(bitmap.rows);
  return bitmap.pitch >= 0 ? bitmap.buffer + row * bitmap.pitch
                           : bitmap.buffer + (rows - 1 - row) * -bitmap.pitch;
}

std::uint8_t Mix(std::uint8_t under, std::uint8_t over, unsigned coverage) {
  return static_cast<std::uint8_t>((under * (255 - coverage) + over * coverage + 127) / 255);
}

// Lays the glyph's grey coverage over what the surface holds; returns the rectangle it touched.
TRect BlendGlyph(TBitmap& target, const TRect& area, const FT_Bitmap& bitmap, TPoint topLeft,
                 TColor color) {
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return {};
  const TRect box = Intersect(
      Bounds(topLeft.X, topLeft.Y, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)), area);
  for (int y = box.Top; y < box.Bottom; ++y) {
    const unsigned char* coverage = CoverageRow(bitmap, y - topLeft.Y) + (box.Left - topLeft.X);
    TColor* row = target.MutableScanLine(y);
    for (int x = box.Left; x < box.Right; ++x, ++coverage) {
      if (*coverage == 0) continue;
      const TColor under = row[x];
      row[x] = RGBColor(Mix(RedOf(under), RedOf(color), *coverage),
                        Mix(GreenOf(under), GreenOf(color), *coverage),
                        Mix(BlueOf(under), BlueOf(color), *coverage));
    }
  }
  return box;
}

}  // namespace

TSize TCanvas::TextExtent(std::string_view utf8) {
  const SizedFace sized = SizeFace(Font);
  return {WalkGlyphs(sized.Face, utf8, FT_LOAD_DEFAULT, [](FT_GlyphSlot, int) {}), sized.Height};
}

void TCanvas::TextOut(int x, int y, std::string_view utf8) {
  const TSize cell = TextExtent(utf8);
  const SizedFace sized = SizeFace(Font);
  const TRect area = Area();
  TRect changed = Intersect(Bounds(x, y, cell.Width, cell.Height), area);
  FillArea(changed, Brush.Color);
  WalkGlyphs(sized.Face, utf8, FT_LOAD_RENDER, [&](FT_GlyphSlot glyph, int originX) {
    const TPoint topLeft{x + originX + glyph->bitmap_left, y + sized.Ascent - glyph->bitmap_top};
    changed = Union(changed, BlendGlyph(*target_, area, glyph->bitmap, topLeft, Font.Color));
  });
  penPos_ = {x + cell.Width, y};
  Changed(changed);
}
