// The default title: the program file's name without directory and extension, every letter
// after the first in lower case (Latin and Cyrillic letters, which is what a name holds here).
#include <cstdint>
#include <string>

#include "platform/widgets/Application.h"

namespace {

struct CaseRange {
  char32_t First;
  char32_t Last;
  char32_t ToLower;  // added to a capital in the range
};
constexpr CaseRange kCapitals[] = {
    {U'A', U'Z', 0x20},
    {0x0400, 0x040F, 0x50},  // Ѐ..Џ
    {0x0410, 0x042F, 0x20},  // А..Я
};

char32_t Lower(char32_t c) {
  for (const CaseRange& range : kCapitals)
    if (c >= range.First && c <= range.Last) return c + range.ToLower;
  return c;
}

// A byte that is no part of a two- or three-byte sequence is kept as it is, above the code points.
constexpr char32_t kRawByte = 0x110000;

// The code points of UTF-8 text up to U+FFFF.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
    } else if ((lead & 0xE0) == 0xC0 && i + 1 < text.size()) {
      out.push_back(char32_t(lead & 0x1F) << 6 | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
      i += 2;
    } else if ((lead & 0xF0) == 0xE0 && i + 2 < text.size()) {
      out.push_back(char32_t(lead & 0x0F) << 12 | char32_t(static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6 |
                    (static_cast<unsigned char>(text[i + 2]) & 0x3F));
      i += 3;
    } else {
      out.push_back(kRawByte + lead);
      ++i;
    }
  }
  return out;
}

std::string Encode(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80 || c >= kRawByte) {
      out.push_back(static_cast<char>(c < 0x80 ? c : c - kRawByte));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace

std::string TitleFromProgramPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  std::u32string title = Decode(name);
  for (std::size_t i = 1; i < title.size(); ++i) title[i] = Lower(title[i]);
  return Encode(title);
}
