/*
 * Turns pictures held in memory into the bytes of BMP, ICO, JPEG and GIF files. BMP and ICO are
 * laid out by hand: sizes and offsets are computed first and written into the headers, so they
 * must agree with the rows appended later, which come from helpers the two formats share. JPEG and
 * GIF go through libjpeg and giflib, whose calls depend on their order, and both collect their
 * output in memory. Failures in the GIF path are thrown as exceptions, while a libjpeg error ends
 * the process.
 */
#include "tools/generator/Encoders.h"

#include <gif_lib.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <memory>
#include <stdexcept>

namespace {

// Appends integers to a caller's byte vector, lowest byte first. It keeps a reference to the
// vector and no position of its own, so other code may append to the same vector between calls;
// the vector must outlive it.
class LittleEndian {
 public:
  explicit LittleEndian(Bytes& out) : out_(out) {}
  void U8(unsigned v) { out_.push_back(static_cast<std::uint8_t>(v)); }
  // Bits above the lowest 16 are dropped without an error.
  void U16(unsigned v) {
    U8(v & 0xFF);
    U8(v >> 8 & 0xFF);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }

 private:
  Bytes& out_;
};

constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kFileHeaderSize = 14;

// Rounds up to a multiple of four: 15 gives 18 / 4 * 4 = 16, while 16 stays 16 and 0 stays 0.
std::uint32_t PaddedToFour(std::uint32_t bytes) { return (bytes + 3) / 4 * 4; }
std::uint32_t BgrRowSize(const TBitmap& picture) { return PaddedToFour(std::uint32_t(picture.Width()) * 3); }

// The BITMAPINFOHEADER of a 24-bit picture whose rows are `rows` high and take `imageSize` bytes.
void AppendInfoHeader(Bytes& out, const TBitmap& picture, std::uint32_t rows, std::uint32_t imageSize) {
  LittleEndian le(out);
  le.U32(kInfoHeaderSize);
  le.U32(std::uint32_t(picture.Width()));
  // Passed separately from the picture because an icon doubles it. A positive height also declares
  // the rows bottom-up, the order AppendBgrRows writes.
  le.U32(rows);
  le.U16(1);   // planes
  le.U16(24);  // bits per pixel
  le.U32(0);   // no compression
  le.U32(imageSize);
  le.U32(0);  // horizontal resolution
  le.U32(0);  // vertical resolution
  le.U32(0);  // colours used
  le.U32(0);  // important colours
}

// Bottom-up blue-green-red rows; pixels of `blackout` (when given) are written black.
void AppendBgrRows(Bytes& out, const TBitmap& picture, const TColor* blackout) {
  // Between 0 and 3 bytes; a 5-pixel row has 15 bytes of colour and gets 1 of padding.
  const std::uint32_t padding = BgrRowSize(picture) - std::uint32_t(picture.Width()) * 3;
  for (int y = picture.Height() - 1; y >= 0; --y) {
    const TColor* row = picture.ScanLine(y);
    for (int x = 0; x < picture.Width(); ++x) {
      const TColor c = blackout && row[x] == *blackout ? clBlack : row[x];
      out.push_back(BlueOf(c));
      out.push_back(GreenOf(c));
      out.push_back(RedOf(c));
    }
    out.insert(out.end(), padding, 0);
  }
}

}  // namespace

Bytes EncodeBmp(const TBitmap& picture) {
  const std::uint32_t imageSize = BgrRowSize(picture) * std::uint32_t(picture.Height());
  const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
  Bytes out;
  LittleEndian le(out);
  le.U8('B');
  le.U8('M');
  // The size of the whole file: a 2x2 picture has two rows of 8 bytes, so 54 + 16 = 70.
  le.U32(offset + imageSize);
  le.U16(0);
  le.U16(0);
  le.U32(offset);
  AppendInfoHeader(out, picture, std::uint32_t(picture.Height()), imageSize);
  AppendBgrRows(out, picture, nullptr);
  return out;
}

Bytes EncodeIco(const TBitmap& picture, TColor key) { return EncodeIco(std::vector<TBitmap>{picture}, key); }

