// um-contact-sheet OUT.png
// One sheet of every stored picture as the program decodes and draws it, magnified four
// times without smoothing: the landscape, the scene with every pose and marker in place, the
// keyed pictures on a checkerboard, the digits, the watch faces and the icon.
#include <QImage>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/pictures/PictureError.h"
#include "app/stored/StoredPictures.h"
#include "platform/graphics/Canvas.h"

namespace {

constexpr int kZoom = 4;
constexpr int kSheetWidth = 940 + 2 * 10;
constexpr int kGap = 10;
constexpr int kLabelHeight = 16;
constexpr TColor kSheetColour = RGBColor(96, 96, 100);
constexpr int kChecker = 4;
constexpr TColor kCheckerLight = RGBColor(236, 236, 236);
constexpr TColor kCheckerDark = RGBColor(196, 196, 196);

struct Holder {
  const char* Name;
  bool Transparent;
};

constexpr Holder kRunnerPoses[] = {{"s1", true}, {"s2", true}, {"s3", true}, {"s4", true}, {"s5", true}, {"s6", true}};
constexpr Holder kBirdPoses[] = {{"o1", true}, {"o2", true}, {"o3", true}, {"o4", true}, {"o5", true}, {"o6", true}};
constexpr Holder kMarkers[] = {{"Img_metka", true}, {"Img_metkaO", true}};
constexpr Holder kDigits[] = {{"t1", true}, {"t2", true}, {"t3", true}, {"t4", true}, {"t5", true}, {"t6", true}};

TBitmap Load(const Holder& h) { return LoadStoredPicture(h.Name, h.Transparent).Bitmap(); }

// The icon's 24-bit rows with its AND mask, the mask shown as the checkerboard.
TBitmap IconOnCheckerboard() {
  const auto ico = StoredIcon();
  const auto u32 = [&](std::size_t at) {
    return std::uint32_t(ico[at]) | std::uint32_t(ico[at + 1]) << 8 | std::uint32_t(ico[at + 2]) << 16 |
           std::uint32_t(ico[at + 3]) << 24;
  };
  const std::size_t image = u32(18);
  const int side = int(u32(image + 4));
  const std::size_t colourRow = std::size_t(side) * 3;
  const std::size_t maskRow = (std::size_t(side) + 31) / 32 * 4;
  const std::size_t colours = image + 40;
  const std::size_t mask = colours + colourRow * std::size_t(side);
  TBitmap icon(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const std::size_t row = std::size_t(side - 1 - y);
      const bool transparent = ico[mask + row * maskRow + std::size_t(x) / 8] & (0x80u >> (x % 8));
      const std::size_t p = colours + row * colourRow + std::size_t(x) * 3;
      const TColor checker = ((x / kChecker + y / kChecker) % 2) ? kCheckerDark : kCheckerLight;
      icon.SetPixel(x, y, transparent ? checker : RGBColor(ico[p + 2], ico[p + 1], ico[p]));
    }
  return icon;
}

class Sheet {
 public:
  Sheet() : surface_(kSheetWidth, 2200, kSheetColour) {
    surface_.Canvas().Font.Color = clWhite;
    surface_.Canvas().Brush.Color = kSheetColour;
  }

  // Starts a row of pictures under a title.
  void Row(const std::string& title) {
    y_ = bottom_ + kGap;
    x_ = kGap;
    surface_.Canvas().TextOut(x_, y_, title);
    y_ += kLabelHeight;
  }

  // Places a picture in the current row, drawn by its rule over a checkerboard, so that its
  // key shows as the board.
  // Returns where the picture's top-left pixel went.
  TPoint Place(const TBitmap& picture, const std::string& label) {
    Checkerboard(x_, y_, picture.Width(), picture.Height());
    return PlaceOpaque(picture, label);
  }
  // Places a picture drawn straight onto the sheet.
  TPoint PlaceOpaque(const TBitmap& picture, const std::string& label) {
    const TPoint at{x_, y_};
    surface_.Canvas().Draw(x_, y_, picture);
    Label(label, picture.Height());
    x_ += std::max(picture.Width(), surface_.Canvas().TextExtent(label).Width) + kGap;
    return at;
  }

