#!/bin/sh
# What the running program costs: the time from its start to the first frame on screen, its
# CPU use while it animates (as a share of one core) and its peak resident memory, read
# against three floors measured in the same run, round after round in turn (interleaved, so
# that the machine's load falls on all alike):
#   a bare Qt window presenting one 64x64 square every 60 ms (about what a tick changes),
#   a bare Qt window presenting one 940x300 image every 60 ms (the whole scene),
#   a bare Xlib window putting one 64x64 image every 60 ms with XPutImage (no toolkit);
# and the program at --scale 2 (four times the pixels) against itself at scale 1.
#   tools/measure-running-cost.sh [BUILD_DIR] [SECONDS] [ROUNDS] [EARLIER_PROGRAM]
# BUILD_DIR defaults to build, SECONDS (each CPU measurement) to 30, ROUNDS to 3; the figures
# printed are the medians of the rounds, with their spread. EARLIER_PROGRAM, a program file
# kept from before a change, is measured in the same rounds and read against the same floors,
# so that a before and an after come from one run. Each run is on a private Xvfb that
# the probe starts and ends; nothing else on the machine is touched. The figures are
# measurements, not a test: they are printed with their targets and the script fails only when
# a program cannot be measured at all.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-30}
rounds=${3:-3}
earlier=${4:-}
if [ -n "$earlier" ] && [ ! -x "$earlier" ]; then
  echo "measure-running-cost: $earlier is not a program file" >&2
  exit 2
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" >/dev/null
fi
cmake --build "$build" --target uniform-motion uniform-motion-probe bare-qt-window bare-qt-window-64 \
  bare-xlib-window >/dev/null

probe="$build/tests/e2e/uniform-motion-probe"
floors="$build/tools/floors"
value() { echo "$1" | sed -n "s/^.*$2=\([^ ]*\).*$/\1/p"; }
results=$(mktemp)
trap 'rm -f "$results"' EXIT

program="$(pwd)/$build/app/uniform-motion"
names="program scale2 qt64 qt940 xlib64"
if [ -n "$earlier" ]; then names="$names earlier"; fi
echo "measuring the program, at --scale 2 too, and three floors${earlier:+ and $earlier}, $rounds rounds of $seconds s each, on private Xvfbs..."
round=1
while [ "$round" -le "$rounds" ]; do
  for name in $names; do
    case $name in
      program) figures=$("$probe" running-cost "$seconds") ;;
      scale2) figures=$("$probe" running-cost "$seconds" "$program" --scale 2) ;;
      qt64) figures=$("$probe" running-cost "$seconds" "$floors/bare-qt-window-64") ;;
      qt940) figures=$("$probe" running-cost "$seconds" "$floors/bare-qt-window") ;;
      xlib64) figures=$("$probe" running-cost "$seconds" "$floors/bare-xlib-window") ;;
      earlier) figures=$("$probe" running-cost "$seconds" "$earlier") ;;
    esac
    echo "$round $name $(value "$figures" cpu_percent_of_one_core) $(value "$figures" first_frame_s) $(value "$figures" peak_resident_kb)" >>"$results"
    if [ "$name" = program ]; then exit_line=$(echo "$figures" | sed -n 's/^exit=//p'); fi
  done
  round=$((round + 1))
done

# medians, spreads and ratios over the rounds (tools/rounds.sh); the ratios of the program's
# CPU unless told otherwise.
. tools/rounds.sh
program_ratios() { ratios "$1" "${2:-program}" "${3:-3}"; }
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "within target" : "OVER TARGET" }'; }

cpu=$(median program 3)
first=$(median program 4)
first_qt=$(median qt64 4)
printf 'first frame on screen  %6.3f s          (%s s; target under 0.3 s: %s)\n' "$first" "$(spread program 4)" "$(verdict "$first" 0.3)"
printf 'bare Qt window         %6.3f s          first frame; the program takes %s (aim 1.3x or less)\n' "$first_qt" \
  "$(program_ratios qt64 program 4)"
printf 'CPU while animating    %6.2f %% of a core (%s; target under 1 %%: %s)\n' "$cpu" "$(spread program 3)" "$(verdict "$cpu" 1)"
printf 'Qt 64x64 floor         %6.2f %% of a core; program / floor %s (aim 1.2x or less)\n' "$(median qt64 3)" "$(program_ratios qt64)"
printf 'Qt 940x300 floor       %6.2f %% of a core; program / floor %s\n' "$(median qt940 3)" "$(program_ratios qt940)"
printf 'Xlib 64x64 floor       %6.2f %% of a core; program / floor %s\n' "$(median xlib64 3)" "$(program_ratios xlib64)"
printf 'at --scale 2           %6.2f %% of a core; against scale 1 %s (aim 1.3x or less)\n' "$(median scale2 3)" \
  "$(program_ratios program scale2)"
if [ -n "$earlier" ]; then
  printf 'earlier program        %6.3f s first frame (%s s), %s the bare Qt window'"'"'s\n' "$(median earlier 4)" \
    "$(spread earlier 4)" "$(program_ratios qt64 earlier 4)"
  printf 'earlier program        %6.2f %% of a core (%s); against the Qt 64x64 floor %s, the 940x300 %s\n' \
    "$(median earlier 3)" "$(spread earlier 3)" "$(program_ratios qt64 earlier)" "$(program_ratios qt940 earlier)"
  printf 'program / earlier      CPU %s, first frame %s\n' "$(program_ratios earlier)" "$(program_ratios earlier program 4)"
fi
printf 'peak resident memory   %6.1f MiB\n' "$(awk -v k="$(median program 5)" 'BEGIN { print k / 1024 }')"
printf 'exit after close       %s\n' "$exit_line"
