#!/bin/sh
# What the Windows edition costs while it animates under Wine: the CPU time of the program's
# process, read against a bare Win32 window presenting one 64x64 square every 60 ms
# (tools/floors/bare-win32-window.cpp: a waitable timer, one SetDIBitsToDevice a tick) measured
# in the same run, one after the other round after round (interleaved, so that the machine's
# load falls on both alike). Beside each process's own time, the Wine server's over the same
# seconds, and the whole Wine session's (the server, the process and Wine's own services).
#   tools/measure-windows-edition.sh [BUILD_DIR] [SECONDS] [ROUNDS] [OTHER.exe...]
# BUILD_DIR is a Windows build configured as the README says (default build-windows),
# SECONDS each measurement (default 30), ROUNDS (default 3); the figures printed are the
# medians of the rounds, with their spread, and the ratios the medians of the rounds' own.
# Each OTHER.exe, another build of the program (a copy of uniform-motion.exe from before a
# change), is measured in the same rounds and read against the same floor, as other1, other2...
# Everything runs on a private Xvfb and in a Wine prefix of the measurements' own
# (BUILD_DIR/wine/measure-prefix, readied by the first run), whose Wine session is ended
# afterwards; nothing else on the machine is touched. The figures are measurements, not a
# test: the script fails only when a program cannot be measured at all.
set -eu
called_from=$(pwd)
cd "$(dirname "$0")/.."
build=${1:-build-windows}
case $build in /*) ;; *) build="$(pwd)/$build" ;; esac
seconds=${2:-30}
rounds=${3:-3}
if [ $# -gt 3 ]; then shift 3; else set --; fi
settle=3  # seconds from a start to the measurement: the window shown, the animation going

if [ ! -f "$build/CMakeCache.txt" ]; then
  echo "measure-windows-edition: $build is not a configured Windows build (the README's Windows command)" >&2
  exit 1
fi
cmake --build "$build" --target uniform-motion bare-win32-window >/dev/null

run="$build/wine/run"
prefix="$build/wine/measure-prefix"
program="$build/app/uniform-motion.exe"
names="program floor"
others=0
for other in "$@"; do
  case $other in /*) ;; *) other="$called_from/$other" ;; esac
  [ -f "$other" ] || { echo "measure-windows-edition: $other does not exist" >&2; exit 1; }
  others=$((others + 1))
  names="$names other$others"
done
floor="$build/tools/floors/bare-win32-window.exe"
work=$(mktemp -d)
results="$work/results"
xvfb=""
cleanup() {
  UM_WINEPREFIX="$prefix" "$run" --stop >/dev/null 2>&1 || true
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# A private X server: its display number is the one it finds free and writes out.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" >/dev/null 2>&1 &
xvfb=$!
tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "measure-windows-edition: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"
export UM_WINEPREFIX="$prefix"
# A session of this prefix left over from an interrupted run would keep another display.
"$run" --stop >/dev/null 2>&1 || true

# utime + stime of a process in clock ticks (all its threads), 0 once it is gone.
ticks() { { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; } 2>/dev/null || echo 0; }
# The processes of this prefix's Wine session: those whose environment names the prefix.
session() {
  for environment in /proc/[0-9]*/environ; do
    if { tr '\0' '\n' <"$environment" | grep -qx "WINEPREFIX=$prefix"; } 2>/dev/null; then
      each=${environment#/proc/}
      echo "${each%/environ}"
    fi
  done
}
# "PID TICKS NAME" for each of the processes given.
snapshot() { for each in "$@"; do echo "$each $(ticks "$each") $(cat "/proc/$each/comm" 2>/dev/null || echo gone)"; done; }
# What the session's processes alive at both snapshots took between them: the server's ticks
# and all of them.
taken() { awk 'NR == FNR { t[$1] = $2; next } ($1 in t) { d = $2 - t[$1]; all += d; if ($3 ~ /^wineserver/) s += d }
  END { print s + 0, all + 0 }' "$1" "$2"; }
hz=$(getconf CLK_TCK)

# Starts PROGRAM under Wine, lets it settle, and writes "process server session" CPU seconds
# over SECONDS to standard output.
measure() {
  "$run" "$1" >"$work/log" 2>&1 &
  pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "measure-windows-edition: $1 ended before it could be measured:" >&2
    cat "$work/log" >&2
    exit 1
  fi
  session_pids=$(session)
  snapshot $session_pids >"$work/before"
  before=$(ticks "$pid")
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(ticks "$pid")
  end=$(date +%s.%N)
  snapshot $session_pids >"$work/after"
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  set -- $(taken "$work/before" "$work/after")
  # Scaled to exactly SECONDS of wall time.
  awk -v p=$((after - before)) -v s="$1" -v a="$2" \
    -v hz="$hz" -v w="$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" -v n="$seconds" \
    'BEGIN { f = n / w / hz; printf "%.3f %.3f %.3f\n", p * f, s * f, a * f }'
}

echo "measuring the Windows edition and its floor under Wine, $rounds rounds of $seconds s each, on a private Xvfb..."
# The first start in a new prefix readies it (up to half a minute): not measured.
"$run" "$floor" >/dev/null 2>&1 &
warm=$!
sleep 1
tries=0
while ! snapshot $(session) | grep -q ' bare-win32-wind' && [ "$tries" -lt 60 ]; do sleep 1; tries=$((tries + 1)); done
sleep "$settle"
kill "$warm" 2>/dev/null || true
wait "$warm" 2>/dev/null || true

# The Nth of the other programs given, as a path from here.
other() {
  shift "$1"
  case $1 in /*) echo "$1" ;; *) echo "$called_from/$1" ;; esac
}

round=1
while [ "$round" -le "$rounds" ]; do
  for name in $names; do
    case $name in
      program) figures=$(measure "$program") ;;
      floor) figures=$(measure "$floor") ;;
      other*) figures=$(measure "$(other "${name#other}" "$@")") ;;
    esac
    echo "$round $name $figures" >>"$results"
  done
  round=$((round + 1))
done

# medians, spreads and ratios over the rounds (tools/rounds.sh)
. tools/rounds.sh
# A line of NAME's figures in COLUMN against the floor's.
line() {
  printf '    %-8s %6.3f s (%s)' "$1" "$(median "$1" "$2")" "$(spread "$1" "$2")"
  if [ "$1" = floor ]; then echo; else printf ', %s the floor\n' "$(ratios floor "$1" "$2")"; fi
}

printf 'CPU over %s s, medians (spread), and each against the floor in the same round:\n' "$seconds"
for column in 3 4 5; do
  case $column in
    3) echo "  the process (aim: the program at most 1.2x the floor)" ;;
    4) echo "  the Wine server" ;;
    5) echo "  the whole Wine session (the server, the process, Wine's services)" ;;
  esac
  for name in $names; do line "$name" "$column"; done
done
