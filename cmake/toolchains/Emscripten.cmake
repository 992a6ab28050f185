# The browser edition, built with Debian's emscripten package:
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/Emscripten.cmake
# Emscripten's own toolchain file, with what it needs on this system.

# Programs built for the target run under node: CMake's own checks (the size checks read a
# program's exit code) and the test suites. Emscripten 3.1.6's loader takes node 18's and 20's
# built-in fetch for a browser's and cannot load the .wasm with it; emcmake's own emulator line
# breaks the same checks.
find_program(UM_NODE NAMES node nodejs REQUIRED)
execute_process(COMMAND "${UM_NODE}" --no-experimental-fetch -e 0 RESULT_VARIABLE no_fetch
  OUTPUT_QUIET ERROR_QUIET)
if(no_fetch EQUAL 0)
  set(CMAKE_CROSSCOMPILING_EMULATOR "${UM_NODE};--no-experimental-fetch")
else()
  set(CMAKE_CROSSCOMPILING_EMULATOR "${UM_NODE}")
endif()

execute_process(COMMAND em-config EMSCRIPTEN_ROOT
  OUTPUT_VARIABLE EMSCRIPTEN_ROOT_PATH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
include("${EMSCRIPTEN_ROOT_PATH}/cmake/Modules/Platform/Emscripten.cmake")

# Linking at -O2 runs emscripten's JavaScript optimiser, which needs acorn; Debian keeps it in
# its shared node modules, where a node that is not Debian's own does not look.
if(EXISTS /usr/share/nodejs/acorn)
  set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
  set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
endif()

# Without -fexceptions at compile and at link, every throw aborts the program.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions -sALLOW_MEMORY_GROWTH=1")

# Debug information would make the page's download several times larger.
set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type")
