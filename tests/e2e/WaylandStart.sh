#!/bin/sh
# On a Wayland session the program starts natively, through Qt's Wayland plugin: under a
# headless weston of its own it shows its window (the protocol log has the window's title)
# and keeps running until it is stopped.
#   WaylandStart.sh <uniform-motion>
set -eu
program="$1"
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=""
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; rm -rf "$runtime"' EXIT

XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --socket=lesson --width=1280 --height=1024 \
  --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
tries=0
until [ -S "$runtime/lesson" ]; do
  tries=$((tries + 1))
  [ "$tries" -le 100 ] || { cat "$runtime/weston.log"; echo "weston did not start"; exit 1; }
  sleep 0.1
done

status=0
env -u DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=lesson XDG_SESSION_TYPE=wayland \
  WAYLAND_DEBUG=client timeout 4 "$program" >"$runtime/program.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
  tail -20 "$runtime/program.log"
  echo "the program ended by itself (status $status) instead of running"
  exit 1
fi
grep -q 'xdg_toplevel@[0-9]*\.set_title("Равномерное движение с разной скоростью")' "$runtime/program.log" ||
  { grep -v '^\[' "$runtime/program.log" | tail -20; echo "no window with the program's title on the Wayland connection"; exit 1; }
