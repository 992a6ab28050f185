#!/bin/sh
# Builds the C libraries a cross-built or instrumented edition links, as static libraries, from
# Debian's source packages of the very versions the Linux edition has installed, so that every
# edition decodes and renders with the same code:
#   tools/third-party.sh TARGET PREFIX [--benchmark]
# installs include/ and lib/ under PREFIX. The build configures run it (cmake/ThirdParty.cmake);
# `tools/setup.sh --TARGET` installs what it needs and adds the deb-src entry apt-get source
# fetches from. This script changes nothing outside PREFIX.
#
# The table below has a row per target (toolchain and compiler, flags, SIMD, giflib's extra
# parts, the libraries): windows (mingw-w64, hardened as the program is, with SIMD), web
# (emscripten), fuzz (clang-14 with the fuzzer's coverage and the sanitizers) and coverage
# (clang-14 with source coverage, for tools/fuzz-coverage.sh).
# libjpeg-turbo's SIMD code is x86 or Arm assembly: wasm has none, and neither the sanitizers
# nor the coverage counters see into it, so the fuzzed and measured code is its C code.
# --benchmark adds Google Benchmark where the table leaves it out (the browser edition's
# benchmarks, tools/measure-browser-edition.sh).
#
# PREFIX/stamp records what was built (target, versions, this script); a PREFIX whose stamp
# matches is left alone, any other is built again from scratch. Each library's output goes to
# PREFIX/logs/NAME.log, whose tail is shown when its build fails.
set -eu

usage="usage: tools/third-party.sh windows|web|fuzz|coverage PREFIX [--benchmark]"
[ $# -ge 2 ] && [ $# -le 3 ] || { echo "$usage" >&2; exit 2; }
target=$1
prefix=$2
extra=${3:-}
[ -z "$extra" ] || [ "$extra" = --benchmark ] || { echo "$usage" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

# The table.
case "$target" in
  windows)
    toolchain="$top/cmake/toolchains/x86_64-w64-mingw32.cmake"
    cc=x86_64-w64-mingw32-gcc-posix ar=x86_64-w64-mingw32-ar release_flags=""
    cflags="-O2 -fstack-protector-strong -D_FORTIFY_SOURCE=2"
    simd=ON gif_extra="quantize" libraries="jpeg gif freetype png benchmark googletest" ;;
  web)
    toolchain="$top/cmake/toolchains/Emscripten.cmake"
    cc=emcc ar=emar cflags="-O2" release_flags=""
    simd=OFF gif_extra="" libraries="jpeg gif freetype png" ;;
  fuzz)
    toolchain="" cc=clang-14 ar=ar cflags="-O1 -g $sanitize"
    release_flags="-DCMAKE_C_FLAGS_RELEASE="
    simd=OFF gif_extra="" libraries="jpeg gif" ;;
  coverage)
    toolchain="" cc=clang-14 ar=ar cflags="-O1 -g -fprofile-instr-generate -fcoverage-mapping"
    release_flags="-DCMAKE_C_FLAGS_RELEASE="
    simd=OFF gif_extra="" libraries="jpeg gif" ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
[ "$extra" != --benchmark ] || case " $libraries " in *" benchmark "*) ;; *) libraries="$libraries benchmark" ;; esac

# Each library's Debian source package, and the Linux edition's package that pins its version.
source_package() {
  case "$1" in
    jpeg) echo "libjpeg-turbo libjpeg62-turbo-dev" ;;
    gif) echo "giflib libgif-dev" ;;
    freetype) echo "freetype libfreetype-dev" ;;
    benchmark) echo "benchmark libbenchmark-dev" ;;
    googletest) echo "googletest googletest" ;;
    png) echo "zlib zlib1g-dev" ;;
  esac
}
packages=""
for library in $libraries; do
  # shellcheck disable=SC2046
  set -- $(source_package "$library")
  version=$(dpkg-query -W -f='${db:Status-Status} ${source:Version}' "$2" 2>/dev/null || true)
  case "$version" in
    "installed "*) version=${version#installed } ;;
    *) echo "third-party: $2 is not installed; run tools/setup.sh --$target" >&2; exit 1 ;;
  esac
  # GoogleTest's sources are installed as they are, in /usr/src/googletest.
  [ "$library" = googletest ] || packages="$packages $1=$version"
  recipe_versions="${recipe_versions:-}$1=$version "
