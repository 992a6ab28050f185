# Builds the Debian package into a scratch folder and reads it back, without installing it:
#   cmake -DCPACK=<cpack> -DBUILD=<build dir> -DWORK=<scratch dir> -P CheckPackage.cmake
# The package must hold the program, its desktop entry and its icon where the desktop looks
# for them, and name the libraries it needs.
cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${WORK}" --config "${BUILD}/CPackConfig.cmake"
  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB package "${WORK}/uniform-motion_*.deb")
if(failed OR NOT package)
  fail("cpack made no package:\n" "${log}")
endif()

execute_process(COMMAND dpkg-deb --contents "${package}" OUTPUT_VARIABLE contents)
foreach(file
    ./usr/bin/uniform-motion
    ./usr/share/applications/uniform-motion.desktop
    ./usr/share/icons/hicolor/48x48/apps/uniform-motion.png)
  string(FIND "${contents}" " ${file}\n" at)
  if(at EQUAL -1)
    fail("the package lacks ${file}; it holds:\n" "${contents}")
  endif()
endforeach()

foreach(field Package Section Depends)
  execute_process(COMMAND dpkg-deb --field "${package}" ${field} OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${field} "${value}")
endforeach()
if(NOT Package STREQUAL "uniform-motion" OR NOT Section STREQUAL "education")
  fail("package ${Package} in section ${Section}")
endif()
foreach(library libc6 libqt6widgets6 libjpeg62-turbo libgif7 libfreetype6 qt6-qpa-plugins)
  if(NOT Depends MATCHES "(^|, )${library}( |,|$)")
    fail("the package does not depend on ${library}: ${Depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --extract "${package}" "${WORK}/root")
file(READ "${WORK}/root/usr/share/applications/uniform-motion.desktop" entry)
foreach(line "Type=Application" "Name=Равномерное движение" "Exec=uniform-motion" "Icon=uniform-motion"
    "Categories=([^\n]*;)?Education;")
  if(NOT entry MATCHES "(^|\n)${line}\n")
    fail("the desktop entry has no line \"${line}\":\n" "${entry}")
  endif()
endforeach()
