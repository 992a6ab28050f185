#!/bin/sh
# The line coverage a corpus reaches in the decoders and in the libraries' decoding code:
#   tools/fuzz-coverage.sh [CORPORA] [BUILD]
# CORPORA (default fuzz/corpus, the seeds) holds a folder per fuzz target, as fuzz/corpus does;
# build-fuzz/fuzz-corpus holds what the last tools/fuzz.sh build-fuzz kept. BUILD (default
# build-fuzz-coverage) is configured and built here: the fuzz targets with clang's source
# coverage (UM_FUZZ_COVERAGE), over libjpeg-turbo and giflib built the same way. Each target
# runs every file of its folder once; llvm-cov-14 reports the lines covered, file by file for
# the decoders and in total for libjpeg-turbo's and giflib's decoding sources. The whole report,
# every file, stays in BUILD/coverage/report.txt.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
corpora=$(cd "${1:-$top/fuzz/corpus}" && pwd)
build=${2:-build-fuzz-coverage}

CC=clang-14 CXX=clang++-14 cmake -S "$top" -B "$build" -DUM_FUZZ=ON -DUM_FUZZ_COVERAGE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target fuzz-targets >/dev/null
build=$(cd "$build" && pwd)
out="$build/coverage"
rm -rf "$out"
mkdir -p "$out"

objects=""
for folder in "$corpora"/*/; do
  name=$(basename "$folder")
  target="$build/fuzz/fuzz-$name"
  [ -x "$target" ] || continue
  # -runs=0: every file once, nothing mutated, nothing written into the folder.
  LLVM_PROFILE_FILE="$out/$name.profraw" "$target" -runs=0 "$folder" >"$out/$name.log" 2>&1
  echo "fuzz-$name: $(find "$folder" -type f | wc -l) files"
  if [ -z "$objects" ]; then objects=$target; else objects="$objects -object=$target"; fi
done
llvm-profdata-14 merge -sparse "$out"/*.profraw -o "$out/all.profdata"
# shellcheck disable=SC2086
llvm-cov-14 report $objects -instr-profile="$out/all.profdata" >"$out/report.txt" 2>/dev/null

# The decoders file by file; the decoding side of each library (what a decompressor and DGif
# run through) in total.
awk '
  function add(group) { lines[group] += $8; missed[group] += $9 }
  $1 ~ /pictures\/[A-Za-z]+Decoder\.cpp$/ {
    sub(/.*platform\/pictures\//, "platform/pictures/", $1)
    printf "%-36s %5d lines, %5.1f%% covered\n", $1, $8, 100 * ($8 - $9) / $8
    add("our decoders")
  }
  $1 ~ /libjpeg-turbo-[^\/]*\/(jd[a-z]*|jidct[a-z]*|jaricom|jcomapi|jerror|jmemmgr|jutils)\.c$/ { add("libjpeg-turbo, decoding") }
  $1 ~ /giflib-[^\/]*\/(dgif_lib|gifalloc|gif_err|openbsd-reallocarray)\.c$/ { add("giflib, decoding") }
  END {
    n = split("our decoders;libjpeg-turbo, decoding;giflib, decoding", order, ";")
    for (i = 1; i <= n; ++i)
      printf "%-36s %5d lines, %5.1f%% covered\n", order[i], lines[order[i]], 100 * (lines[order[i]] - missed[order[i]]) / lines[order[i]]
  }' "$out/report.txt"
