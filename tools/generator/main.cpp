// um-generate-pictures OUTDIR
//   Draws every stored picture of the program and the icon and writes their files into OUTDIR.
// um-generate-pictures --icon SIDE OUT.ico
//   Writes the icon drawn SIDE pixels square (16 to 256), for the desktop's icon theme.
// The output depends on nothing but this code: the same bytes on every run.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pictures/Decoders.h"
#include "tools/generator/Encoders.h"
#include "tools/generator/Figures.h"
#include "tools/generator/Pictures.h"

namespace {

struct OutputFile {
  std::string Name;
  Bytes Content;
};

constexpr int kPoses = 6;
constexpr int kDigits = 6;  // the stopwatch counts the completed seconds 0..5

std::vector<OutputFile> AllFiles() {
  std::vector<OutputFile> files;
  files.push_back({"Img_f.jpg", EncodeJpeg(Landscape())});
  for (int pose = 1; pose <= kPoses; ++pose) {
    files.push_back({"s" + std::to_string(pose) + ".bmp", EncodeBmp(RunnerPose(pose))});
    files.push_back({"o" + std::to_string(pose) + ".bmp", EncodeBmp(BirdPose(pose))});
  }
  files.push_back({"Img_metka.bmp", EncodeBmp(RunnerMarker())});
  files.push_back({"Img_metkaO.bmp", EncodeBmp(BirdMarker())});
  // The digit holders are named from 1: t1 shows 0.
  Bytes digitZero;
  for (int digit = 0; digit < kDigits; ++digit) {
    files.push_back({"t" + std::to_string(digit + 1) + ".jpg", EncodeJpeg(Digit(digit))});
    if (digit == 0) digitZero = files.back().Content;
  }
  // The watch's window shows the 0 exactly as the program decodes it.
  files.push_back({"Image2.gif", EncodeGif(Watch(DecodeJpeg("t1", digitZero)))});
  files.push_back({"uniform-motion.ico", EncodeIco(Icon(StoredIconSide), IconKey)});
  // The Windows program file's icon: Explorer, the taskbar and the Start menu each take the
  // size they show, unscaled.
  std::vector<TBitmap> icons;
  for (const int side : {16, 24, 32, 48, 64, 128, 256}) icons.push_back(Icon(side));
  files.push_back({"uniform-motion-sizes.ico", EncodeIco(icons, IconKey)});
  return files;
}

constexpr int kSmallestIcon = 16;
constexpr int kLargestIcon = 256;

void WriteFile(const std::filesystem::path& path, const Bytes& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(content.data()), std::streamsize(content.size()));
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The side of an icon as given on the command line, or 0 when it is not a whole number in range.
int IconSide(const std::string& text) {
  std::size_t used = 0;
  int side = 0;
  try {
    side = std::stoi(text, &used);
  } catch (const std::exception&) {
    return 0;
  }
  return used == text.size() && side >= kSmallestIcon && side <= kLargestIcon ? side : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool icon = argc == 4 && std::string(argv[1]) == "--icon";
  const int side = icon ? IconSide(argv[2]) : 0;
  if (!(argc == 2 || (icon && side != 0))) {
    std::cerr << "usage: um-generate-pictures OUTDIR\n"
                 "       um-generate-pictures --icon SIDE OUT.ico   (SIDE 16 to 256)\n";
    return 2;
  }
  try {
    if (icon) {
      WriteFile(argv[3], EncodeIco(Icon(side), IconKey));
      return 0;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    for (const OutputFile& file : AllFiles()) WriteFile(directory / file.Name, file.Content);
  } catch (const std::exception& e) {
    std::cerr << "um-generate-pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
