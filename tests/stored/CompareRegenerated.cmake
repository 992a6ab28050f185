# cmake -DGENERATOR=... [-DEMULATOR=...] -DSTORED=... -DOUT=... -P CompareRegenerated.cmake
# Runs the generator (through EMULATOR, in a cross build) into OUT and fails unless it wrote exactly the picture files of STORED,
# byte for byte.
file(REMOVE_RECURSE "${OUT}")
execute_process(COMMAND ${EMULATOR} "${GENERATOR}" "${OUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed: ${result}")
endif()

file(GLOB generated RELATIVE "${OUT}" "${OUT}/*")
file(GLOB stored RELATIVE "${STORED}" "${STORED}/*.bmp" "${STORED}/*.jpg" "${STORED}/*.gif" "${STORED}/*.ico")
list(SORT generated)
list(SORT stored)
if(NOT generated STREQUAL stored)
  message(FATAL_ERROR "the generator wrote [${generated}] but app/stored holds [${stored}]")
endif()

set(differing "")
foreach(name IN LISTS generated)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/${name}" "${STORED}/${name}"
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing "${name}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "regenerated files differ from app/stored: ${differing} (build the regenerate-pictures target)")
endif()
