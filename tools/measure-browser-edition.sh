#!/bin/sh
# The browser edition's measures, on this machine and in one run:
#   tools/measure-browser-edition.sh [WEB_BUILD] [NATIVE_BUILD] [SECONDS] [ROUNDS] [SITE...]
# the tick in wasm against the native tick, warm and on evicted caches (Google Benchmark's
# BM_Tick and BM_TickColdCache, each also against its own BM_FrameCopy floor), then in the
# system's Chromium the load to the first frame, the gzipped transfer size and the browser's
# CPU while animating against two bare pages (tools/floors). Each part takes its two sides in
# turn for ROUNDS rounds (default 3; the browser's of SECONDS each, default 20), with medians
# and spreads; each further SITE (another build's site/ folder) is measured in the browser's
# rounds. WEB_BUILD (default build-web) and NATIVE_BUILD (default build) are configured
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

# Native and wasm in turn, so that the machine's load weighs on both alike: the median of
# every repetition of the rounds, and the range of the rounds' ratios.
filter='^BM_(FrameCopy|Tick|TickColdCache)(/|$)'
runs="--benchmark_filter=$filter --benchmark_repetitions=3 --benchmark_format=json"
for round in $(seq "$rounds"); do
  # shellcheck disable=SC2086
  "$native/bench/uniform-motion-bench" $runs >"$web/bench-native-$round.json"
  # shellcheck disable=SC2086
  node --no-experimental-fetch "$web/bench/uniform-motion-bench.js" $runs >"$web/bench-wasm-$round.json"
done
# shellcheck disable=SC2016
node -e '
  const fs = require("fs");
  const [web, rounds] = [process.argv[1], Number(process.argv[2])];
  // The times of one benchmark in one round (its repetitions), or in every round.
  const times = (side, name, round) => JSON.parse(fs.readFileSync(`${web}/bench-${side}-${round}.json`)).benchmarks
    .filter((b) => b.run_type === "iteration" && b.run_name.split("/")[0] === name).map((b) => b.real_time);
  const all = (side, name) => Array.from({ length: rounds }, (_, r) => times(side, name, r + 1)).flat();
  const median = (values) => { const v = [...values].sort((a, b) => a - b); return v.length % 2 ? v[v.length >> 1] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2; };
  const floor = { native: median(all("native", "BM_FrameCopy")), wasm: median(all("wasm", "BM_FrameCopy")) };
  for (const [name, what] of [["BM_Tick", "tick"], ["BM_TickColdCache", "tick on evicted caches"]]) {
    const native = median(all("native", name)), wasm = median(all("wasm", name));
    const ratios = Array.from({ length: rounds }, (_, r) => median(times("wasm", name, r + 1)) / median(times("native", name, r + 1)));
    const line = (label, text) => console.log(`${what}, ${label}`.padEnd(44) + text);
    line("native", `${(native / 1000).toFixed(1)} µs (${(native / floor.native).toFixed(2)}x its BM_FrameCopy)`);
    line("wasm under node", `${(wasm / 1000).toFixed(1)} µs (${(wasm / floor.wasm).toFixed(2)}x its BM_FrameCopy)`);
    line("wasm against native", `${(wasm / native).toFixed(2)}x, rounds ${Math.min(...ratios).toFixed(2)}x to ${Math.max(...ratios).toFixed(2)}x (target at most 1.5x)`);
  }
' "$web" "$rounds"

UM_WEB_BUILD="$(cd "$web" && pwd)" node tests/web/measure.mjs "$seconds" "$rounds" "$@"
