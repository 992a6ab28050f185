#!/bin/sh
# What the running program costs: the time from its start to the first frame on screen, its
# CPU use while it animates (as a share of one core) and its peak resident memory; and, in the
# same session, the CPU use of a bare Qt window that presents one 940x300 image every 60 ms,
# the floor that the program's CPU use is read against.
#   tools/measure-running-cost.sh [BUILD_DIR] [SECONDS]
# BUILD_DIR defaults to build, SECONDS (each CPU measurement) to 30. Each runs on a private
# Xvfb that the probe starts and ends; nothing else on the machine is touched. The figures are
# measurements, not a test: they are printed with their targets and the script fails only when
# the program cannot be measured at all.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-30}

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" >/dev/null
fi
cmake --build "$build" --target uniform-motion uniform-motion-probe bare-qt-window >/dev/null

echo "measuring $build/app/uniform-motion, then a bare Qt window, for $seconds s each on a private Xvfb..."
figures=$("$build/tests/e2e/uniform-motion-probe" running-cost "$seconds")
floor=$("$build/tests/e2e/uniform-motion-probe" running-cost "$seconds" "$build/tests/e2e/bare-qt-window")
value() { echo "$1" | sed -n "s/^.*$2=\([^ ]*\).*$/\1/p"; }

first_frame=$(value "$figures" first_frame_s)
cpu=$(value "$figures" cpu_percent_of_one_core)
bare=$(value "$floor" cpu_percent_of_one_core)
peak=$(value "$figures" peak_resident_kb)
verdict() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "within target" : "OVER TARGET" }'; }
ratio=$(awk -v a="$cpu" -v b="$bare" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }')

printf 'first frame on screen  %6.3f s          (target under 0.3 s: %s)\n' "$first_frame" "$(verdict "$first_frame" 0.3)"
printf 'CPU while animating    %6.2f %% of a core (target under 1 %%: %s)\n' "$cpu" "$(verdict "$cpu" 1)"
printf 'bare Qt window         %6.2f %% of a core (one 940x300 image every 60 ms)\n' "$bare"
printf 'program / bare window  %6.2fx            (aim 1.1x or less: %s)\n' "$ratio" "$(verdict "$ratio" 1.1)"
printf 'peak resident memory   %6.1f MiB\n' "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
printf 'exit after close       %s\n' "$(echo "$figures" | sed -n 's/^exit=//p')"
