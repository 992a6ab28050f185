# A fresh configure of the project prints no "Could NOT find" line: every package it looks
# for is found or deliberately not looked for.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}
  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE result)
file(REMOVE_RECURSE ${WORK})
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the configure failed:\n${out}")
endif()
string(REGEX MATCHALL "Could NOT find[^\n]*" missing "${out}")
if(missing)
  message(FATAL_ERROR "the configure says: ${missing}")
endif()
