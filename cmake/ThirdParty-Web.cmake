# The browser edition's libraries. libjpeg-turbo, giflib, FreeType, zlib and libpng are built static for wasm
# into the build tree (cmake/ThirdParty.cmake) and found by CMake's own find modules; Google
# Benchmark too when asked for (UM_WEB_BENCHMARK, tools/measure-browser-edition.sh); GoogleTest
# is built from Debian's googletest sources.
include(${CMAKE_CURRENT_LIST_DIR}/ThirdParty.cmake)
option(UM_WEB_BENCHMARK "Build Google Benchmark for wasm, and the benchmarks" OFF)
if(UM_WEB_BENCHMARK)
  um_third_party(web --benchmark)
else()
  um_third_party(web)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${UM_THIRD_PARTY}")
if(UM_WEB_BENCHMARK)
  find_package(benchmark CONFIG REQUIRED)
endif()

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
