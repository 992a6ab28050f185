# The Debian package. `cpack` in the build directory makes
# uniform-motion_<version>_<architecture>.deb from the install rules: the program, its desktop
# entry and its icon (app/CMakeLists.txt).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME uniform-motion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "uniform-motion maintainers")
set(CPACK_PACKAGE_CONTACT "uniform-motion maintainers <maintainers@users.noreply.c-seed-745830bb.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school physics demonstration of uniform motion at different speeds")
set(CPACK_PACKAGE_DESCRIPTION "A runner and a bird cross a landscape at constant but different speeds,
with dashed trails, equal-time markers, two stopwatches and two distance scales,
for a lesson on uniform rectilinear motion. A panel asks what the two motions
have in common and how they differ, and shows the conclusions on request.
All text is in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links come from dpkg-shlibdeps; Qt loads its X11 platform plugin
# at run time, which no linker dependency shows.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")

include(CPack)
