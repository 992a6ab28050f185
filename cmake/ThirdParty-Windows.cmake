# The Windows edition's libraries: libjpeg-turbo, giflib, FreeType, Google Benchmark and
# GoogleTest, built static for the target into the build tree (cmake/ThirdParty.cmake) and
# found there by the usual find_package calls.
include(${CMAKE_CURRENT_LIST_DIR}/ThirdParty.cmake)
um_third_party(windows)
list(APPEND CMAKE_FIND_ROOT_PATH "${UM_THIRD_PARTY}")

# Every program is one .exe with nothing beside it: libstdc++, libgcc and winpthread linked in.
add_link_options(-static)

# The resources (the program's icon and version information in app/, the manifest of every
# program on the backend in platform/widgets/win32/Program.rc.in), compiled by windres.
enable_language(RC)