Bytes EncodeIco(const std::vector<TBitmap>& pictures, TColor key) {
  constexpr std::uint32_t kHeaderSize = 6;
  constexpr std::uint32_t kEntrySize = 16;
  const auto maskRowSize = [](const TBitmap& picture) {
    // One bit a pixel, rounded up to whole bytes and then to four: 33 pixels need 5 bytes and take
    // 8.
    return PaddedToFour((std::uint32_t(picture.Width()) + 7) / 8);
  };
  const auto colourSize = [](const TBitmap& picture) { return BgrRowSize(picture) * std::uint32_t(picture.Height()); };
  // Must equal what the second loop appends for the picture, or the directory's later offsets
  // point to the wrong place. A 16x16 picture takes 40 + 768 + 64 = 872 bytes.
  const auto imageSize = [&](const TBitmap& picture) {
    return kInfoHeaderSize + colourSize(picture) + maskRowSize(picture) * std::uint32_t(picture.Height());
  };

  Bytes out;
  LittleEndian le(out);
  le.U16(0);  // reserved
  le.U16(1);  // an icon, not a cursor
  le.U16(std::uint32_t(pictures.size()));
  // Image data starts after the complete directory: with two pictures, at 6 + 2 * 16 = 38.
  std::uint32_t offset = kHeaderSize + kEntrySize * std::uint32_t(pictures.size());
  for (const TBitmap& picture : pictures) {
    le.U8(std::uint32_t(picture.Width()) & 0xFF);  // 256 is stored as 0
    le.U8(std::uint32_t(picture.Height()) & 0xFF);
    le.U8(0);  // no colour table
    le.U8(0);
    le.U16(1);   // planes
    le.U16(24);  // bits per pixel
    le.U32(imageSize(picture));
    le.U32(offset);
    offset += imageSize(picture);
  }
  for (const TBitmap& picture : pictures) {
    const std::uint32_t maskSize = maskRowSize(picture) * std::uint32_t(picture.Height());
    // The height of an icon image counts the colour rows and the mask rows together.
    AppendInfoHeader(out, picture, 2 * std::uint32_t(picture.Height()), colourSize(picture) + maskSize);
    // Transparent pixels are black because the colour is XORed onto the background the mask has
    // kept; another value would alter that background.
    AppendBgrRows(out, picture, &key);
    for (int y = picture.Height() - 1; y >= 0; --y) {
      // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1. Starting from zeros
      // leaves the padding clear.
      Bytes row(maskRowSize(picture), 0);
      for (int x = 0; x < picture.Width(); ++x)
        if (picture.Pixel(x, y) == key) row[std::size_t(x) / 8] |= std::uint8_t(0x80u >> (x % 8));
      out.insert(out.end(), row.begin(), row.end());
    }
  }
  return out;
}

