// um-render-window FIRST LAST OUTDIR: writes the program's window, as the headless backend
// shows it, after each of FIRST ... LAST ticks, to OUTDIR/window-N.ppm (binary PPM, 8 bits a
// channel).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/Unit1.h"
#include "platform/widgets/Application.h"
#include "platform/widgets/headless/Headless.h"

namespace {

bool WritePpm(const TBitmap& bitmap, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << bitmap.Width() << ' ' << bitmap.Height() << "\n255\n";
  for (int y = 0; y < bitmap.Height(); ++y)
    for (int x = 0; x < bitmap.Width(); ++x) {
      const TColor c = bitmap.Pixel(x, y);
      const char rgb[] = {static_cast<char>(RedOf(c)), static_cast<char>(GreenOf(c)), static_cast<char>(BlueOf(c))};
      out.write(rgb, 3);
    }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const int first = argc == 4 ? std::atoi(argv[1]) : -1;
  const int last = argc == 4 ? std::atoi(argv[2]) : -1;
  if (first < 0 || last < first) {
    std::cerr << "usage: um-render-window FIRST LAST OUTDIR\n";
    return 2;
  }
  const std::string dir = argv[3];
  auto made = std::make_unique<headless::HeadlessBackend>();
  headless::HeadlessBackend& backend = *made;
  Application->Initialize(std::move(made));
  Application->CreateForm(Form1);
  // The headless loop runs, round after round, the paints due, one task and one tick: each
  // task sees the window after as many ticks as tasks before it.
  bool written = true;
  for (int ticks = 0; ticks <= last; ++ticks)
    backend.Post([&backend, &written, ticks, first, last, dir] {
      if (ticks < first) return;
      const std::string path = dir + "/window-" + std::to_string(ticks) + ".ppm";
      if (!WritePpm(backend.Windows.front()->Presented, path)) {
        std::cerr << "um-render-window: cannot write " << path << "\n";
        written = false;
      }
      if (ticks == last || !written) Form1->Close();
    });
  const int code = Application->Run();
  return written ? code : 1;
}
