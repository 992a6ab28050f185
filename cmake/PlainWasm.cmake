# The browser edition's program comes twice: with 128-bit SIMD (index.wasm) and without
# (index-plain.wasm), for the engines that have bulk memory but not SIMD (Safari 15). The page
# picks the one the engine validates (Page.html). um_plain_wasm(<target>) adds <target>-plain,
# the same library from the same sources with SIMD turned off, linked to the other libraries'
# plain twins; it is called in the directory of <target>, after its twins' libraries, so that
# the sources generated there and the files' own properties are the same for both.
function(um_plain_wasm target)
  if(NOT EMSCRIPTEN)
    return()
  endif()
  set(plain ${target}-plain)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    add_library(${plain} INTERFACE)
  else()
    get_target_property(listed ${target} SOURCES)
    get_target_property(dir ${target} SOURCE_DIR)
    set(sources "")
    foreach(source IN LISTS listed)
      if(source MATCHES "^\\$<TARGET_OBJECTS:(.+)>$")
        set(source "$<TARGET_OBJECTS:${CMAKE_MATCH_1}-plain>")
      elseif(NOT IS_ABSOLUTE "${source}")
        set(source "${dir}/${source}")
      endif()
      list(APPEND sources "${source}")
    endforeach()
    string(REPLACE "OBJECT_LIBRARY" "OBJECT" kind "${type}")
    string(REPLACE "_LIBRARY" "" kind "${kind}")
    add_library(${plain} ${kind} ${sources})
    um_plain_copy(${target} INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES
                            LINK_LIBRARIES)
    target_compile_options(${plain} PRIVATE -mno-simd128)
    # Sources generated for <target> (the embedded files, the catalogues) are generated once.
    add_dependencies(${plain} ${target})
  endif()
  um_plain_copy(${target} INTERFACE_INCLUDE_DIRECTORIES INTERFACE_COMPILE_DEFINITIONS
                          INTERFACE_COMPILE_OPTIONS INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS
                          INTERFACE_LINK_DEPENDS)
endfunction()

# The properties named from `target` onto its plain twin, the libraries among them its twins.
function(um_plain_copy target)
  foreach(property IN LISTS ARGN)
    get_target_property(value ${target} ${property})
    if(value)
      um_plain_twins(value "${value}")
      set_property(TARGET ${target}-plain PROPERTY ${property} "${value}")
    endif()
  endforeach()
endfunction()

# `items` with each of the program's libraries that has a plain twin named for its twin.
function(um_plain_twins result items)
  set(twins "")
  foreach(item IN LISTS items)
    if(TARGET ${item})
      get_target_property(aliased ${item} ALIASED_TARGET)
      if(aliased)
        set(item ${aliased})
      endif()
    endif()
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" bare "${item}")
    if(TARGET ${bare}-plain)
      string(REPLACE "${bare}" "${bare}-plain" item "${item}")
    endif()
    list(APPEND twins "${item}")
  endforeach()
  set(${result} "${twins}" PARENT_SCOPE)
endfunction()