Bytes EncodeJpeg(const TBitmap& picture, int quality,
                 const std::function<void(jpeg_compress_struct&)>& adjust) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // libjpeg's own handler reports the fault and ends the generator, which is all it can do.
  info.err = jpeg_std_error(&errors);
  // Creation can already report an error, so the handler has to be in place before it.
  jpeg_create_compress(&info);
  // A null buffer makes libjpeg allocate and grow its own, which the caller must free.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);

  info.image_width = JDIMENSION(picture.Width());
  info.image_height = JDIMENSION(picture.Height());
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space set above, and they overwrite quality and
  // sampling, so those settings have to follow.
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, JCS_YCbCr);
  jpeg_set_quality(&info, quality, TRUE);
  info.write_JFIF_header = TRUE;
  info.JFIF_major_version = 1;
  info.JFIF_minor_version = 1;
  info.density_unit = 0;
  info.X_density = 1;
  info.Y_density = 1;
  info.optimize_coding = FALSE;
  info.restart_interval = 0;
  info.restart_in_rows = 0;
  // The integer transform keeps floating-point differences between machines out of the result.
  info.dct_method = JDCT_ISLOW;
  info.comp_info[0].h_samp_factor = 2;
  info.comp_info[0].v_samp_factor = 2;
  for (int c = 1; c < 3; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }

  // Runs after the settings above so that it can override them, and before compression starts,
  // when they take effect.
  if (adjust) adjust(info);

  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(std::size_t(picture.Width()) * 3);
  // jpeg_write_scanlines advances next_scanline, so the loop needs no counter.
  while (info.next_scanline < info.image_height) {
    const TColor* source = picture.ScanLine(int(info.next_scanline));
    for (int x = 0; x < picture.Width(); ++x) {
      row[std::size_t(x) * 3] = RedOf(source[x]);
      row[std::size_t(x) * 3 + 1] = GreenOf(source[x]);
      row[std::size_t(x) * 3 + 2] = BlueOf(source[x]);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The buffer pointer and size are final once jpeg_finish_compress has run; the bytes are copied
  // before the buffer is freed.
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

namespace {

// giflib's output callback. UserData is the vector given to EGifOpen, and returning the full
// length reports success.
int WriteToBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

// Closes the file when an exception leaves EncodeGif early; the close error is dropped, as another
// failure is already on its way.
struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = E_GIF_SUCCEEDED;
    EGifCloseFile(gif, &error);
  }
};

struct ColourMapFreer {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

void Check(int result, const char* step) {
  if (result != GIF_OK) throw std::runtime_error(std::string("GIF encoder: ") + step + " failed");
}

}  // namespace

Bytes EncodeGif(const IndexedPicture& picture) {
  // TableBits of 3 gives 8 entries. It may not exceed 8, since the colour array holds 256.
  const int entries = 1 << picture.TableBits;
  std::array<GifColorType, 256> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = {RedOf(picture.Palette[i]), GreenOf(picture.Palette[i]), BlueOf(picture.Palette[i])};
  std::unique_ptr<ColorMapObject, ColourMapFreer> map(GifMakeMapObject(entries, colours.data()));
  if (!map) throw std::runtime_error("GIF encoder: no memory for the colour table");

  // Declared before the GIF handle so that it is destroyed after it: closing the handle during
  // unwinding can still write here.
  Bytes out;
  int error = E_GIF_SUCCEEDED;
  std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, WriteToBytes, &error));
  if (!gif) throw std::runtime_error("GIF encoder: cannot start the file");
  // Has to precede the screen descriptor, because the file's signature is written with it.
  EGifSetGifVersion(gif.get(), true);
  Check(EGifPutScreenDesc(gif.get(), picture.Width, picture.Height, 8, picture.BackgroundIndex,
                          picture.LocalTable ? nullptr : map.get()),
        "the logical screen");

  // The control block applies to the image that follows it, so it is written first. Without it,
  // TransparentIndex has no effect.
  if (picture.HasControl) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = 10;
    control.TransparentColor = picture.TransparentIndex;
    GifByteType extension[4];
    const auto length = EGifGCBToExtension(&control, extension);
    Check(EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, int(length), extension),
          "the graphic control extension");
  }

  Check(EGifPutImageDesc(gif.get(), 0, 0, picture.Width, picture.Height, picture.Interlaced,
                         picture.LocalTable ? map.get() : nullptr),
        "the image descriptor");
  // Interlaced rows go every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
  constexpr int kPassStart[] = {0, 4, 2, 1};
  // giflib expects rows already in interlaced order. For a height of 10 the passes give 0, 8; then
  // 4; then 2, 6; then 1, 3, 5, 7, 9.
  constexpr int kPassStep[] = {8, 8, 4, 2};
  std::vector<GifPixelType> row(std::size_t(picture.Width));
  for (int pass = 0; pass < (picture.Interlaced ? 4 : 1); ++pass) {
    const int start = picture.Interlaced ? kPassStart[pass] : 0;
    const int step = picture.Interlaced ? kPassStep[pass] : 1;
    for (int y = start; y < picture.Height; y += step) {
      const auto* first = picture.Indices.data() + std::size_t(y) * std::size_t(picture.Width);
      // Copied because EGifPutLine takes a pointer to mutable pixels and the picture is const.
      row.assign(first, first + picture.Width);
      Check(EGifPutLine(gif.get(), row.data(), picture.Width), "an image row");
    }
  }
  Check(EGifPutComment(gif.get(), picture.Comment.c_str()), "the comment");

  // Closing frees the handle, so ownership is given up first to keep GifCloser from closing it
  // twice. The explicit close completes the bytes before they are returned and lets a failure be
  // reported.
  GifFileType* file = gif.release();
  if (EGifCloseFile(file, &error) != GIF_OK) throw std::runtime_error("GIF encoder: cannot finish the file");
  return out;
}
