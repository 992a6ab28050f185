#!/bin/sh
# On a Wayland session the program starts natively, through Qt's Wayland plugin: under a
# headless weston of its own it shows its window (the protocol log has the window's title)
# and keeps running until it is stopped. Under weston's kiosk shell, which configures every
# window fullscreen, the fixed window answers that configure without a protocol error and
# without asking to leave it again and again. A window that asks for the maximised state, as
# the maximise button of the title bar Qt draws itself does, is never left in it with its own
# fixed size, which weston answers with a protocol error that ends the program.
#   WaylandStart.sh <uniform-motion> [desktop-shell.so | kiosk-shell.so]
#   WaylandStart.sh <maximise-request> desktop-shell.so maximise
set -eu
program="$1"
shell="${2:-desktop-shell.so}"
mode="${3:-}"
# Long enough for the three buttons, pressed by 2.5 s, on a loaded machine.
run_for=4
[ "$mode" != maximise ] || run_for=8
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=""
trap '[ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null; rm -rf "$runtime"' EXIT

XDG_RUNTIME_DIR="$runtime" weston --backend=headless-backend.so --shell="$shell" --socket=lesson --width=1280 --height=1024 \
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
  WAYLAND_DEBUG=client timeout "$run_for" "$program" >"$runtime/program.log" 2>&1 || status=$?
if [ "$status" -ne 124 ]; then
  tail -20 "$runtime/program.log"
  echo "the program ended by itself (status $status) instead of running"
  exit 1
fi
grep -q 'xdg_toplevel@[0-9]*\.set_title("Равномерное движение с разной скоростью")' "$runtime/program.log" ||
  { grep -v '^\[' "$runtime/program.log" | tail -20; echo "no window with the program's title on the Wayland connection"; exit 1; }
if [ "$mode" = maximise ]; then
  ! grep -q 'wl_display@1\.error' "$runtime/program.log" ||
    { grep 'wl_display@1\.error' "$runtime/program.log"; echo "a protocol error ended the connection"; exit 1; }
  asked=$(grep -c -E 'xdg_toplevel@[0-9]+\.set_(maximized|minimized)\(\)' "$runtime/program.log" || true)
  [ "$asked" -eq 3 ] || { echo "the window asked for $asked of the 3 states its title bar's buttons ask for"; exit 1; }
  # Each request is left with the surface it was made for, and the window is shown again.
  toplevels=$(grep -c '\.get_toplevel(' "$runtime/program.log" || true)
  [ "$toplevels" -eq 4 ] ||
    { echo "$toplevels toplevel surfaces: the window was not shown anew after each button of its title bar"; exit 1; }
  # The compositor may answer before the surface goes, but that answer is never taken.
  awk '/xdg_toplevel@[0-9]+\.configure\([0-9]+, [0-9]+, array\[[1-9]/ { state = 1; next }
       /xdg_surface@[0-9]+\.configure\(/ { if (state) { sub(/.*configure\(/, ""); sub(/\).*/, ""); taken[$0] = 1 }
                                             state = 0; next }
       /ack_configure\(/ { sub(/.*ack_configure\(/, ""); sub(/\).*/, ""); if ($0 in taken) bad = 1 }
       END { exit bad }' "$runtime/program.log" ||
    { echo "the window took a configure in the maximised state"; exit 1; }
  exit 0
fi
[ "$shell" = kiosk-shell.so ] || exit 0
grep -q 'xdg_toplevel@[0-9]*\.configure(1280, 1024, array\[[1-9]' "$runtime/program.log" ||
  { echo "the kiosk configured no fullscreen state"; exit 1; }
! grep -q 'wl_display@1\.error' "$runtime/program.log" ||
  { grep 'wl_display@1\.error' "$runtime/program.log"; echo "a protocol error ended the connection"; exit 1; }
configures=$(grep -c 'xdg_surface@[0-9]*\.configure(' "$runtime/program.log" || true)
[ "$configures" -le 10 ] ||
  { echo "$configures configures in 4 s: the window and the kiosk keep asking each other"; exit 1; }
