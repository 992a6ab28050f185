# Fails unless the two packages that BuildPackage.cmake made are the same bytes, and unless the
# program, before it is stripped, names neither the source nor the build tree, which would make
# a build elsewhere differ:
#   cmake -DWORK=<scratch dir> -DPROGRAM=<program> -DSOURCE=<source dir> -DBUILD=<build dir>
#         -P ComparePackages.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB first "${WORK}/first/uniform-motion_*.deb")
file(GLOB second "${WORK}/second/uniform-motion_*.deb")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${first}" "${second}" RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND dpkg-deb --contents "${first}" OUTPUT_VARIABLE one)
  execute_process(COMMAND dpkg-deb --contents "${second}" OUTPUT_VARIABLE two)
  message(FATAL_ERROR "two builds of the package differ:\n${first}\n${one}\n${second}\n${two}")
endif()

foreach(tree "${SOURCE}" "${BUILD}")
  execute_process(COMMAND grep -c -F "${tree}/" "${PROGRAM}" OUTPUT_VARIABLE count OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT count EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} names ${tree} ${count} times: its bytes depend on where it was built")
  endif()
endforeach()
