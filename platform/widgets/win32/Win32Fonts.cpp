#include "platform/graphics/Fonts.h"
#include "platform/widgets/win32/Win32Native.h"

namespace win32 {

namespace {
// The family name inside the embedded files.
constexpr wchar_t kEmbeddedFamily[] = L"Liberation Sans";
}  // namespace

void RegisterEmbeddedFonts() {
  for (const EmbeddedFile& file : EmbeddedFonts()) {
    DWORD faces = 0;
    // GDI copies the bytes; the faces are private to this process.
    AddFontMemResourceEx(const_cast<std::uint8_t*>(file.Bytes.data()), static_cast<DWORD>(file.Bytes.size()),
                         nullptr, &faces);
  }
}

HFONT EmbeddedFont(Shared& shared, int pixelHeight, bool italic) {
  HFONT& font = shared.Fonts[{pixelHeight, italic}];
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

}  // namespace win32
