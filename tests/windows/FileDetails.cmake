# Helpers of the Windows tests' scripts: what Windows reads from a program file, through
# um-file-details under Wine. Needs WINE (the build's wine/run) and DETAILS (the tool's .exe).

function(fail)
  string(JOIN "" message ${ARGN})
  message(FATAL_ERROR "${message}")
endfunction()

# read_file_details(<file> <prefix>): sets <prefix>_<Name> for each line Name=value the tool
# prints (ProductName, FileVersion, Icons, Manifest, ...), and <prefix> to all of them.
function(read_file_details file prefix)
  execute_process(COMMAND "${WINE}" "${DETAILS}" "Z:${file}" RESULT_VARIABLE result OUTPUT_VARIABLE text
    ERROR_VARIABLE errors TIMEOUT 60)
  if(NOT result EQUAL 0)
    fail("um-file-details could not read ${file} (${result}): ${errors}")
  endif()
  set(${prefix} "${text}" PARENT_SCOPE)
  string(REPLACE ";" "\\;" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([A-Za-z]+)=(.*)$")
      set(${prefix}_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

# expect_details(<file> <prefix> Name value [Name value...]): each field as given, exactly.
function(expect_details file prefix)
  set(names_and_values ${ARGN})
  while(names_and_values)
    list(POP_FRONT names_and_values name value)
    if(NOT "${${prefix}_${name}}" STREQUAL "${value}")
      fail("${file}: ${name} is '${${prefix}_${name}}', not '${value}'; the file's details:\n${${prefix}}")
    endif()
  endwhile()
endfunction()

# The licence's copyright line, as the file details should carry it.
function(licence_copyright licence out)
  file(STRINGS "${licence}" line REGEX "^Copyright " LIMIT_COUNT 1)
  set(${out} "${line}" PARENT_SCOPE)
endfunction()
