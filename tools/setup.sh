#!/bin/sh
# Installs the Debian packages the project needs to build, run and test, when any is missing.
#   tools/setup.sh          what the program and its tests need
#   tools/setup.sh --fuzz   and clang with its sanitizer runtime and LLVM's coverage tools, for
#                           the fuzz targets
#   tools/setup.sh --web    and emscripten with node and GoogleTest's sources, Chromium and npm,
#                           for the browser edition (npm brings the browser tests'
#                           playwright-core)
#   tools/setup.sh --windows  and mingw-w64, nasm, Wine and NSIS for the Windows edition
# --fuzz, --web and --windows also add the deb-src entry that tools/third-party.sh fetches the
# libraries' sources from.
# Installs with apt-get as root, or through sudo; when neither is possible it prints the
# command to run and stops with an error.
set -eu

packages="g++ cmake make pkg-config
qt6-base-dev qt6-qpa-plugins libjpeg-dev libgif-dev libfreetype-dev libfontconfig-dev libpng-dev
libgtest-dev libgmock-dev libbenchmark-dev
xvfb xdotool x11-utils imagemagick dpkg-dev file libx11-dev libxtst-dev openbox xfwm4 weston qt6-wayland
lintian devscripts desktop-file-utils appstream gettext
at-spi2-core dbus-daemon python3-pyatspi"
case "${1:-}" in
  --fuzz) packages="$packages clang-14 libclang-rt-14-dev llvm-14" ;;
  --web) packages="$packages emscripten nodejs googletest chromium"
    # A node from elsewhere brings its own npm, which Debian's would clash with.
    command -v npm >/dev/null 2>&1 || packages="$packages npm" ;;
  --windows) packages="$packages g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
binutils-mingw-w64-x86-64 nasm wine64 nsis googletest" ;;
esac
# Debian 12 keeps its sources in deb822 files; the source entry mirrors the binary one.
sources=/etc/apt/sources.list.d/uniform-motion-src.sources
need_sources=""
case "${1:-}" in
  --fuzz | --web | --windows)
    grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/ || need_sources=yes ;;
esac

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && [ -z "$need_sources" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  run=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  run="sudo"
else
  echo "setup: these packages are missing:$missing" >&2
  echo "setup: install them as root with:" >&2
  echo "  apt-get update && apt-get install -y$missing" >&2
  exit 1
fi
if [ -n "$need_sources" ]; then
  echo "setup: adding Debian's source packages to apt's lists ($sources)" >&2
  $run sh -c "sed -n '/^Types: deb\$/,/^\$/p' /etc/apt/sources.list.d/debian.sources \
    | sed 's/^Types: deb\$/Types: deb-src/' > $sources"
fi
[ -z "$missing" ] || echo "setup: installing$missing" >&2
# The desktop's automatic updates may hold dpkg's lock; apt-get waits for it (up to ten
# minutes) instead of failing at once.
if command -v fuser >/dev/null && fuser /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock >/dev/null 2>&1; then
  echo "setup: another package manager holds dpkg's lock (automatic updates?); waiting for it" >&2
fi
wait="-o DPkg::Lock::Timeout=600"
$run env DEBIAN_FRONTEND=noninteractive apt-get $wait update -qq
[ -z "$missing" ] || $run env DEBIAN_FRONTEND=noninteractive apt-get $wait install -y$missing
