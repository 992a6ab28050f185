#include <benchmark/benchmark.h>

#include "platform/pictures/Decoders.h"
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

}  // namespace
