# The program's command line and its start without a display, run as a user runs it, each
# case with its exit code, standard output and standard error. No case may open a window:
# DISPLAY is unset for all of them (or points at no server), and so is the locale unless a
# case sets it.
#   cmake -DPROGRAM=<uniform-motion> -DWORK=<scratch folder> -P CommandLine.cmake
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version)
string(STRIP "${version}" version)

set(failures "")
# run(<name> <exit code> <stdout regex> <stderr regex> <env args...> -- <program args...>)
function(run name code out err)
  cmake_parse_arguments(R "" "" "ENV;ARGS" ${ARGN})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
      --unset=XDG_SESSION_TYPE --unset=LC_ALL --unset=LC_MESSAGES --unset=LANG ${R_ENV} ${PROGRAM} ${R_ARGS}
    RESULT_VARIABLE result OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 20)
  set(wrong "")
  if(NOT result STREQUAL "${code}")
    string(APPEND wrong " exit ${result} (not ${code})")
  endif()
  if(NOT stdout MATCHES "${out}")
    string(APPEND wrong " stdout [${stdout}]")
  endif()
  if(NOT stderr MATCHES "${err}")
    string(APPEND wrong " stderr [${stderr}]")
  endif()
  if(wrong)
    set(failures "${failures}\n${name}:${wrong}" PARENT_SCOPE)
  endif()
endfunction()

set(usage "Usage: uniform-motion \\[--scale N\\] \\[--lang LANGUAGE\\]\n")
run(help 0 "^${usage}.*--scale N.*--help.*--version" "^$" ARGS --help)
run(short-help 0 "^${usage}" "^$" ARGS -h)
run(version 0 "^uniform-motion [0-9]+\\.[0-9]+\\.[0-9]+\n$" "^$" ARGS --version)
run(unknown-option 2 "^$" "^uniform-motion: unknown option '--bogus'\n${usage}" ARGS --bogus)
run(qt-option 2 "^$" "^uniform-motion: unknown option '-platform'\nUsage" ARGS -platform offscreen)
run(argument 2 "^$" "^uniform-motion: unexpected argument 'lesson'\nUsage" ARGS lesson)
run(scale-too-large 2 "^$" "^uniform-motion: --scale takes a whole number from 1 to 4, not '5'\nUsage" ARGS --scale 5)
run(scale-zero 2 "^$" "^uniform-motion: --scale takes a whole number from 1 to 4, not '0'\nUsage" ARGS --scale=0)
run(scale-fraction 2 "^$" "not '1.5'\nUsage" ARGS --scale 1.5)
run(scale-without-number 2 "^$" "^uniform-motion: --scale needs a whole number from 1 to 4\nUsage" ARGS --scale)
run(unknown-language 2 "^$" "^uniform-motion: --lang takes one of ru, en, uk, not 'de'\nUsage" ARGS --lang de)
run(language-without-name 2 "^$" "^uniform-motion: --lang needs a language, one of: ru, en, uk\nUsage" ARGS --lang)

# The command line's own messages follow the locale's messages category where a catalogue has
# its language, whatever --lang says, and are English otherwise.
run(help-in-ukrainian 0 "^Використання: uniform-motion .*Параметри:.*Клавіші:" "^$"
  ENV LC_ALL= LC_MESSAGES=uk_UA.UTF-8 LANG=en_US.UTF-8 ARGS --help)
run(error-in-russian 2 "^$" "^uniform-motion: неизвестный параметр «--bogus»\nИспользование:"
  ENV LC_ALL=ru_RU.UTF-8 ARGS --bogus --lang en)
run(help-in-a-language-without-texts 0 "^${usage}" "^$" ENV LC_ALL=de_DE.UTF-8 ARGS --help)

# Without a display: one line that names what is missing, and exit code 1.
run(no-display 1 "^$" "^uniform-motion: cannot connect to a display: DISPLAY is not set\n$")
run(no-x-server 1 "^$" "^uniform-motion: cannot connect to a display: no X server answers at DISPLAY=:4093\n$"
  ENV DISPLAY=:4093)
run(no-compositor 1 "^$"
  "^uniform-motion: cannot connect to a display: no Wayland compositor answers at WAYLAND_DISPLAY=uniform-motion-none, and DISPLAY is not set\n$"
  ENV QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=uniform-motion-none XDG_RUNTIME_DIR=${WORK})
run(help-without-a-display 0 "^${usage}" "^$" ENV DISPLAY=:4093 ARGS --help)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
