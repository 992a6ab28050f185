#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pictures/ByteReader.h"
#include "platform/pictures/Decoders.h"
#include "platform/pictures/PictureError.h"
#include "platform/pictures/PixelLimit.h"

namespace {

// giflib reads through this callback from inside its own C frames, which no exception may
// cross: it cannot throw (noexcept makes sure), so running out of bytes is only noted here and
// named once giflib has returned its failure to us.
struct MemorySource {
  ByteReader Reader;
  bool RanOut = false;
};

int ReadFromMemory(GifFileType* gif, GifByteType* buffer, int length) noexcept {
  auto* source = static_cast<MemorySource*>(gif->UserData);
  const auto wanted = static_cast<std::size_t>(std::max(length, 0));
  const auto bytes = source->Reader.TakeSome(wanted);
  if (bytes.size() < wanted) source->RanOut = true;
  std::copy(bytes.begin(), bytes.end(), buffer);
  return static_cast<int>(bytes.size());
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int error = D_GIF_SUCCEEDED;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// Rows of an interlaced image arrive in four passes, each a start row and a step.
struct Pass {
  int Start;
  int Step;
};
constexpr std::array<Pass, 4> kInterlacedPasses = {{{0, 8}, {4, 8}, {2, 4}, {1, 2}}};
constexpr std::array<Pass, 1> kSequentialPass = {{{0, 1}}};

class GifReader {
 public:
  GifReader(std::string_view picture, std::span<const std::uint8_t> file)
      : picture_(picture), source_{ByteReader(file)} {}

  DecodedGif Decode() {
    int error = D_GIF_SUCCEEDED;
    gif_.reset(DGifOpen(&source_, ReadFromMemory, &error));
    if (!gif_) RefuseLibrary(error);
    // The screen counts toward the limit only as far as the image covers it.
    screenWidth_ = CheckSide("screen width", gif_->SWidth);
    screenHeight_ = CheckSide("screen height", gif_->SHeight);
    for (;;) {
      GifRecordType type = UNDEFINED_RECORD_TYPE;
      if (DGifGetRecordType(gif_.get(), &type) == GIF_ERROR) RefuseLibrary(gif_->Error);
      switch (type) {
        case EXTENSION_RECORD_TYPE:
          ReadExtension();
          break;
        case IMAGE_DESC_RECORD_TYPE:
          return ReadFirstImage();
        case TERMINATE_RECORD_TYPE:
          Refuse("the file ends before its first image");
        default:
          Refuse("unexpected record before the first image");
      }
    }
  }

 private:
  [[noreturn]] void Refuse(const std::string& fault) const {
    throw PictureError(std::string(picture_), fault);
  }

  [[noreturn]] void RefuseLibrary(int error) const {
    if (source_.RanOut)
      Refuse("truncated file: it ends at byte " + std::to_string(source_.Reader.Position()));
    const char* text = GifErrorString(error);
    Refuse(text ? std::string(text) : "giflib error " + std::to_string(error));
  }

  int CheckSide(const char* name, int side) const {
    if (side <= 0 || side > kMaxPictureSide)
      Refuse(std::string(name) + " " + std::to_string(side) + " outside 1.." +
             std::to_string(kMaxPictureSide));
    return side;
  }

  // Only the graphic control extension matters: the last one before the image gives its rule.
  void ReadExtension() {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif_.get(), &code, &block) == GIF_ERROR) RefuseLibrary(gif_->Error);
    if (code == GRAPHICS_EXT_FUNC_CODE) {
      GraphicsControlBlock control{};
      if (!block || DGifExtensionToGCB(block[0], block + 1, &control) == GIF_ERROR)
        Refuse("malformed graphic control extension");
      control_ = control;
    }
    while (block)
      if (DGifGetExtensionNext(gif_.get(), &block) == GIF_ERROR) RefuseLibrary(gif_->Error);
  }

