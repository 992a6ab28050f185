#include <QImage>

#include "tests/e2e/ProgramWindow.h"

bool SavePng(const TBitmap& image, const std::string& path) {
  // The surfaces' words are Qt's RGB32 pixels, so the image can borrow them.
  const QImage view(reinterpret_cast<const uchar*>(image.ScanLine(0)), image.Width(), image.Height(),
                    static_cast<qsizetype>(image.Width() * sizeof(TColor)), QImage::Format_RGB32);
  return view.save(QString::fromStdString(path), "PNG");
}
