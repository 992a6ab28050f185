#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/pictures/Picture.h"
#include "platform/graphics/Embedded.h"

// The picture files compiled into the program, named after their holders (Img_f.jpg,
// s1.bmp ... Image2.gif, the icon uniform-motion.ico).
std::span<const EmbeddedFile> StoredPictureFiles();

// The file that a control's picture is stored as: t0 holds the file of t1, Image3 the file
// of Image2, every other holder the file named after it. Throws PictureError when the
// holder has no stored picture.
const EmbeddedFile& StoredFileOf(std::string_view holder);

// The holder's stored picture, with the holder's Transparent flag applied.
Picture LoadStoredPicture(std::string_view holder, bool transparent);

// The window's and the program's icon (a .ico file).
std::span<const std::uint8_t> StoredIcon();
