# The browser edition's libraries. libjpeg-turbo, giflib and FreeType are built for wasm from
# Debian's source packages by tools/build-web-libraries.sh, once per build tree, and found by
# CMake's own find modules; GoogleTest is built from Debian's googletest sources.
set(UM_WEB_LIBRARIES "${CMAKE_BINARY_DIR}/web-libraries" CACHE PATH
  "Where the wasm builds of libjpeg-turbo, giflib and FreeType are installed")
if(NOT EXISTS "${UM_WEB_LIBRARIES}/lib/libjpeg.a" OR NOT EXISTS "${UM_WEB_LIBRARIES}/lib/libgif.a"
   OR NOT EXISTS "${UM_WEB_LIBRARIES}/lib/libfreetype.a")
  message(STATUS "Building libjpeg-turbo, giflib and FreeType for wasm in ${UM_WEB_LIBRARIES}")
  execute_process(
    COMMAND sh "${PROJECT_SOURCE_DIR}/tools/build-web-libraries.sh" "${UM_WEB_LIBRARIES}"
    COMMAND_ERROR_IS_FATAL ANY)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${UM_WEB_LIBRARIES}")
# Only for the benchmarks, and only when asked for (tools/build-web-libraries.sh --benchmark).
find_package(benchmark CONFIG QUIET)

set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL SYSTEM)
