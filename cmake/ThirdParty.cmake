# um_third_party(TARGET [--benchmark]): the C libraries of TARGET (windows, web, fuzz or
# coverage), built static from Debian's sources into the build tree by tools/third-party.sh
# when the build configures: the first time, and again only when the script, the target's
# toolchain file or a Debian version changed. UM_THIRD_PARTY names the folder afterwards.
function(um_third_party target)
  set(script "${PROJECT_SOURCE_DIR}/tools/third-party.sh")
  set(prefix "${PROJECT_BINARY_DIR}/third-party")
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${script}")
  # Its progress shows as it goes; what it says on failure becomes the configure's error.
  execute_process(COMMAND sh "${script}" ${target} "${prefix}" ${ARGN}
    RESULT_VARIABLE result ERROR_VARIABLE problem ERROR_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${problem}")
  endif()
  set(UM_THIRD_PARTY "${prefix}" PARENT_SCOPE)
endfunction()
