#include <map>
#include <utility>

#include "platform/graphics/Fonts.h"
#include "platform/widgets/win32/Win32Native.h"

namespace {
// The family name inside the embedded files.
constexpr wchar_t kEmbeddedFamily[] = L"Liberation Sans";
}  // namespace

void RegisterEmbeddedFonts() {
  static const bool registered = [] {
    for (const EmbeddedFile& file : EmbeddedFonts()) {
      DWORD faces = 0;
      // GDI copies the bytes; the faces are private to this process.
      AddFontMemResourceEx(const_cast<std::uint8_t*>(file.Bytes.data()), static_cast<DWORD>(file.Bytes.size()),
                           nullptr, &faces);
    }
    return true;
  }();
  (void)registered;
}

HFONT EmbeddedFont(int pixelHeight, bool italic) {
  static std::map<std::pair<int, bool>, HFONT> fonts;
  HFONT& font = fonts[{pixelHeight, italic}];
  if (!font) {
    LOGFONTW face{};
    face.lfHeight = -pixelHeight;  // negative: the character height, as the font's Height means
    face.lfWeight = FW_NORMAL;
    face.lfItalic = italic;
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfQuality = DEFAULT_QUALITY;
    lstrcpynW(face.lfFaceName, kEmbeddedFamily, LF_FACESIZE);
    font = CreateFontIndirectW(&face);
  }
  return font;
}