  DecodedGif ReadFirstImage() {
    if (DGifGetImageDesc(gif_.get()) == GIF_ERROR) RefuseLibrary(gif_->Error);
    const GifImageDesc& image = gif_->Image;
    const int width = CheckSide("image width", image.Width);
    const int height = CheckSide("image height", image.Height);
    if (image.Left + width > screenWidth_ || image.Top + height > screenHeight_)
      Refuse("image " + std::to_string(width) + "x" + std::to_string(height) + " at (" +
             std::to_string(image.Left) + ", " + std::to_string(image.Top) +
             ") does not lie inside the " + std::to_string(screenWidth_) + "x" +
             std::to_string(screenHeight_) + " screen");
    const ColorMapObject* table = image.ColorMap ? image.ColorMap : gif_->SColorMap;
    if (!table || table->ColorCount <= 0) Refuse("no colour table for the first image");

    std::array<TColor, 256> palette{};
    const int entries = std::min(table->ColorCount, int(palette.size()));
    for (int i = 0; i < entries; ++i)
      palette[i] = RGBColor(table->Colors[i].Red, table->Colors[i].Green, table->Colors[i].Blue);

    DecodedGif decoded;
    if (control_ && control_->TransparentColor >= 0 && control_->TransparentColor < entries) {
      decoded.HasKey = true;
      decoded.Key = palette[control_->TransparentColor];
    }

    // The pixels are gathered as giflib delivers them, in the order the file holds the rows:
    // a header may declare millions of pixels over an image with no data, and such a file must
    // cost no more than what it really holds. An interlaced image's rows are then put in place.
    CheckPixelCount(picture_, width, height);
    const std::span<const Pass> passes = image.Interlace ? std::span<const Pass>(kInterlacedPasses)
                                                         : std::span<const Pass>(kSequentialPass);
    std::vector<TColor> pixels;
    pixels.reserve(std::size_t(width) * std::size_t(height));
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    ForEachRow(passes, height, [&](int y) {
      if (DGifGetLine(gif_.get(), line.data(), width) == GIF_ERROR) RefuseLibrary(gif_->Error);
      for (int x = 0; x < width; ++x) {
        if (line[std::size_t(x)] >= entries)
          Refuse("pixel index " + std::to_string(line[std::size_t(x)]) + " at (" +
                 std::to_string(x) + ", " + std::to_string(y) + ") lies outside the " +
                 std::to_string(entries) + "-entry colour table");
        pixels.push_back(palette[line[std::size_t(x)]]);
      }
    });
    if (image.Interlace) PutRowsInPlace(pixels, width, height, passes);
    decoded.Image = TBitmap(width, height, std::move(pixels));
    return decoded;
  }

  // Moves each row from its place in the file to its place in the picture, following each
  // cycle of the reordering with one spare row, so that no second copy of the picture is made.
  static void PutRowsInPlace(std::vector<TColor>& pixels, int width, int height,
                             std::span<const Pass> passes) {
    std::vector<int> from(static_cast<std::size_t>(height));  // the file's row shown at each y
    int next = 0;
    ForEachRow(passes, height, [&](int y) { from[std::size_t(y)] = next++; });
    const auto row = [&](int y) { return pixels.begin() + std::ptrdiff_t(y) * width; };
    std::vector<bool> placed(static_cast<std::size_t>(height));
    std::vector<TColor> spare(static_cast<std::size_t>(width));
    for (int start = 0; start < height; ++start) {
      if (placed[std::size_t(start)]) continue;
      std::copy_n(row(start), width, spare.begin());
      int y = start;
      for (; from[std::size_t(y)] != start; y = from[std::size_t(y)]) {
        std::copy_n(row(from[std::size_t(y)]), width, row(y));
        placed[std::size_t(y)] = true;
      }
      std::copy(spare.begin(), spare.end(), row(y));
      placed[std::size_t(y)] = true;
    }
  }

  // The image's rows in the order the file holds them.
  template <typename Each>
  static void ForEachRow(std::span<const Pass> passes, int height, Each&& each) {
    for (const Pass& pass : passes)
      for (int y = pass.Start; y < height; y += pass.Step) each(y);
  }

  std::string_view picture_;
  MemorySource source_;
  GifHandle gif_;
  int screenWidth_ = 0;
  int screenHeight_ = 0;
  std::optional<GraphicsControlBlock> control_;
};

}  // namespace

DecodedGif DecodeGif(std::string_view picture, std::span<const std::uint8_t> file) {
  return GifReader(picture, file).Decode();
}
