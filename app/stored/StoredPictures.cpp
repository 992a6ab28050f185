/*
 * Finds the embedded file that belongs to a control's name and builds a Picture from it. A short
 * table of shared files is consulted first, then the embedded files are searched for the holder's
 * name plus a known extension. That extension also selects the decoder kind. The icon is fetched
 * by its full name.
 */
#include "app/stored/StoredPictures.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/pictures/PictureError.h"

namespace {

// Holders that show another holder's file.
struct SharedFile {
  std::string_view Holder;
  std::string_view File;
};
// Each File must be the exact name of an embedded file and end in a suffix from kExtensions, since
// the lookups that follow use both results without a null test.
constexpr std::array<SharedFile, 2> kSharedFiles = {{
    {"t0", "t1.jpg"},
    {"Image3", "Image2.gif"},
}};

struct Extension {
  std::string_view Suffix;
  PictureKind Kind;
};
constexpr std::array<Extension, 3> kExtensions = {{
    {".bmp", PictureKind::Bmp},
    {".jpg", PictureKind::Jpeg},
    {".gif", PictureKind::Gif},
}};

constexpr std::string_view kIconFile = "uniform-motion.ico";

const Extension* ExtensionOf(std::string_view file) {
  // The comparison is case-sensitive, so "s1.BMP" would match no entry.
  const auto it = std::find_if(kExtensions.begin(), kExtensions.end(),
                               [file](const Extension& e) { return file.ends_with(e.Suffix); });
  return it == kExtensions.end() ? nullptr : &*it;
}

const EmbeddedFile* FindFile(std::string_view name) {
  const auto files = StoredPictureFiles();
  const auto it = std::find_if(files.begin(), files.end(), [name](const EmbeddedFile& f) { return f.Name == name; });
  return it == files.end() ? nullptr : &*it;
}

}  // namespace

const EmbeddedFile& StoredFileOf(std::string_view holder) {
  const auto shared = std::find_if(kSharedFiles.begin(), kSharedFiles.end(),
                                   [holder](const SharedFile& s) { return s.Holder == holder; });
  if (shared != kSharedFiles.end()) return *FindFile(shared->File);
  for (const EmbeddedFile& file : StoredPictureFiles()) {
    const Extension* extension = ExtensionOf(file.Name);
    // The length test makes the match exact. For "s1", "s1.bmp" has 2 + 4 = 6 characters and fits,
    // while "s10.bmp" has 7 and is passed over although it starts with "s1".
    if (extension && file.Name.size() == holder.size() + extension->Suffix.size() && file.Name.starts_with(holder))
      return file;
  }
  throw PictureError(std::string(holder), "no stored picture belongs to this control");
}

Picture LoadStoredPicture(std::string_view holder, bool transparent) {
  const EmbeddedFile& file = StoredFileOf(holder);
  // ExtensionOf finds an entry here: a searched file was accepted by its suffix, and both shared
  // files end in listed ones.
  Picture picture = Picture::FromFile(std::string(holder), ExtensionOf(file.Name)->Kind, file.Bytes);
  picture.SetTransparent(transparent);
  return picture;
}

std::span<const std::uint8_t> StoredIcon() { return FindFile(kIconFile)->Bytes; }
