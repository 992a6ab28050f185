/*
 * Hands the compiled-in font files to Qt and keeps the first family name it reports, which ToQFont
 * uses from then on; fonts converted earlier carry their own name.
 */
#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

#include "platform/graphics/Fonts.h"
#include "platform/widgets/qt/QtNative.h"

namespace {
QString& EmbeddedFamily() {
  static QString family;
  return family;
}
}  // namespace

void RegisterEmbeddedFonts() {
  // The family name doubles as the done mark, so if no file yielded one, a later call tries them
  // all again.
  if (!EmbeddedFamily().isEmpty()) return;
  for (const EmbeddedFile& file : EmbeddedFonts()) {
    // The bytes are compiled into the program, so Qt may read them in place.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(file.Bytes.data()),
                                                     qsizetype(file.Bytes.size()));
    const QStringList families = QFontDatabase::applicationFontFamilies(
        QFontDatabase::addApplicationFontFromData(bytes));
    // A file Qt rejects gives an empty list and is passed over; later families are registered but
    // not chosen.
    if (EmbeddedFamily().isEmpty() && !families.isEmpty()) EmbeddedFamily() = families.front();
  }
}

QFont ToQFont(const TFont& font) {
  QFont result(EmbeddedFamily().isEmpty() ? QString::fromStdString(font.Name) : EmbeddedFamily());
  result.setPixelSize(font.PixelHeight());
  result.setItalic(font.Italic);
  return result;
}
