// um-fuzz-corpus OUTDIR
//   Writes the fuzz targets' seed corpora into OUTDIR/bmp, ico, gif, jpeg and jpeg-size: small
//   pictures of every form the decoders accept, and JPEGs at the decoder's limits, so that the
//   fuzzers start from files that reach every branch of a good decode and of those refusals.
//   `regenerate-fuzz-corpus` rewrites fuzz/corpus with it.
// The output depends on nothing but this code and the encoders: the same bytes on every run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include "tools/generator/Encoders.h"

namespace {

namespace fs = std::filesystem;

// Gradients with a checker on top: flat areas, edges and every channel in use.
TBitmap Pattern(int width, int height) {
  TBitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool check = (x / 3 + y / 3) % 2 == 0;
      picture.SetPixel(x, y, RGBColor(std::uint8_t(x * 255 / width), std::uint8_t(y * 255 / height),
                                      check ? 200 : 40));
    }
  return picture;
}

using Adjust = std::function<void(jpeg_compress_struct&)>;

void Sampling(jpeg_compress_struct& info, int h, int v) {
  info.comp_info[0].h_samp_factor = h;
  info.comp_info[0].v_samp_factor = v;
}

// 190 scans: the DC of every component, then each AC coefficient of each component alone.
void EveryCoefficientAlone(jpeg_compress_struct& info) {
  static std::vector<jpeg_scan_info> scans = [] {
    std::vector<jpeg_scan_info> list{{3, {0, 1, 2, 0}, 0, 0, 0, 0}};
    for (int component = 0; component < 3; ++component)
      for (int k = 1; k < 64; ++k) list.push_back({1, {component, 0, 0, 0}, k, k, 0, 0});
    return list;
  }();
  info.scan_info = scans.data();
  info.num_scans = int(scans.size());
}

// The size in the start-of-frame segment (SOF0 or SOF2) rewritten: a small file that claims a
// large picture.
void ClaimSize(Bytes& jpeg, int width, int height) {
  for (std::size_t at = 2; at + 8 < jpeg.size();) {
    const std::uint8_t code = jpeg[at + 1];
    if (code == 0xC0 || code == 0xC2) {
      jpeg[at + 5] = std::uint8_t(height >> 8);
      jpeg[at + 6] = std::uint8_t(height);
      jpeg[at + 7] = std::uint8_t(width >> 8);
      jpeg[at + 8] = std::uint8_t(width);
      return;
    }
    at += 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
  }
  throw std::runtime_error("JPEG: no start of frame");
}

// A form the decoders accept, or one that reaches a limit they refuse at.
struct JpegForm {
  const char* Name;
  int Width;
  int Height;
  int Quality;
  Adjust Change;
  std::function<void(Bytes&)> Patch = {};
};

const std::vector<JpegForm>& JpegForms() {
  static const std::vector<JpegForm> forms = {
      {"baseline-420", 16, 16, 65, {}},
      {"baseline-444", 8, 8, 65, [](auto& info) { Sampling(info, 1, 1); }},
      {"baseline-422", 17, 9, 65, [](auto& info) { Sampling(info, 2, 1); }},
      {"baseline-440", 9, 17, 65, [](auto& info) { Sampling(info, 1, 2); }},
      {"baseline-411", 32, 8, 65, [](auto& info) { Sampling(info, 4, 1); }},
      {"grey", 9, 7, 65, [](auto& info) { jpeg_set_colorspace(&info, JCS_GRAYSCALE); }},
      {"rgb", 8, 8, 65, [](auto& info) { jpeg_set_colorspace(&info, JCS_RGB); }},
      {"progressive", 24, 8, 65, [](auto& info) { jpeg_simple_progression(&info); }},
      {"optimised", 16, 16, 65, [](auto& info) { info.optimize_coding = TRUE; }},
      {"restarts", 32, 16, 65, [](auto& info) { info.restart_interval = 1; }},
      {"arithmetic", 16, 16, 65, [](auto& info) { info.arith_code = TRUE; }},
      {"arithmetic-progressive", 16, 16, 65,
       [](auto& info) {
         info.arith_code = TRUE;
         jpeg_simple_progression(&info);
       }},
      {"quality-100", 8, 8, 100, {}},
      {"quality-5", 8, 8, 5, {}},
      {"one-pixel", 1, 1, 65, {}},
      {"every-coefficient-alone", 8, 8, 65, EveryCoefficientAlone},
      {"progressive-claiming-4096x4096", 8, 8, 65, [](auto& info) { jpeg_simple_progression(&info); },
       [](Bytes& file) { ClaimSize(file, 4096, 4096); }},
  };
  return forms;
}