done
# libpng, for writing PNG, is the exception: the mirror may lack the sources of the installed
# security update. What it writes decodes to the same pixels whatever its version, so the
# installed version's sources are taken where apt has them, else the newest it can fetch.
png_versions=""
case " $libraries " in *" png "*)
  png_versions="$(dpkg-query -W -f='${source:Version}' libpng-dev 2>/dev/null || true)"
  png_versions="$png_versions $(apt-cache showsrc --only-source libpng1.6 2>/dev/null | sed -n 's/^Version: //p' | sort -r -V)"
  recipe_versions="${recipe_versions:-}libpng1.6 " ;;
esac
recipe="$target ${recipe_versions}$(sha256sum "$0" ${toolchain:+"$toolchain"} | cut -d' ' -f1 | tr '\n' ' ')"

if [ -f "$prefix/stamp" ] && [ "$(cat "$prefix/stamp")" = "$recipe" ]; then
  exit 0
fi

# Nothing is touched before apt is known to have every source.
for package in $packages; do
  name=${package%%=*}
  if ! apt-cache showsrc --only-source "$name" 2>/dev/null | grep -qx "Version: ${package#*=}"; then
    echo "third-party: apt has no source of $name ${package#*=}, the version installed; run tools/setup.sh --$target, which adds Debian's source packages to apt's lists" >&2
    exit 1
  fi
done

mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
rm -rf "$prefix/src" "$prefix/build" "$prefix/logs" "$prefix/include" "$prefix/lib" "$prefix/stamp"
mkdir -p "$prefix/src" "$prefix/build" "$prefix/logs" "$prefix/include" "$prefix/lib"

# step NAME COMMAND...: runs COMMAND in PREFIX/build with its output in NAME's log, shown when
# it fails. (An instrumented program that a configure check runs leaves its profile there.)
step() {
  log="$prefix/logs/$1.log"
  shift
  if ! (cd "$prefix/build" && "$@") >>"$log" 2>&1; then
    tail -n 40 "$log" >&2
    echo "third-party: $target: failed, the whole output is in $log" >&2
    exit 1
  fi
}

echo "third-party: $target: fetching$packages"
# shellcheck disable=SC2086
step fetch sh -c "cd '$prefix/src' && apt-get source -o APT::Sandbox::User=root $packages"
case " $libraries " in *" googletest "*) cp -r /usr/src/googletest "$prefix/src/googletest-debian" ;; esac
for version in $png_versions; do
  (cd "$prefix/src" && apt-get source -o APT::Sandbox::User=root "libpng1.6=$version") >>"$prefix/logs/fetch.log" 2>&1 && break
done
if [ -n "$png_versions" ] && ! find "$prefix/src" -mindepth 1 -maxdepth 1 -type d -name "libpng1.6-*" | grep -q .; then
  echo "third-party: $target: no sources of libpng1.6 could be fetched; see $prefix/logs/fetch.log" >&2
  exit 1
fi

# configure NAME CMAKE-ARG...: a build tree of the source tree NAME-*, in $build.
configure() {
  name=$1
  shift
  source=$(find "$prefix/src" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1)
  build="$prefix/build/$name"
  echo "third-party: $target: building $name"
  # shellcheck disable=SC2086
  step "$name" env CC="$cc" CFLAGS="$cflags" CXXFLAGS="$cflags" cmake -S "$source" -B "$build" -G "Unix Makefiles" \
    ${toolchain:+--toolchain "$toolchain"} -DCMAKE_BUILD_TYPE=Release $release_flags \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DCMAKE_INSTALL_INCLUDEDIR=include \
    -DBUILD_SHARED_LIBS=OFF "$@"
}
# cmake_library NAME CMAKE-ARG...: configures, builds and installs the source tree NAME-*.
cmake_library() {
  configure "$@"
  step "$name" cmake --build "$build" -j"$jobs"
  step "$name" cmake --install "$build"
}

