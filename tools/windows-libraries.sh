#!/bin/sh
# tools/windows-libraries.sh PREFIX
# Builds the libraries of the Windows edition as static libraries for x86_64-w64-mingw32 into
# PREFIX: libjpeg-turbo (with its SIMD code, assembled by nasm), giflib and FreeType from
# Debian's source packages, of the very versions the Linux edition links where those are
# installed, so that both editions decode and render with the same code; Google Benchmark for
# the benchmarks, and GoogleTest from Debian's googletest sources for the test suites. The
# Windows build runs it when it configures (cmake/ThirdParty-Windows.cmake); `tools/setup.sh
# --windows` installs what it needs.
# PREFIX/stamp records what was built; a PREFIX whose stamp matches is left alone.
set -eu

[ $# -eq 1 ] || { echo "usage: tools/windows-libraries.sh PREFIX" >&2; exit 2; }
top=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
prefix=$(cd "$1" && pwd)
toolchain="$top/cmake/toolchains/x86_64-w64-mingw32.cmake"
jobs=$(nproc)

# The source package of an installed Linux library, pinned to its version; the newest otherwise.
source_of() {
  version=$(dpkg-query -W -f='${source:Version}' "$2" 2>/dev/null || true)
  if [ -n "$version" ]; then echo "$1=$version"; else echo "$1"; fi
}
packages="$(source_of libjpeg-turbo libjpeg62-turbo-dev) $(source_of giflib libgif-dev)"
packages="$packages $(source_of freetype libfreetype-dev) $(source_of benchmark libbenchmark-dev)"
recipe="$packages $(sha256sum "$0" | cut -d' ' -f1)"
if [ -f "$prefix/stamp" ] && [ "$(cat "$prefix/stamp")" = "$recipe" ]; then
  exit 0
fi

rm -rf "$prefix/src" "$prefix/build" "$prefix/include" "$prefix/lib"
mkdir -p "$prefix/src" "$prefix/build"
echo "windows-libraries: fetching $packages" >&2
# shellcheck disable=SC2086
(cd "$prefix/src" && apt-get source -qq -o APT::Sandbox::User=root $packages >/dev/null)

# Each library's output goes to its log, shown when the build fails.
cmake_build() {
  name=$1
  shift
  log="$prefix/build/$name.log"
  {
    cmake -S "$(ls -d "$prefix"/src/"$name"-*/ | head -n1)" -B "$prefix/build/$name" -G "Unix Makefiles" \
      --toolchain "$toolchain" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DCMAKE_INSTALL_LIBDIR="$prefix/lib" -DBUILD_SHARED_LIBS=OFF "$@" &&
      cmake --build "$prefix/build/$name" -j"$jobs" &&
      cmake --install "$prefix/build/$name"
  } >"$log" 2>&1 || { tail -n 40 "$log" >&2; echo "windows-libraries: building $name failed, see $log" >&2; exit 1; }
}

echo "windows-libraries: building libjpeg-turbo" >&2
cmake_build libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=ON -DREQUIRE_SIMD=ON \
  -DWITH_TURBOJPEG=OFF -DCMAKE_ASM_NASM_COMPILER=nasm

echo "windows-libraries: building FreeType" >&2
cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON

# Debian takes out its git version look-up; 0.0.0 makes it use the project's own version.
echo "windows-libraries: building Google Benchmark" >&2
cmake_build benchmark -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
  -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_INSTALL=ON -DGIT_VERSION=0.0.0

echo "windows-libraries: building GoogleTest" >&2
mkdir -p "$prefix/src/googletest-debian"
cp -r /usr/src/googletest/. "$prefix/src/googletest-debian/"
cmake_build googletest -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON

# giflib builds with a plain Makefile; its library is eight C files.
echo "windows-libraries: building giflib" >&2
gif=$(ls -d "$prefix"/src/giflib-*/ | head -n1)
mkdir -p "$prefix/build/giflib" "$prefix/include" "$prefix/lib"
for c in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
  x86_64-w64-mingw32-gcc-posix -O2 -c "$gif/$c.c" -o "$prefix/build/giflib/$c.o"
done
rm -f "$prefix/lib/libgif.a"
x86_64-w64-mingw32-ar rcs "$prefix/lib/libgif.a" "$prefix"/build/giflib/*.o
cp "$gif/gif_lib.h" "$prefix/include/"

echo "$recipe" >"$prefix/stamp"
