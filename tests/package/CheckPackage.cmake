# Reads back the Debian package that BuildPackage.cmake made, without installing it:
#   cmake -DWORK=<scratch dir> -DVERSION=<project version> -DCHANGELOG=<changelog>
#         -DMETAINFO=<metainfo file> -DMANUAL=<manual page> -DPROGRAM=<program> -P CheckPackage.cmake
# The package must hold the program and everything a desktop and a software centre look for,
# where they look for it, name the libraries it needs, and give one version everywhere; the
# manual page must describe every option the program's --help lists.
cmake_minimum_required(VERSION 3.25)

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

file(GLOB package "${WORK}/first/uniform-motion_*.deb")
if(NOT package)
  fail("no package in ${WORK}/first")
endif()

set(icon_sides 16 24 32 48 64 128 256)
set(icons "")
foreach(side IN LISTS icon_sides)
  list(APPEND icons ./usr/share/icons/hicolor/${side}x${side}/apps/uniform-motion.png)
endforeach()
execute_process(COMMAND dpkg-deb --contents "${package}" OUTPUT_VARIABLE contents)
foreach(file
    ./usr/bin/uniform-motion
    ./usr/share/applications/uniform-motion.desktop
    ${icons}
    ./usr/share/metainfo/example.c_seed_745830bb.uniform_motion.metainfo.xml
    ./usr/share/man/man1/uniform-motion.1.gz
    ./usr/share/doc/uniform-motion/copyright
    ./usr/share/doc/uniform-motion/changelog.gz
    ./usr/share/doc/uniform-motion/LICENSE
    ./usr/share/doc/uniform-motion/THIRD-PARTY-NOTICES)
  string(FIND "${contents}" " ${file}\n" at)
  if(at EQUAL -1)
    fail("the package lacks ${file}; it holds:\n" "${contents}")
  endif()
endforeach()

foreach(field Package Version Section Priority Depends)
  execute_process(COMMAND dpkg-deb --field "${package}" ${field} OUTPUT_VARIABLE value
    OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${field} "${value}")
endforeach()
if(NOT Package STREQUAL "uniform-motion" OR NOT Section STREQUAL "education" OR NOT Priority STREQUAL "optional")
  fail("package ${Package} in section ${Section} with priority ${Priority}")
endif()
foreach(library libc6 libqt6widgets6 libjpeg62-turbo libgif7 libfreetype6 qt6-qpa-plugins)
  if(NOT Depends MATCHES "(^|, )${library}( |,|$)")
    fail("the package does not depend on ${library}: ${Depends}")
  endif()
endforeach()

# The package, its changelog and the software centre's release list name the same version.
execute_process(COMMAND dpkg-parsechangelog -l "${CHANGELOG}" -S Version OUTPUT_VARIABLE logged
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(READ "${METAINFO}" metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
if(NOT Version STREQUAL VERSION OR NOT logged STREQUAL VERSION OR NOT CMAKE_MATCH_1 STREQUAL VERSION)
  fail("version ${VERSION}, but the package says ${Version}, the changelog ${logged} and the "
       "metainfo's latest release ${CMAKE_MATCH_1}")
endif()

execute_process(COMMAND "${PROGRAM}" --help OUTPUT_VARIABLE usage)
string(REGEX MATCHALL "--[a-z]+" options "${usage}")
list(REMOVE_DUPLICATES options)
file(READ "${MANUAL}" manual)
foreach(option IN LISTS options)
  # An option stands at the start of a bold macro, its dashes escaped: .B \-\-scale
  string(REPLACE "-" "\\\\-" pattern "${option}")
  if(NOT manual MATCHES "\n\\.B[IR]? ${pattern}")
    fail("the manual page describes no option ${option}, which --help lists:\n" "${usage}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --extract "${package}" "${WORK}/root")
file(READ "${WORK}/root/usr/share/applications/uniform-motion.desktop" entry)
foreach(line "Type=Application" "Name=Равномерное движение" "Exec=uniform-motion" "Icon=uniform-motion"
    "Categories=([^\n]*;)?Education;([^\n]*;)?")
  if(NOT entry MATCHES "(^|\n)${line}\n")
    fail("the desktop entry has no line \"${line}\":\n" "${entry}")
  endif()
endforeach()

# Each icon is a PNG of the size its folder names, with an alpha channel for the ground around
# the runner: the width, height, bit depth 8 and colour type 6 (RGBA) of its header.
foreach(side IN LISTS icon_sides)
  set(icon "${WORK}/root/usr/share/icons/hicolor/${side}x${side}/apps/uniform-motion.png")
  file(READ "${icon}" header LIMIT 26 HEX)
  math(EXPR expected "${side}" OUTPUT_FORMAT HEXADECIMAL)
  string(REGEX REPLACE "^0x" "" expected "${expected}")
  string(LENGTH "${expected}" digits)
  math(EXPR zeros "8 - ${digits}")
  string(REPEAT "0" ${zeros} padding)
  set(size "${padding}${expected}")
  if(NOT header STREQUAL "89504e470d0a1a0a0000000d49484452${size}${size}0806")
    fail("${icon} is not a ${side}x${side} RGBA PNG: ${header}")
  endif()
endforeach()
