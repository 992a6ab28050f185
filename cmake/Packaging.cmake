# The Debian package. `cpack` in the build directory makes
# uniform-motion_<version>_<architecture>.deb from the install rules: the program, its desktop
# entry and icons (app/CMakeLists.txt), its manual page, metainfo, licence, notices, copyright
# file and changelog (packaging/CMakeLists.txt).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME uniform-motion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "uniform-motion maintainers")
set(CPACK_PACKAGE_CONTACT "uniform-motion maintainers <maintainers@users.noreply.c-seed-745830bb.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school physics demonstration of uniform motion at different speeds")
set(CPACK_PACKAGE_DESCRIPTION "A runner and a bird cross a landscape at constant but different speeds,
with dashed trails, equal-time markers, two stopwatches and two distance
scales, for a lesson on uniform rectilinear motion. A panel asks what the two
motions have in common and how they differ, and shows the conclusions on
request. All text is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; Qt loads its X11 platform plugin
# at run time, which no linker dependency shows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")

# The files in the package carry the time of the latest changelog entry unless
# SOURCE_DATE_EPOCH says otherwise, so that two builds of one commit give the same bytes.
execute_process(COMMAND dpkg-parsechangelog -l "${PROJECT_SOURCE_DIR}/packaging/changelog" -S Timestamp
  OUTPUT_VARIABLE UM_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/packaging/changelog")
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake" CONTENT
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n  set(ENV{SOURCE_DATE_EPOCH} ${UM_RELEASE_EPOCH})\nendif()\n")
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake")

include(CPack)
