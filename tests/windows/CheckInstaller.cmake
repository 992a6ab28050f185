# Makes the ZIP and the installer into a scratch folder, then under Wine, on the X display of
# DISPLAY: installs silently, starts the installed program, tries to install and to uninstall
# while it runs, ends it, installs again and uninstalls silently twice over:
#   cmake -DCPACK=<cpack> -DBUILD=<build dir> -DWINE=<build dir>/wine/run -DPREFIX=<Wine prefix>
#         -DWORK=<scratch dir> -DPROGRAM=<the built .exe> -DVERSION=<version>
#         -DDETAILS=<um-file-details.exe> -DLICENSE=<LICENSE> -P CheckInstaller.cmake
# The installer is for the current user: the program lands in their own programs folder, with
# a Start menu shortcut and an entry in Programs and Features, and the uninstaller takes all
# three away again. Neither changes anything while the program runs.
cmake_minimum_required(VERSION 3.25)
include("${CMAKE_CURRENT_LIST_DIR}/FileDetails.cmake")

# A Wine session of its own, on this script's display.
set(ENV{UM_WINEPREFIX} "${PREFIX}")
# A home of its own, in which a menu entry that Wine made for the Start menu's shortcut would
# show (as it would in the developer's own menu).
set(home "${WORK}/home")
set(ENV{HOME} "${home}")
unset(ENV{XDG_DATA_HOME})
unset(ENV{XDG_CONFIG_HOME})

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
file(MAKE_DIRECTORY "${WORK}" "${home}")
# A session left from an earlier run would keep its desktop on that run's display.
execute_process(COMMAND "${WINE}" --stop OUTPUT_QUIET ERROR_QUIET)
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
set(expected LICENSE.txt THIRD-PARTY-NOTICES.txt uniform-motion.exe)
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

# The installer's and the uninstaller's own details, as Explorer shows them.
licence_copyright("${LICENSE}" copyright)
set(details
  ProductName "Равномерное движение"
  FileDescription "Установка и удаление программы «Равномерное движение»"
  FileVersion "${VERSION}"
  FixedFileVersion "${VERSION}.0"
  CompanyName "The uniform-motion authors"
  LegalCopyright "${copyright}")
read_file_details("${installer}" installer_details)
expect_details("${installer}" installer_details ${details})

# Each X window of a program's window with this name, by the name's pattern; empty when none.
function(windows_named pattern out)
  execute_process(COMMAND xdotool search --name "${pattern}" OUTPUT_VARIABLE found ERROR_QUIET)
  string(STRIP "${found}" found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
function(wait_for_window pattern what)
  foreach(tenth RANGE 600)
    windows_named("${pattern}" found)
    if((what STREQUAL "SHOWN") AND found)
      return()
    elseif((what STREQUAL "GONE") AND NOT found)
      return()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 0.1)
  endforeach()
  fail("after 60 s no window named '${pattern}' is ${what}")
endfunction()

