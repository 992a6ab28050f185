// Writes the program's icon as a PNG file for the desktop's icon theme: icon-to-png OUT.png
#include <QImage>
#include <cstdio>

#include "pictures/StoredPictures.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: icon-to-png OUT.png\n");
    return 2;
  }
  const auto icon = StoredIcon();
  QImage image;
  if (!image.loadFromData(icon.data(), static_cast<int>(icon.size()), "ICO")) {
    std::fprintf(stderr, "icon-to-png: the stored icon cannot be read\n");
    return 1;
  }
  if (!image.save(argv[1], "PNG")) {
    std::fprintf(stderr, "icon-to-png: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
