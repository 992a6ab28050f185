# Makes the ZIP and the installer into a scratch folder, then installs silently under Wine,
# starts the installed program and uninstalls silently:
#   cmake -DCPACK=<cpack> -DBUILD=<build dir> -DWINE=<build dir>/wine/run -DPREFIX=<Wine prefix>
#         -DWORK=<scratch dir> -DPROGRAM=<the built .exe> -P CheckInstaller.cmake
# The installer is for the current user: the program lands in their own programs folder, with
# a Start menu shortcut and an entry in Programs and Features, and the uninstaller takes all
# three away again.
cmake_minimum_required(VERSION 3.25)

# A Wine session of its own: the installer, run with no display, would otherwise leave the
# build's shared session a desktop without one for the next program that wants a window.
set(ENV{UM_WINEPREFIX} "${PREFIX}")

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

# A Windows path of the Wine prefix as a path of this machine.
function(unix_path windows out)
  execute_process(COMMAND "${WINE}" winepath -u "${windows}" OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

# Waits up to 60 s for every path to exist (EXIST) or to be gone (GONE): the uninstaller goes
# on in a copy of itself after the one started has returned.
function(wait_for what)
  foreach(tenth RANGE 600)
    set(done TRUE)
    foreach(path IN LISTS ARGN)
      if((what STREQUAL "EXIST") AND NOT EXISTS "${path}")
        set(done FALSE)
      elseif((what STREQUAL "GONE") AND EXISTS "${path}")
        set(done FALSE)
      endif()
    endforeach()
    if(done)
      return()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
  endforeach()
  fail("after 60 s these should be ${what}: ${ARGN}")
endfunction()

set(key "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\uniform-motion")
# The entry in Programs and Features, as a .reg file (UTF-16) read back; empty when absent.
function(read_entry out)
  set(exported "${WORK}/entry.reg")
  file(REMOVE "${exported}")
  execute_process(COMMAND "${WINE}" reg export "${key}" Z:${exported} /y OUTPUT_QUIET ERROR_QUIET)
  set(text "")
  if(EXISTS "${exported}")
    execute_process(COMMAND iconv -f UTF-16LE -t UTF-8 "${exported}" OUTPUT_VARIABLE text)
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(COMMAND "${CPACK}" -B "${WORK}" --config "${BUILD}/CPackConfig.cmake"
  RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
file(GLOB zip "${WORK}/uniform-motion-*-win64.zip")
file(GLOB installer "${WORK}/uniform-motion-*-win64.exe")
if(failed OR NOT zip OR NOT installer)
  fail("cpack made no ZIP or no installer:\n" "${log}")
endif()

# The ZIP: the program and its licences, and no library it would need beside it.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf "${zip}" OUTPUT_VARIABLE listed)
string(REGEX REPLACE "[^\n]*/\n" "" listed "${listed}")  # folders
string(REGEX REPLACE "\n$" "" listed "${listed}")
string(REPLACE "\n" ";" listed "${listed}")
list(TRANSFORM listed REPLACE "^[^/]*/" "")
list(SORT listed)
set(expected LICENSE THIRD-PARTY-NOTICES uniform-motion.exe)
if(NOT listed STREQUAL expected)
  fail("the ZIP holds [${listed}], not [${expected}]")
endif()

execute_process(COMMAND "${WINE}" cmd /c "echo %LOCALAPPDATA%" OUTPUT_VARIABLE local OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND "${WINE}" cmd /c "echo %APPDATA%" OUTPUT_VARIABLE roaming OUTPUT_STRIP_TRAILING_WHITESPACE)
unix_path("${local}\\Programs\\uniform-motion" folder)
unix_path("${roaming}\\Microsoft\\Windows\\Start Menu\\Programs\\Равномерное движение.lnk" shortcut)
if(NOT folder OR NOT shortcut)
  fail("no per-user folders in the Wine prefix (LOCALAPPDATA '${local}', APPDATA '${roaming}')")
endif()
file(REMOVE_RECURSE "${folder}")
file(REMOVE "${shortcut}")

execute_process(COMMAND "${WINE}" "${installer}" /S RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("the silent install ended with ${result}")
endif()
wait_for(EXIST "${folder}/uniform-motion.exe" "${folder}/LICENSE" "${folder}/THIRD-PARTY-NOTICES"
  "${folder}/Uninstall.exe" "${shortcut}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${folder}/uniform-motion.exe" "${PROGRAM}" RESULT_VARIABLE differs)
if(differs)
  fail("the installed program is not the one built")
endif()
read_entry(entry)
foreach(value "\"DisplayName\"=\"Равномерное движение\"" "\"DisplayVersion\"=\"${VERSION}\""
    "\"QuietUninstallString\"=\"\\\"C:\\\\users\\\\")
  string(FIND "${entry}" "${value}" at)
  if(at EQUAL -1)
    fail("Programs and Features lacks ${value}; the entry reads:\n${entry}")
  endif()
endforeach()

# The installed program starts and runs to its end.
execute_process(COMMAND "${WINE}" "${folder}/uniform-motion.exe" --version
  RESULT_VARIABLE result OUTPUT_VARIABLE version ERROR_VARIABLE version TIMEOUT 60)
if(NOT result EQUAL 0 OR NOT version MATCHES "${VERSION}")
  fail("the installed program answered --version with ${result}:\n${version}")
endif()

execute_process(COMMAND "${WINE}" "${folder}/Uninstall.exe" /S RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("the silent uninstall ended with ${result}")
endif()
wait_for(GONE "${folder}" "${shortcut}")
read_entry(entry)
if(entry)
  fail("the uninstaller left the entry in Programs and Features:\n${entry}")
endif()
execute_process(COMMAND "${WINE}" --stop OUTPUT_QUIET ERROR_QUIET)
