# Builds the Debian package twice, each time from a fresh install of the build tree, with the
# same SOURCE_DATE_EPOCH and at least a second apart:
#   cmake -DCPACK=<cpack> -DBUILD=<build dir> -DWORK=<scratch dir> -P BuildPackage.cmake
# Leaves WORK/first/ and WORK/second/, each holding one uniform-motion_*.deb.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
set(ENV{SOURCE_DATE_EPOCH} 1700000000)
foreach(run first second)
  if(run STREQUAL "second")
    # A clock that moved on between the runs must not show in the package.
    execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  endif()
  execute_process(COMMAND "${CPACK}" -G DEB -B "${WORK}/${run}" --config "${BUILD}/CPackConfig.cmake"
    RESULT_VARIABLE failed OUTPUT_VARIABLE log ERROR_VARIABLE log)
  file(GLOB package "${WORK}/${run}/uniform-motion_*.deb")
  if(failed OR NOT package)
    message(FATAL_ERROR "cpack made no package:\n${log}")
  endif()
endforeach()