for library in $libraries; do
  case "$library" in
    jpeg)
      # Only the library: its command-line tools and test programs are not needed here.
      configure libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=$simd \
        -DREQUIRE_SIMD=$simd -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DCMAKE_ASM_NASM_COMPILER=nasm
      step libjpeg-turbo cmake --build "$build" -j"$jobs" --target jpeg-static
      cp "$source/jpeglib.h" "$source/jmorecfg.h" "$source/jerror.h" "$build/jconfig.h" \
        "$prefix/include/"
      cp "$build/libjpeg.a" "$prefix/lib/"
      ;;
    freetype)
      cmake_library freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
      ;;
    benchmark)
      # Debian takes out its git version look-up; 0.0.0 makes it use the project's own version.
      cmake_library benchmark -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
        -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_ENABLE_INSTALL=ON \
        -DGIT_VERSION=0.0.0
      ;;
    googletest)
      cmake_library googletest -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON
      ;;
    png)
      # zlib and libpng, for writing PNG: their libraries are these few C files (zlib without
      # its gzip files, which libpng does not use); libpng takes the configuration it ships
      # prebuilt. zlib's names get its z_ prefix (Z_PREFIX), as FreeType carries a zlib of its
      # own inside; its one unprefixed name, z_errmsg, is renamed too.
      echo "third-party: $target: building zlib and libpng"
      zlib=$(find "$prefix/src" -mindepth 1 -maxdepth 1 -type d -name "zlib-*" | head -n 1)
      png=$(find "$prefix/src" -mindepth 1 -maxdepth 1 -type d -name "libpng1.6-*" | head -n 1)
      mkdir -p "$prefix/build/zlib" "$prefix/build/libpng"
      for c in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
        # shellcheck disable=SC2086
        step zlib $cc $cflags -DZ_PREFIX -Dz_errmsg=z_prefixed_errmsg -c "$zlib/$c.c" -o "$prefix/build/zlib/$c.o"
      done
      step zlib $ar rcs "$prefix/lib/libz.a" "$prefix"/build/zlib/*.o
      cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"
      cp "$png/scripts/pnglibconf.h.prebuilt" "$prefix/build/libpng/pnglibconf.h"
      for c in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans pngwio pngwrite \
               pngwtran pngwutil; do
        # shellcheck disable=SC2086
        step libpng $cc $cflags -DZ_PREFIX -I"$prefix/build/libpng" -I"$prefix/include" -c "$png/$c.c" \
          -o "$prefix/build/libpng/$c.o"
      done
      step libpng $ar rcs "$prefix/lib/libpng.a" "$prefix"/build/libpng/*.o
      cp "$png/png.h" "$png/pngconf.h" "$prefix/build/libpng/pnglibconf.h" "$prefix/include/"
      ;;
    gif)
      # giflib builds with a plain Makefile; its library is a few C files.
      echo "third-party: $target: building giflib"
      gif=$(find "$prefix/src" -mindepth 1 -maxdepth 1 -type d -name "giflib-*" | head -n 1)
      mkdir -p "$prefix/build/giflib"
      for c in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray $gif_extra; do
        # shellcheck disable=SC2086
        step giflib $cc $cflags -c "$gif/$c.c" -o "$prefix/build/giflib/$c.o"
      done
      step giflib $ar rcs "$prefix/lib/libgif.a" "$prefix"/build/giflib/*.o
      cp "$gif/gif_lib.h" "$prefix/include/"
      ;;
  esac
done

echo "$recipe" >"$prefix/stamp"
