#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <malloc.h>

#include <fstream>
#endif

#include "platform/pictures/Decoders.h"
#include "platform/pictures/PictureError.h"
#include "tests/pictures/Fixtures.h"

namespace {

// The landscape's form: 940x300 baseline, quality 65, luminance sampled 2x2.
const Bytes& Landscape() {
  static const Bytes file = WriteJpeg(SkyAndField(940, 300), 65);
  return file;
}

// The one decompression the landscape costs, on its first use.
void BM_DecodeJpeg940x300(benchmark::State& state) {
  const Bytes& file = Landscape();
  for (auto _ : state) {
    TBitmap decoded = DecodeJpeg("Img_f", file);
    benchmark::DoNotOptimize(decoded.ScanLine(0));
  }
  state.SetItemsProcessed(state.iterations() * 940 * 300);
  state.counters["file_bytes"] = double(file.size());
}
BENCHMARK(BM_DecodeJpeg940x300)->Unit(benchmark::kMicrosecond);

// Hostile files against a plain file of a picture of the same size: what each costs in time
// (`time_vs_plain`) and at the peak of resident memory above where it started (`peak_MiB`,
// beside the plain file's `plain_peak_MiB`), whether it is refused or decoded.
struct Hostile {
  const char* Name;
  std::function<Bytes()> File;
  std::function<Bytes()> Plain;
  bool Jpeg;
};

void Decode(const Hostile& c, const Bytes& file) {
  try {
    if (c.Jpeg) {
      TBitmap decoded = DecodeJpeg("Img_f", file);
      benchmark::DoNotOptimize(decoded.ScanLine(0));
    } else {
      DecodedGif decoded = DecodeGif("Image2", file);
      benchmark::DoNotOptimize(decoded.Image.ScanLine(0));
    }
  } catch (const PictureError&) {
  }
}

double SecondsOf(const std::function<void()>& run) {
  std::vector<double> seconds;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(seconds.begin(), seconds.begin() + 2, seconds.end());
  return seconds[2];
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Peak resident memory above the start, in MiB: free heap handed back first, then the peak
// reset to the present (writing 5 to clear_refs), so that only this run's own peak counts.
// -1 where the kernel does not allow the reset, and off Linux, where no peak can be reset.
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  return -1;
}
double PeakGrowthMiB(const std::function<void()>& run) {
  malloc_trim(0);
  std::ofstream reset("/proc/self/clear_refs");
  if (!(reset << "5" << std::flush)) return -1;
  const long before = StatusKiB("VmRSS");
  run();
  return double(StatusKiB("VmHWM") - before) / 1024;
}
#else
double PeakGrowthMiB(const std::function<void()>&) { return -1; }
#endif

const Hostile kHostile[] = {
    {"JpegOf1135Scans16x16", [] { return WriteJpegOfScans(SkyAndField(16, 16), 1135); },
     [] { return WriteJpeg(SkyAndField(16, 16), 90); }, true},
    {"JpegOf101Scans940x300", [] { return WriteJpegOfScans(SkyAndField(940, 300), 101); },
     [] { return WriteJpeg(SkyAndField(940, 300), 90); }, true},
    {"JpegOf100Scans940x300", [] { return WriteJpegOfScans(SkyAndField(940, 300), 100); },
     [] { return WriteJpeg(SkyAndField(940, 300), 90); }, true},
    {"ProgressiveJpeg3072x3072", [] { return WriteJpeg(SkyAndField(3072, 3072), 65, true); },
     [] { return WriteJpeg(SkyAndField(3072, 3072), 65); }, true},
    {"ProgressiveJpegClaiming4096x4096",
     [] { return JpegCutShortOf(WriteJpeg(SkyAndField(64, 48), 65, true), 4096, 4096); },
     [] { return WriteJpeg(SkyAndField(4096, 4096), 65); }, true},
    {"GifScreen16384x1024OverADot", [] { return GifDotOnScreen(16384, 1024, 0, 0); },
     [] { return GifDotOnScreen(1, 1, 0, 0); }, false},
};

void BM_HostileFile(benchmark::State& state, const Hostile& c) {
  const Bytes file = c.File();
  const Bytes plain = c.Plain();
  for (auto _ : state) Decode(c, file);
  const double hostile = SecondsOf([&] { Decode(c, file); });
  state.counters["time_vs_plain"] = hostile / SecondsOf([&] { Decode(c, plain); });
  state.counters["peak_MiB"] = PeakGrowthMiB([&] { Decode(c, file); });
  state.counters["plain_peak_MiB"] = PeakGrowthMiB([&] { Decode(c, plain); });
  state.counters["file_bytes"] = double(file.size());
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const Hostile& c : kHostile)
    benchmark::RegisterBenchmark((std::string("BM_HostileFile/") + c.Name).c_str(), BM_HostileFile, c)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
