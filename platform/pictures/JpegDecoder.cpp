#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include <string>
#include <vector>

#include "platform/pictures/Decoders.h"
#include "platform/pictures/PictureError.h"
#include "platform/pictures/PixelLimit.h"

namespace {

// libjpeg's own error handler ends the process. Ours jumps back to the setjmp in the function
// that called into libjpeg, which reports the message as a PictureError once it is safely
// outside libjpeg's C frames: no exception may unwind through them, so the callbacks below
// are noexcept and leave only by returning or by that jump. Between a setjmp and its longjmp
// nothing with a destructor may live, so the functions that call setjmp hold only plain data.
struct JpegSession {
  jpeg_decompress_struct Info{};
  jpeg_error_mgr Errors{};
  jpeg_progress_mgr Progress{};
  std::jmp_buf Escape{};
  char Message[JMSG_LENGTH_MAX] = {};

  JpegSession() {
    Info.err = jpeg_std_error(&Errors);
    Errors.error_exit = GiveUp;
    Errors.emit_message = Notice;
    Progress.progress_monitor = LimitScans;
    Info.client_data = this;
  }
  // Safe before jpeg_create_decompress too: libjpeg frees nothing while Info.mem is null.
  ~JpegSession() { jpeg_destroy_decompress(&Info); }
  JpegSession(const JpegSession&) = delete;
  JpegSession& operator=(const JpegSession&) = delete;

  static JpegSession& Of(j_common_ptr info) {
    return *static_cast<JpegSession*>(info->client_data);
  }

  [[noreturn]] static void GiveUp(j_common_ptr info) noexcept {
    JpegSession& session = Of(info);
    info->err->format_message(info, session.Message);
    std::longjmp(session.Escape, 1);
  }

  // Level -1 is a warning, which libjpeg raises for corrupt data it would paper over
  // (a bad Huffman code, a premature end); such a picture is refused, not half shown.
  static void Notice(j_common_ptr info, int level) noexcept {
    if (level < 0) GiveUp(info);
  }

  // A progressive file can hold any number of scans; past a generous limit it is refused
  // rather than left to spin.
  static constexpr int kMaxScans = 1000;
  static void LimitScans(j_common_ptr info) noexcept {
    if (!info->is_decompressor) return;
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number <= kMaxScans) return;
    JpegSession& session = Of(info);
    std::snprintf(session.Message, sizeof session.Message, "more than %d scans", kMaxScans);
    std::longjmp(session.Escape, 1);
  }
};

bool ReadHeader(JpegSession& session, std::span<const std::uint8_t> file) {
  if (setjmp(session.Escape)) return false;
  jpeg_create_decompress(&session.Info);
  session.Info.progress = &session.Progress;
  jpeg_mem_src(&session.Info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&session.Info, TRUE);
  return true;
}

bool Start(JpegSession& session) {
  if (setjmp(session.Escape)) return false;
  jpeg_decompress_struct& info = session.Info;
  info.out_color_space = JCS_RGB;
  info.dct_method = JDCT_FLOAT;
  info.do_fancy_upsampling = TRUE;
  info.do_block_smoothing = TRUE;
  info.scale_num = 1;
  info.scale_denom = 1;
  jpeg_start_decompress(&info);
  return true;
}

// `pixels` has room for the whole picture and grows by one row per decoded row, so that a file
// whose data ends early has cost only the rows it really held.
bool ReadRows(JpegSession& session, std::vector<TColor>& pixels, JSAMPLE* row) {
  if (setjmp(session.Escape)) return false;
  jpeg_decompress_struct& info = session.Info;
  while (info.output_scanline < info.output_height) {
    JSAMPROW rows[1] = {row};
    jpeg_read_scanlines(&info, rows, 1);
    for (JDIMENSION x = 0; x < info.output_width; ++x)
      pixels.push_back(RGBColor(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
  }
  jpeg_finish_decompress(&info);
  return true;
}

TSize OpenHeader(std::string_view picture, JpegSession& session,
                 std::span<const std::uint8_t> file) {
  if (!ReadHeader(session, file)) throw PictureError(std::string(picture), session.Message);
  const JDIMENSION width = session.Info.image_width;
  const JDIMENSION height = session.Info.image_height;
  if (width == 0 || height == 0 || width > JDIMENSION(kMaxPictureSide) ||
      height > JDIMENSION(kMaxPictureSide))
    throw PictureError(std::string(picture), "size " + std::to_string(width) + "x" +
                                                 std::to_string(height) + " outside 1.." +
                                                 std::to_string(kMaxPictureSide) + " a side");
  CheckPixelCount(picture, int(width), int(height));
  return {static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

TSize ReadJpegSize(std::string_view picture, std::span<const std::uint8_t> file) {
  JpegSession session;
  return OpenHeader(picture, session, file);
}

TBitmap DecodeJpeg(std::string_view picture, std::span<const std::uint8_t> file) {
  JpegSession session;
  OpenHeader(picture, session, file);
  if (!Start(session)) throw PictureError(std::string(picture), session.Message);
  const int width = static_cast<int>(session.Info.output_width);
  const int height = static_cast<int>(session.Info.output_height);
  std::vector<TColor> pixels;
  pixels.reserve(std::size_t(width) * std::size_t(height));
  std::vector<JSAMPLE> row(std::size_t(width) * 3);
  if (!ReadRows(session, pixels, row.data()))
    throw PictureError(std::string(picture), session.Message);
  return TBitmap(width, height, std::move(pixels));
}
