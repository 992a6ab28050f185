#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include <cstdint>
#include <span>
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

  // The scans are counted from the file's markers before libjpeg decodes any (CountScans);
  // libjpeg's own count stops it at the same limit should the two ever read a file apart.
  static void LimitScans(j_common_ptr info) noexcept {
    if (!info->is_decompressor) return;
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number <= kMaxJpegScans) return;
    JpegSession& session = Of(info);
    std::snprintf(session.Message, sizeof session.Message, "more than %d scans", kMaxJpegScans);
    std::longjmp(session.Escape, 1);
  }
};

// The scans the file holds, counted from its markers up to one past the limit: each
// start-of-scan segment is followed by its entropy-coded data, which runs to the next marker
// that is neither a stuffed zero nor a restart. Where the markers stop making sense the count
// stops too, and the file is left to libjpeg, which refuses it.
int CountScans(std::span<const std::uint8_t> file) {
  constexpr std::uint8_t kStartOfScan = 0xDA, kEndOfImage = 0xD9, kTemporary = 0x01;
  const auto restart = [](std::uint8_t code) { return code >= 0xD0 && code <= 0xD7; };
  int scans = 0;
  std::size_t at = 2;  // past the start of image
  while (at + 1 < file.size() && scans <= kMaxJpegScans) {
    if (file[at] != 0xFF) break;
    const std::uint8_t code = file[at + 1];
    if (code == 0xFF) {  // a fill byte before a marker
      ++at;
      continue;
    }
    at += 2;
    if (code == kEndOfImage) break;
    if (code == kTemporary || restart(code)) continue;  // markers without a segment
    if (at + 1 >= file.size()) break;
    const std::size_t length = std::size_t{file[at]} << 8 | file[at + 1];
    if (length < 2) break;
    at += length;
    if (code != kStartOfScan) continue;
    ++scans;
    while (at + 1 < file.size() &&
           !(file[at] == 0xFF && file[at + 1] != 0x00 && !restart(file[at + 1])))
      ++at;
  }
  return scans;
}

// What libjpeg holds for a file of several scans (a progressive one, or one that sends its
// components apart): every coefficient of the picture until the last scan is in, one block
// of 64 for each 8x8 pixels of each component, rounded up to whole sampling units.
bool MeasureCoefficients(JpegSession& session, std::int64_t& bytes) {
  if (setjmp(session.Escape)) return false;
  jpeg_decompress_struct& info = session.Info;
  bytes = 0;
  if (!jpeg_has_multiple_scans(&info)) return true;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    const auto roundUp = [](std::int64_t n, std::int64_t unit) { return (n + unit - 1) / unit * unit; };
    bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
             roundUp(component.height_in_blocks, component.v_samp_factor) * std::int64_t{sizeof(JBLOCK)};
  }
  return true;
}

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
  if (CountScans(file) > kMaxJpegScans)
    throw PictureError(std::string(picture), "more than " + std::to_string(kMaxJpegScans) + " scans");
  if (!ReadHeader(session, file)) throw PictureError(std::string(picture), session.Message);
  const JDIMENSION width = session.Info.image_width;
  const JDIMENSION height = session.Info.image_height;
  if (width == 0 || height == 0 || width > JDIMENSION(kMaxPictureSide) ||
      height > JDIMENSION(kMaxPictureSide))
    throw PictureError(std::string(picture), "size " + std::to_string(width) + "x" +
                                                 std::to_string(height) + " outside 1.." +
                                                 std::to_string(kMaxPictureSide) + " a side");
  CheckPixelCount(picture, int(width), int(height));
  std::int64_t coefficients = 0;
  if (!MeasureCoefficients(session, coefficients))
    throw PictureError(std::string(picture), session.Message);
  const std::int64_t needed = coefficients + std::int64_t{width} * height * std::int64_t{sizeof(TColor)};
  if (needed > kMaxPictureBytes) {
    constexpr std::int64_t kMiB = std::int64_t{1} << 20;
    throw PictureError(std::string(picture),
                       std::to_string(width) + "x" + std::to_string(height) + " in several scans needs " +
                           std::to_string((needed + kMiB - 1) / kMiB) +
                           " MiB, its coefficients beside its pixels, more than the " +
                           std::to_string(kMaxPictureBytes / kMiB) + " MiB a picture may take");
  }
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