// The file up to the end of its first start-of-scan segment: all that reading the size needs.
Bytes HeaderOf(const Bytes& jpeg) {
  for (std::size_t at = 2; at + 3 < jpeg.size();) {
    if (jpeg[at] != 0xFF) throw std::runtime_error("JPEG: no marker where one belongs");
    const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
    if (jpeg[at + 1] == 0xDA) return Bytes(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(at + 2 + length));
    at += 2 + length;
  }
  throw std::runtime_error("JPEG: no start of scan");
}

IndexedPicture Indexed(int width, int height, int tableBits) {
  IndexedPicture picture;
  picture.Width = width;
  picture.Height = height;
  picture.Comment = "fuzz";
  picture.TableBits = tableBits;
  for (int i = 0; i < 256; ++i) picture.Palette[std::size_t(i)] = RGBColor(std::uint8_t(i), std::uint8_t(255 - i), 128);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.Indices.push_back(std::uint8_t((x + 3 * y) % (1 << tableBits)));
  return picture;
}

struct GifForm {
  const char* Name;
  IndexedPicture Picture;
};

std::vector<GifForm> GifForms() {
  auto opaque = Indexed(3, 2, 8);
  opaque.HasControl = false;
  auto local = Indexed(6, 5, 4);
  local.LocalTable = true;
  auto interlaced = Indexed(6, 11, 3);
  interlaced.Interlaced = true;
  auto interlacedLocal = interlaced;
  interlacedLocal.LocalTable = true;
  auto keyOutside = Indexed(4, 4, 2);
  keyOutside.TransparentIndex = 7;
  return {{"keyed-6x4", Indexed(6, 4, 8)}, {"opaque-3x2", opaque},           {"two-colours-5x3", Indexed(5, 3, 1)},
          {"local-6x5", local},            {"interlaced-6x11", interlaced}, {"interlaced-local-6x11", interlacedLocal},
          {"key-outside-table-4x4", keyOutside}};
}

void Write(const fs::path& path, const Bytes& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

fs::path Fresh(const fs::path& directory) {
  fs::remove_all(directory);
  fs::create_directories(directory);
  return directory;
}

void WriteCorpora(const fs::path& out) {
  const fs::path bmp = Fresh(out / "bmp");
  // Every row padding: widths 4n to 4n+3.
  for (const auto& [width, height] : {std::pair{1, 1}, {2, 3}, {3, 2}, {4, 1}, {5, 4}})
    Write(bmp / (std::to_string(width) + "x" + std::to_string(height) + ".bmp"), EncodeBmp(Pattern(width, height)));

  const fs::path ico = Fresh(out / "ico");
  // The mask rows padded from 1 to 5 bytes; the key leaves holes in the bigger ones.
  const TColor key = RGBColor(40, 40, 200);
  for (const auto& [width, height] : {std::pair{1, 1}, {5, 2}, {16, 16}, {33, 3}}) {
    TBitmap picture = Pattern(width, height);
    if (width > 1) picture.SetPixel(width / 2, height / 2, key);
    Write(ico / (std::to_string(width) + "x" + std::to_string(height) + ".ico"), EncodeIco(picture, key));
  }

  const fs::path gif = Fresh(out / "gif");
  for (const GifForm& form : GifForms()) Write(gif / (std::string(form.Name) + ".gif"), EncodeGif(form.Picture));

  const fs::path jpeg = Fresh(out / "jpeg");
  const fs::path header = Fresh(out / "jpeg-size");
  for (const JpegForm& form : JpegForms()) {
    const std::string name =
        std::string(form.Name) + "-" + std::to_string(form.Width) + "x" + std::to_string(form.Height) + ".jpg";
    Bytes file = EncodeJpeg(Pattern(form.Width, form.Height), form.Quality, form.Change);
    if (form.Patch) form.Patch(file);
    Write(jpeg / name, file);
    Write(header / name, HeaderOf(file));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: um-fuzz-corpus OUTDIR\n";
    return 2;
  }
  try {
    WriteCorpora(argv[1]);
  } catch (const std::exception& e) {
    std::cerr << "um-fuzz-corpus: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