function(install_silently)
  execute_process(COMMAND "${WINE}" "${installer}" /S RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    fail("the silent install ended with ${result}")
  endif()
  wait_for(EXIST "${folder}/uniform-motion.exe" "${folder}/LICENSE.txt" "${folder}/THIRD-PARTY-NOTICES.txt"
    "${folder}/Uninstall.exe" "${shortcut}")
endfunction()

# The silent uninstall as Programs and Features records it, for administrators' tools.
function(uninstall_quietly out)
  read_entry(entry)
  if(NOT entry MATCHES "\"QuietUninstallString\"=\"([^\n]*)\"\r?\n")
    fail("Programs and Features has no QuietUninstallString; the entry reads:\n${entry}")
  endif()
  string(REPLACE "\\\"" "\"" command "${CMAKE_MATCH_1}")
  string(REPLACE "\\\\" "\\" command "${command}")
  separate_arguments(command WINDOWS_COMMAND "${command}")
  execute_process(COMMAND "${WINE}" ${command} RESULT_VARIABLE result)
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

install_silently()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${folder}/uniform-motion.exe" "${PROGRAM}" RESULT_VARIABLE differs)
if(differs)
  fail("the installed program is not the one built")
endif()
read_file_details("${folder}/Uninstall.exe" uninstaller_details)
expect_details("${folder}/Uninstall.exe" uninstaller_details ${details})
read_entry(entry)
file(SIZE "${PROGRAM}" program_size)
math(EXPR program_kb "${program_size} / 1024")
if(NOT entry MATCHES "\"EstimatedSize\"=dword:([0-9a-f]+)")
  fail("Programs and Features has no EstimatedSize; the entry reads:\n${entry}")
endif()
math(EXPR estimated "0x${CMAKE_MATCH_1}")
math(EXPR twice "2 * ${program_kb}")
if(estimated LESS program_kb OR estimated GREATER twice)
  fail("EstimatedSize is ${estimated} KB for a program of ${program_kb} KB")
endif()
foreach(value "\"DisplayName\"=\"Равномерное движение\"" "\"DisplayVersion\"=\"${VERSION}\""
    "\"Publisher\"=\"The uniform-motion authors\"" "\"QuietUninstallString\"=\"\\\"C:\\\\users\\\\")
  string(FIND "${entry}" "${value}" at)
  if(at EQUAL -1)
    fail("Programs and Features lacks ${value}; the entry reads:\n${entry}")
  endif()
endforeach()
file(GLOB_RECURSE menu_entries "${home}/.local/share/applications/*" "${home}/.config/menus/*")
if(menu_entries)
  fail("Wine made entries in this machine's own menu: ${menu_entries}")
endif()

# The installed program starts and runs to its end.
execute_process(COMMAND "${WINE}" "${folder}/uniform-motion.exe" --version
  RESULT_VARIABLE result OUTPUT_VARIABLE version ERROR_VARIABLE version TIMEOUT 60)
if(NOT result EQUAL 0 OR NOT version MATCHES "${VERSION}")
  fail("the installed program answered --version with ${result}:\n${version}")
endif()

# While the program runs, neither the installer nor the uninstaller changes anything. The
# shortcut is taken away first: an installer that went on would put it back.
set(caption "Равномерное движение с разной скоростью")
execute_process(COMMAND sh -c "\"$0\" \"$1\" >/dev/null 2>&1 &" "${WINE}" "${folder}/uniform-motion.exe")
wait_for_window("^${caption}$" SHOWN)
file(REMOVE "${shortcut}")
execute_process(COMMAND "${WINE}" "${installer}" /S RESULT_VARIABLE result)
if(NOT result EQUAL 2 OR EXISTS "${shortcut}")
  fail("installing silently while the program runs ended with ${result} (not 2), or made the shortcut again")
endif()
uninstall_quietly(result)
message(STATUS "the silent uninstall while the program runs ended with ${result}")
read_entry(entry)
if(NOT result EQUAL 2 OR NOT EXISTS "${folder}/uniform-motion.exe" OR NOT EXISTS "${folder}/Uninstall.exe"
    OR NOT entry)
  fail("uninstalling silently while the program runs ended with ${result} (not 2), or took something away")
endif()
# Interactively the installer asks the user to close the program (its box bears the
# installer's caption); cancelled, it ends with 1.
set(asked "${WORK}/interactive-result")
execute_process(COMMAND sh -c "(\"$0\" \"$1\" >/dev/null 2>&1; echo $? >\"$2\") >/dev/null 2>&1 &"
  "${WINE}" "${installer}" "${asked}")
wait_for_window("^Установка «Равномерное движение»$" SHOWN)
windows_named("^Установка «Равномерное движение»$" box)
execute_process(COMMAND xdotool windowfocus ${box} key Escape)
wait_for(EXIST "${asked}")
file(STRINGS "${asked}" result)
if(NOT result EQUAL 1 OR EXISTS "${shortcut}")
  fail("the installer, cancelled while the program runs, ended with ${result} (not 1), or made the shortcut again")
endif()

# The program ended, both go on.
execute_process(COMMAND "${WINE}" taskkill /im uniform-motion.exe OUTPUT_QUIET ERROR_QUIET)
wait_for_window("^${caption}$" GONE)
install_silently()
uninstall_quietly(result)
if(NOT result EQUAL 0)
  fail("the silent uninstall ended with ${result}")
endif()
# The uninstaller, started in place, is moved away or deleted when Windows next starts
# (Wine's restart here) with its folder.
wait_for(GONE "${folder}/uniform-motion.exe" "${folder}/LICENSE.txt" "${folder}/THIRD-PARTY-NOTICES.txt" "${shortcut}")
execute_process(COMMAND "${WINE}" wineboot -r OUTPUT_QUIET ERROR_QUIET)
wait_for(GONE "${folder}")
read_entry(entry)
if(entry)
  fail("the uninstaller left the entry in Programs and Features:\n${entry}")
endif()

# Started as a user starts it from the folder, the uninstaller runs from a copy of itself.
install_silently()
execute_process(COMMAND "${WINE}" "${folder}/Uninstall.exe" /S RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  fail("the silent uninstall from the folder ended with ${result}")
endif()
wait_for(GONE "${folder}" "${shortcut}")
read_entry(entry)
if(entry)
  fail("the uninstaller left the entry in Programs and Features:\n${entry}")
endif()
execute_process(COMMAND "${WINE}" --stop OUTPUT_QUIET ERROR_QUIET)
