# Runs the Windows programs of the build under Wine: ctest's emulator for every test executable,
# and by hand as build-windows/wine/run PROGRAM.exe. Debian's wine64 loader is not on PATH. The
# Wine prefix belongs to the build tree (build-windows/wine/prefix).
find_program(UM_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
find_program(UM_WINESERVER wineserver64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
find_program(UM_FLOCK flock REQUIRED)
set(UM_WINEPREFIX "${PROJECT_BINARY_DIR}/wine/prefix")
configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in" "${PROJECT_BINARY_DIR}/wine/run"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
  @ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_BINARY_DIR}/wine/run")