  // Draws over what is already on the sheet, as the window draws the digit over a watch face.
  void DrawOver(TPoint at, const TBitmap& picture) { surface_.Canvas().Draw(at.X, at.Y, picture); }

  QImage Magnified() const {
    const int height = bottom_ + kGap;
    QImage image(kSheetWidth * kZoom, height * kZoom, QImage::Format_RGB32);
    for (int y = 0; y < height * kZoom; ++y) {
      auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      const TColor* in = surface_.ScanLine(y / kZoom);
      for (int x = 0; x < kSheetWidth * kZoom; ++x) out[x] = in[x / kZoom];
    }
    return image;
  }

 private:
  void Checkerboard(int left, int top, int width, int height) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        surface_.SetPixel(left + x, top + y, ((x / kChecker + y / kChecker) % 2) ? kCheckerDark : kCheckerLight);
  }
  void Label(const std::string& label, int height) {
    surface_.Canvas().TextOut(x_, y_ + height + 2, label);
    bottom_ = std::max(bottom_, y_ + height + 2 + kLabelHeight);
  }

  TBitmap surface_;
  int x_ = kGap;
  int y_ = 0;
  int bottom_ = 0;
};

// The scene as the ticks compose it: each pose at a tick of its own, the markers of four
// completed seconds.
TBitmap Scene(const TBitmap& landscape) {
  TBitmap frame;
  frame.Assign(landscape);
  frame.SetTransparent(false);
  TCanvas& canvas = frame.Canvas();
  for (int k = 0; k < 5; ++k) canvas.Draw(200 * k, 275, Load(kMarkers[0]));
  for (int k = 0; k < 4; ++k) canvas.Draw(300 * k - 1, 3, Load(kMarkers[1]));
  for (int i = 0; i < 6; ++i) {
    const int tick = 10 + 38 * i;
    canvas.Draw(4 * tick - 35, 180, Load(kRunnerPoses[i]));
    canvas.Draw(6 * tick - 100, 22, Load(kBirdPoses[i]));
  }
  return frame;
}

void DrawSheet(Sheet& sheet) {
  const TBitmap landscape = LoadStoredPicture("Img_f", false).Bitmap();
  sheet.Row("Img_f");
  sheet.PlaceOpaque(landscape, "940x300");
  sheet.Row("The scene: poses 1..6 at ticks 10, 48 .. 200; markers of four seconds");
  sheet.PlaceOpaque(Scene(landscape), "");
  sheet.Row("Runner s1..s6 (key white)");
  for (const Holder& h : kRunnerPoses) sheet.Place(Load(h), h.Name);
  for (const Holder& h : kMarkers) sheet.Place(Load(h), h.Name);
  sheet.Row("Bird o1..o6 (key magenta)");
  for (const Holder& h : kBirdPoses) sheet.Place(Load(h), h.Name);
  sheet.Row("Digits t1..t6, the watch face Image2 (key black), with t4 drawn over its window, the icon");
  for (const Holder& h : kDigits) sheet.PlaceOpaque(Load(h), h.Name);
  const TBitmap watch = LoadStoredPicture("Image2", true).Bitmap();
  sheet.Place(watch, "Image2");
  const TPoint face = sheet.Place(watch, "Image2 + t4");
  sheet.DrawOver({face.X + 31, face.Y + 47}, Load(kDigits[3]));
  sheet.PlaceOpaque(IconOnCheckerboard(), "icon");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: um-contact-sheet OUT.png\n";
    return 2;
  }
  try {
    Sheet sheet;
    DrawSheet(sheet);
    if (!sheet.Magnified().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
      std::cerr << "um-contact-sheet: cannot write " << argv[1] << "\n";
      return 1;
    }
  } catch (const PictureError& e) {
    std::cerr << "um-contact-sheet: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
