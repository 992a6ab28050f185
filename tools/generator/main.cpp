// um-generate-pictures OUTDIR
// Draws every stored picture of the program and the icon and writes their files into OUTDIR.
// The output depends on nothing but this code: the same bytes on every run.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "pictures/Decoders.h"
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
  files.push_back({"uniform-motion.ico", EncodeIco(Icon(), IconKey)});
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: um-generate-pictures OUTDIR\n";
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  try {
    std::filesystem::create_directories(directory);
    for (const OutputFile& file : AllFiles()) {
      const std::filesystem::path path = directory / file.Name;
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(file.Content.data()), std::streamsize(file.Content.size()));
      out.close();
      if (!out) {
        std::cerr << "um-generate-pictures: cannot write " << path.string() << "\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "um-generate-pictures: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
