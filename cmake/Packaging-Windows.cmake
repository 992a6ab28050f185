# The Windows edition's packages. `cpack` in the build directory makes
#   uniform-motion-<version>-win64.zip   the portable program: one .exe to unpack and start
#   uniform-motion-<version>-win64.exe   an installer for the current user, no administrator
#                                        rights (cmake/windows/NSIS.template.in)
set(CPACK_GENERATOR "ZIP;NSIS64")
set(CPACK_PACKAGE_NAME uniform-motion)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "${UM_AUTHORS}")  # the publisher in Programs and Features
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school physics demonstration of uniform motion at different speeds")
set(CPACK_PACKAGE_FILE_NAME "uniform-motion-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY uniform-motion)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY uniform-motion)
set(CPACK_STRIP_FILES OFF)  # the program is linked stripped; cpack's strip is the build machine's

# The installer's names as the user sees them: the Start menu's shortcut and the entry in
# Programs and Features.
# The installer's own texts name the program in quotation marks: "Установка «Равномерное
# движение»".
set(UM_SHORTCUT_NAME "${UM_PRODUCT_NAME}")
set(CPACK_NSIS_PACKAGE_NAME "«${UM_PRODUCT_NAME}»")
set(CPACK_NSIS_DISPLAY_NAME "${UM_SHORTCUT_NAME}")
set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/app/stored/uniform-motion-sizes.ico")
set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/app/stored/uniform-motion-sizes.ico")
set(CPACK_NSIS_EXECUTABLE_PRE_ARGUMENTS "-INPUTCHARSET UTF8")
set(CPACK_MODULE_PATH "${PROJECT_SOURCE_DIR}/cmake/windows")
# Read by the template.
set(CPACK_NSIS_UM_SHORTCUT "${UM_SHORTCUT_NAME}")
set(CPACK_NSIS_UM_PROGRAM uniform-motion.exe)
set(CPACK_NSIS_UM_DESCRIPTION "Установка и удаление программы «${UM_PRODUCT_NAME}»")
set(CPACK_NSIS_UM_COPYRIGHT "${UM_COPYRIGHT}")
string(REPLACE "\\" "\\\\" CPACK_NSIS_UM_MUTEX "${UM_INSTANCE_MUTEX}")  # CPack's configuration quotes it as it is

# The licences go beside the program, in the ZIP and in the installed folder, named so that
# Windows opens them as text.
foreach(notice IN LISTS UM_NOTICE_FILES)
  get_filename_component(name "${notice}" NAME)
  install(FILES "${notice}" DESTINATION . RENAME "${name}.txt")
endforeach()

include(CPack)
