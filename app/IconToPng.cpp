// Writes the program's icon as a PNG file for the desktop's icon theme: icon-to-png OUT.png
#include <QImage>
#include <cstdio>
#include <exception>

#include "pictures/Decoders.h"
#include "pictures/StoredPictures.h"
#include "platform/widgets/QtNative.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon-to-png OUT.png\n");
    return 2;
  }
  try {
    // The same image, mask applied, that the window gives the desktop.
    const QImage image = ToQImage(DecodeIco("uniform-motion.ico", StoredIcon()));
    if (!image.save(argv[1], "PNG")) {
      std::fprintf(stderr, "icon-to-png: cannot write %s\n", argv[1]);
      return 1;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "icon-to-png: %s\n", error.what());
    return 1;
  }
  return 0;
}
