# The Windows edition's libraries: libjpeg-turbo, giflib, FreeType and GoogleTest, built static
# for the target into the build tree by tools/windows-libraries.sh when the build configures
# (about a minute the first time; after that only when the script or a Debian version changed),
# and found there by the usual find_package calls.
set(UM_THIRD_PARTY "${PROJECT_BINARY_DIR}/third-party")
set(script "${PROJECT_SOURCE_DIR}/tools/windows-libraries.sh")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${script}")
execute_process(COMMAND "${script}" "${UM_THIRD_PARTY}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the Windows libraries could not be built (tools/windows-libraries.sh: ${result}); "
    "tools/setup.sh --windows installs what they need")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH "${UM_THIRD_PARTY}")

# Every program is one .exe with nothing beside it: libstdc++, libgcc and winpthread linked in.
add_link_options(-static)

# The resources (the program's icon and version information in app/, the manifest of every
# program on the backend in platform/widgets/win32/Program.rc.in), compiled by windres.
enable_language(RC)
