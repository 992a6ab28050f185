# The program's command line and its start without a display, run as a user runs it, each
# case with its exit code, standard output and standard error. No case may open a window:
# DISPLAY is unset for all of them (or points at no server), and so is the locale unless a
# case sets it.
#   cmake -DPROGRAM=<uniform-motion> -DWORK=<scratch folder> -P CommandLine.cmake
file(REMOVE_RECURSE ${WORK})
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

# The worksheet's outputs need no display either. A refused or failed output leaves no file.
run(table-to-stdout 0 "^tick,t,runner,bird\n0,0.00,0.0,0.0\n1,0.02,0.2,0.3\n.*\n222,4.44,44.4,66.6\n$" "^$"
  ARGS --table -)
run(render 0 "^$" "^$" ARGS --render 50 ${WORK}/render.png)
run(render-graph 0 "^$" "^$" ARGS --render-graph 222 ${WORK}/graph.png)
foreach(written render.png graph.png)
  file(READ ${WORK}/${written} head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    string(APPEND failures "\n${written}: not a PNG file (${head})")
  endif()
endforeach()
run(render-tick-too-large 2 "^$" "^uniform-motion: --render takes a tick from 0 to 222, not '223'\nUsage"
  ARGS --render 223 ${WORK}/refused.png)
run(render-without-file 2 "^$" "^uniform-motion: --render-graph needs a tick from 0 to 222 and a file name\nUsage"
  ARGS --render-graph 5)
run(table-unwritable 1 "^$" "^uniform-motion: cannot write ${WORK}/no-such-folder/t.csv: [^\n]+\n$"
  ARGS --table ${WORK}/no-such-folder/t.csv)
file(MAKE_DIRECTORY ${WORK}/taken.png)
run(render-over-a-folder 1 "^$" "^uniform-motion: cannot write ${WORK}/taken.png: [^\n]+\n$"
  ARGS --render 0 ${WORK}/taken.png)
foreach(left refused.png taken.png.part no-such-folder)
  if(EXISTS ${WORK}/${left})
    string(APPEND failures "\n${left} was left behind")
  endif()
endforeach()

# The worksheet's graphs are drawn in the language --lang asks for.
foreach(language IN ITEMS ru uk)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY ${PROGRAM} --lang ${language} --render-graph 150
      "${WORK}/graph-${language}.png" RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    string(APPEND failures "\nrender-graph in ${language}: exit ${result}")
  endif()
endforeach()
file(SHA256 "${WORK}/graph-ru.png" russian)
file(SHA256 "${WORK}/graph-uk.png" ukrainian)
if(russian STREQUAL ukrainian)
  string(APPEND failures "\nrender-graph: --lang uk drew the same graphs as Russian")
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
