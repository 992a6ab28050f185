# Fails unless the two packages that BuildPackage.cmake made are the same bytes:
#   cmake -DWORK=<scratch dir> -P ComparePackages.cmake
cmake_minimum_required(VERSION 3.25)

file(GLOB first "${WORK}/first/uniform-motion_*.deb")
file(GLOB second "${WORK}/second/uniform-motion_*.deb")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${first}" "${second}" RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND dpkg-deb --contents "${first}" OUTPUT_VARIABLE one)
  execute_process(COMMAND dpkg-deb --contents "${second}" OUTPUT_VARIABLE two)
  message(FATAL_ERROR "two builds of the package differ:\n${first}\n${one}\n${second}\n${two}")
endif()
