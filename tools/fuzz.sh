#!/bin/sh
# Runs every fuzz target of a fuzz build (UM_FUZZ) over its seed corpus, with its dictionary:
#   tools/fuzz.sh BUILD                      a fixed number of runs of each, from a fixed seed
#                                            (what .ci/run does: the same inputs every time)
#   tools/fuzz.sh BUILD LIBFUZZER-OPTION...  each with these options instead, for instance
#                                            -max_total_time=600 for ten minutes of each
# Each target works in BUILD/fuzz-corpus/NAME, which starts from fuzz/corpus/NAME every time and
# keeps what the run found (tools/fuzz-coverage.sh measures it); a finding is written to
# BUILD/fuzz-findings/ and ends the script with an error.
set -eu
[ $# -ge 1 ] || { echo "usage: tools/fuzz.sh BUILD [LIBFUZZER-OPTION...]" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
shift

# The runs of each target: about half a minute of each, at most, on a two-core machine.
runs_of() {
  case "$1" in
    bmp | ico) echo 1000000 ;;
    jpeg-size) echo 600000 ;;
    gif) echo 200000 ;;
    jpeg) echo 100000 ;;
  esac
}

mkdir -p "$build/fuzz-findings"
for corpus in "$top"/fuzz/corpus/*/; do
  name=$(basename "$corpus")
  target="$build/fuzz/fuzz-$name"
  [ -x "$target" ] || { echo "fuzz: no $target (cmake --build $build --target fuzz-targets)" >&2; exit 1; }
  work="$build/fuzz-corpus/$name"
  rm -rf "$work"
  mkdir -p "$work"
  cp "$corpus"* "$work/"
  if [ $# -eq 0 ]; then set -- -runs="$(runs_of "$name")" -seed=1; fixed=yes; else fixed=""; fi
  echo "-- fuzz-$name $*"
  # A decoder that lets a header alone claim its memory passes 512 MB at once. AddressSanitizer
  # keeps freed blocks in a quarantine, 256 MB by default, that would count against the limit.
  ASAN_OPTIONS=quarantine_size_mb=64 "$target" -dict="$top/fuzz/dict/$name.dict" -rss_limit_mb=512 \
    -timeout=10 -artifact_prefix="$build/fuzz-findings/$name-" -print_final_stats=1 "$@" "$work" \
    >"$build/fuzz-findings/$name.log" 2>&1 || {
    tail -n 60 "$build/fuzz-findings/$name.log" >&2
    echo "fuzz: fuzz-$name found a fault; the input is in $build/fuzz-findings/" >&2
    exit 1
  }
  grep -E '^#[0-9]+[[:space:]]+(INITED|DONE)' "$build/fuzz-findings/$name.log" || true
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$build/fuzz-findings/$name.log" || true
  [ -z "$fixed" ] || set --
done
