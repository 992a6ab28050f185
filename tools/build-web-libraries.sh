#!/bin/sh
# Builds the C libraries the program links (libjpeg-turbo, giflib, FreeType), and Google
# Benchmark for its benchmarks, for WebAssembly with Debian's emscripten, from Debian's own
# source packages, so that the browser edition decodes and renders with the code the Linux
# edition links.
#   tools/build-web-libraries.sh PREFIX [--benchmark]
# installs lib/ and include/ under PREFIX; Google Benchmark only when asked (for the benchmarks'
# build, tools/measure-browser-edition.sh). Sources come with `apt-get source`; the deb-src
# entry it needs is added (as root, or through sudo) when the machine has none. libjpeg-turbo
# is built without SIMD: its SIMD code is x86 and Arm assembly.
set -eu

prefix=${1:?usage: build-web-libraries.sh PREFIX [--benchmark]}
with_benchmark=${2:-}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
toolchain="$here/cmake/toolchains/Emscripten.cmake"
jobs=$(nproc)
work="$prefix/src"
mkdir -p "$work" "$prefix/lib" "$prefix/include"

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then sudo "$@"
  else
    echo "build-web-libraries: needs root for: $*" >&2
    exit 1
  fi
}

# Debian 12 keeps its sources in deb822 files; the source entry mirrors the binary one.
sources=/etc/apt/sources.list.d/uniform-motion-src.sources
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  echo "build-web-libraries: adding $sources" >&2
  as_root sh -c "sed -n '/^Types: deb\$/,/^\$/p' /etc/apt/sources.list.d/debian.sources \
    | sed 's/^Types: deb\$/Types: deb-src/' > $sources"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update -qq
fi

# fetch PACKAGE: the unpacked source tree of PACKAGE with Debian's patches applied, in $work.
fetch() {
  dir=$(find "$work" -maxdepth 1 -type d -name "$1-*" | head -n 1)
  if [ -z "$dir" ]; then
    (cd "$work" && apt-get source -qq "$1" >/dev/null)
    dir=$(find "$work" -maxdepth 1 -type d -name "$1-*" | head -n 1)
  fi
  [ -n "$dir" ] || { echo "build-web-libraries: no source for $1" >&2; exit 1; }
  echo "$dir"
}

# configure SOURCE ARG...: a CMake build tree of SOURCE for wasm, in SOURCE/build-wasm.
configure() {
  source=$1; shift
  cmake -S "$source" -B "$source/build-wasm" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DCMAKE_INSTALL_INCLUDEDIR="$prefix/include" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
}

# Only the library: its command-line tools and test programs are not needed here.
if [ ! -f "$prefix/lib/libjpeg.a" ]; then
  echo "build-web-libraries: libjpeg-turbo" >&2
  source=$(fetch libjpeg-turbo)
  configure "$source" -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
  cmake --build "$source/build-wasm" -j"$jobs" --target jpeg-static >/dev/null
  cp "$source/jpeglib.h" "$source/jmorecfg.h" "$source/jerror.h" "$source/build-wasm/jconfig.h" \
    "$prefix/include/"
  cp "$source/build-wasm/libjpeg.a" "$prefix/lib/"
fi

if [ ! -f "$prefix/lib/libfreetype.a" ]; then
  echo "build-web-libraries: FreeType" >&2
  source=$(fetch freetype)
  configure "$source" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  cmake --build "$source/build-wasm" -j"$jobs" >/dev/null
  cmake --install "$source/build-wasm" >/dev/null
fi

# For the benchmarks of the browser edition. Debian's patch takes the version out of git's
# hands; 0.0.0 means the one the project states.
if [ "$with_benchmark" = --benchmark ] && [ ! -f "$prefix/lib/libbenchmark.a" ]; then
  echo "build-web-libraries: Google Benchmark" >&2
  source=$(fetch benchmark)
  configure "$source" -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
    -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_ENABLE_INSTALL=ON -DGIT_VERSION=0.0.0
  cmake --build "$source/build-wasm" -j"$jobs" >/dev/null
  cmake --install "$source/build-wasm" >/dev/null
fi

# giflib has a plain makefile; its library is these few files.
if [ ! -f "$prefix/lib/libgif.a" ]; then
  echo "build-web-libraries: giflib" >&2
  source=$(fetch giflib)
  mkdir -p "$source/build-wasm"
  for file in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray; do
    emcc -O2 -c "$source/$file.c" -o "$source/build-wasm/$file.o"
  done
  emar rcs "$prefix/lib/libgif.a" "$source"/build-wasm/*.o
  cp "$source/gif_lib.h" "$prefix/include/"
fi
