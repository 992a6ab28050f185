#!/bin/sh
# The browser edition's measures, on this machine and in one run:
#   tools/measure-browser-edition.sh [WEB_BUILD] [NATIVE_BUILD] [SECONDS] [ROUNDS] [SITE...]
# the tick in wasm against the native tick (Google Benchmark, each also against its own
# BM_FrameCopy floor), then in the system's Chromium the load to the first frame, the gzipped
# transfer size and the browser's CPU while animating against two bare pages (tools/floors),
# the program and the pages in turn for ROUNDS rounds (default 3) of SECONDS each (default
# 20), medians and spreads; each further SITE (another build's site/ folder) is measured in
# the same rounds. WEB_BUILD (default build-web) and NATIVE_BUILD (default build) are configured
# build folders; the web build is configured with Google Benchmark for wasm first (UM_WEB_BENCHMARK).
# The figures are measurements, not a test: the script fails only when it cannot measure.
set -eu
cd "$(dirname "$0")/.."
web=${1:-build-web}
native=${2:-build}
seconds=${3:-20}
rounds=${4:-3}
if [ $# -gt 4 ]; then shift 4; else set --; fi  # the further sites, named from the top folder

cmake -DUM_WEB_BENCHMARK=ON "$web" >/dev/null
cmake --build "$web" -j"$(nproc)" --target uniform-motion uniform-motion-single-file um-render-window uniform-motion-bench >/dev/null
cmake --build "$native" -j"$(nproc)" --target uniform-motion-bench >/dev/null

filter='^(BM_FrameCopy|BM_Tick)$'
runs="--benchmark_filter=$filter --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json"
# shellcheck disable=SC2086
"$native/bench/uniform-motion-bench" $runs >"$web/bench-native.json"
# shellcheck disable=SC2086
node --no-experimental-fetch "$web/bench/uniform-motion-bench.js" $runs >"$web/bench-wasm.json"
node -e '
  const fs = require("fs");
  const median = (file, name) => JSON.parse(fs.readFileSync(file)).benchmarks
    .find((b) => b.run_name === name && b.aggregate_name === "median").real_time;
  const [native, wasm] = process.argv.slice(1);
  const t = { native: median(native, "BM_Tick"), wasm: median(wasm, "BM_Tick") };
  const floor = { native: median(native, "BM_FrameCopy"), wasm: median(wasm, "BM_FrameCopy") };
  console.log(`tick, native                        ${(t.native / 1000).toFixed(1)} µs (${(t.native / floor.native).toFixed(2)}x its BM_FrameCopy)`);
  console.log(`tick, wasm under node               ${(t.wasm / 1000).toFixed(1)} µs (${(t.wasm / floor.wasm).toFixed(2)}x its BM_FrameCopy)`);
  console.log(`tick, wasm against native           ${(t.wasm / t.native).toFixed(2)}x (target at most 2x)`);
' "$web/bench-native.json" "$web/bench-wasm.json"

UM_WEB_BUILD="$(cd "$web" && pwd)" node tests/web/measure.mjs "$seconds" "$rounds" "$@"
