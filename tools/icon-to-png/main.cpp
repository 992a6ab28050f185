// Writes an icon file as a PNG for the desktop's icon theme: icon-to-png IN.ico OUT.png
#include <QImage>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/pictures/Decoders.h"
#include "platform/widgets/qt/QtNative.h"

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon-to-png IN.ico OUT.png\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) {
    std::fprintf(stderr, "icon-to-png: cannot read %s\n", argv[1]);
    return 1;
  }
  try {
    // The same image, mask applied, that the window gives the desktop.
    const DecodedIcon icon = DecodeIco(argv[1], file);
    const QImage image = ToQImage({.Width = icon.Width, .Height = icon.Height, .Pixels = icon.Pixels});
    if (!image.save(argv[2], "PNG")) {
      std::fprintf(stderr, "icon-to-png: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "icon-to-png: %s\n", error.what());
    return 1;
  }
  return 0;
}
